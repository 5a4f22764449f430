/*
 * Exercises how MemoStore reads, checks and saves memo files, and how it recognises their
 * encoding, inside a temporary folder that plays the device's root. Tests put raw bytes there
 * through host paths, call MemoStore with the matching device paths, and then compare its code,
 * the caller's buffer and the bytes left on disk. A refused read is expected to leave the buffer
 * alone, except for a memo holding a NUL, and a refused save to leave the old file as it was.
 * Saving takes only a path and a text, so the encoding to keep has to come from the file already
 * there.
 */
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/text.h"
#include "store/memo_store.h"
#include "tests/support/platform_test.h"
#include "tests/support/temp_device_root.h"

namespace {

using namespace std::string_literals;
using testing_support::readFile;
using testing_support::TempDeviceRoot;

// Counted in UTF-16 units as read, with each line end as two. The buffer holds at least one unit
// more, for the terminator.
constexpr int kLongest = kMemoTextLimit;

// A buffer that shows whether a read touched it.
struct MemoBuffer {
    std::vector<WCHAR> units = std::vector<WCHAR>(kMemoCapacity, u'Z');
    bool untouched() const {
        for (WCHAR c : units) {
            if (c != u'Z') return false;
        }
        return true;
    }
    // Stops at the first NUL, so it may be called only after a read has filled the buffer: the
    // filler contains no NUL to stop at.
    std::u16string text() const { return std::u16string(units.data()); }
};

// Lines of "x" ending in CR LF (or LF alone) to exactly length characters once read.
std::string linesOfLength(size_t length, bool bareLineFeeds) {
    std::string bytes;
    size_t readLength = 0;
    // A line counts 10 either way, 8 letters and the CR LF it has once read. For length 25 this
    // gives two lines and five y: 25 bytes with CR LF, 23 with bare line feeds.
    while (readLength + 10 <= length) {
        bytes += std::string(8, 'x') + (bareLineFeeds ? "\n" : "\r\n");
        readLength += 10;
    }
    bytes += std::string(length - readLength, 'y');
    return bytes;
}

class MemoFiles : public ::testing::Test {
  protected:
    void SetUp() override { device.makeHostFolder("Docs"); }
    // Replaces Docs/memo.txt with bytes and returns the code of reading it back, 0 for success.
    int read(const std::string& bytes, MemoBuffer& buffer) {
        device.writeHostFile("Docs/memo.txt", bytes);
        return MemoStore::readMemo(u"\\Docs\\memo.txt", buffer.units.data());
    }
    TempDeviceRoot device;
};

TEST_F(MemoFiles, ReadsWithCarriageReturnLineFeeds) {
    struct Case {
        std::string bytes;
        std::u16string text;
    };
    // A bare LF becomes CR LF, while a lone CR stays as it is. The last three hold the same word
    // 한글 in UTF-8, in UTF-16 with a byte-order mark that is not part of the text, and in code page
    // 949.
    const Case cases[] = {
        {"", u""},
        {"a\nb", u"a\r\nb"},
        {"a\r\nb\r\n", u"a\r\nb\r\n"},
        {"\n\n", u"\r\n\r\n"},
        {"last line", u"last line"},
        {"mixed\r\nends\nhere\r", u"mixed\r\nends\r\nhere\r"},
        {"\xED\x95\x9C\xEA\xB8\x80 \xEB\xA9\x94\xEB\xAA\xA8\n", u"한글 메모\r\n"},
        {"\xFF\xFE\x5C\xD5\x00\xAE\n\x00"s, u"한글\r\n"},
        {"\xC7\xD1\xB1\xDB\r\n", u"한글\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        MemoBuffer buffer;
        ASSERT_EQ(read(c.bytes, buffer), 0);
        EXPECT_EQ(buffer.text(), c.text);
        // The rest of the buffer is cleared.
        EXPECT_EQ(buffer.units[c.text.size() + 1], u'\0');
        EXPECT_EQ(buffer.units.back(), u'\0');
    }
}

// The document cannot hold a NUL, so such a memo is refused for editing; what comes after the
// NUL is read all the same, with each NUL shown as U+FFFD.
TEST_F(MemoFiles, AMemoHoldingANulIsReadWholeAndRefused) {
    struct Case {
        const char* what;
        std::string bytes;
        std::u16string shown;
    };
    // The s suffix keeps the whole literal; as a plain C string each would end at its first NUL.
    // The last case has kLongest - 1 letters and one NUL, so it fills the limit exactly.
    const Case cases[] = {
        {"UTF-8", "ab\0cd\r\nef"s, u"ab\uFFFDcd\r\nef"},
        {"UTF-16 LE",
         "\xFF\xFE"
         "a\0b\0\0\0c\0d\0\r\0\n\0e\0f\0"s,
         u"ab\uFFFDcd\r\nef"},
        {"before a bare line feed", "ab\0\nc"s, u"ab\uFFFD\r\nc"},
        {"at the end", "ab\0"s, u"ab\uFFFD"},
        {"only NULs", "\0\0\n\0"s, u"\uFFFD\uFFFD\r\n\uFFFD"},
        {"the last of the longest text", std::string(kLongest - 1, 'a') + "\0"s,
         std::u16string(kLongest - 1, u'a') + u"\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoBuffer buffer;
        // Unlike the other refusals, this one still fills the buffer, so that the memo can be
        // shown. The check on the next line passes it, since only reading the content brings the
        // NUL to light.
        ASSERT_EQ(read(c.bytes, buffer), MEMO_HOLDS_NUL);
        EXPECT_EQ(MemoStore::checkMemo(u"\\Docs\\memo.txt"), 0);
        EXPECT_EQ(buffer.text(), c.shown);
        EXPECT_EQ(buffer.units.back(), u'\0');
    }
}

TEST_F(MemoFiles, TheLimitIsWhatTheBufferHolds) {
    struct Case {
        const char* what;
        std::string bytes;
        int code;
        size_t length;
    };
    // The limit applies to the converted text, not to the bytes: 20000 bare line feeds are fewer
    // bytes than the limit but become 40000 characters.
    const Case cases[] = {
        {"CR LF, longest", linesOfLength(kLongest, false), 0, kLongest},
        {"CR LF, one more", linesOfLength(kLongest + 1, false), MEMO_TOO_LARGE, 0},
        {"LF that becomes CR LF, longest", linesOfLength(kLongest, true), 0, kLongest},
        {"LF that becomes CR LF, one more", linesOfLength(kLongest + 1, true), MEMO_TOO_LARGE, 0},
        {"empty LF lines", std::string(20000, '\n'), MEMO_TOO_LARGE, 0},
        {"one line of the longest", std::string(kLongest, 'a'), 0, kLongest},
        {"one line too long", std::string(kLongest + 1, 'a'), MEMO_TOO_LARGE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoBuffer buffer;
        ASSERT_EQ(read(c.bytes, buffer), c.code);
        if (c.code != 0) {
            EXPECT_TRUE(buffer.untouched());
            continue;
        }
        EXPECT_EQ(buffer.text().size(), c.length);
        EXPECT_EQ(buffer.units[c.length], u'\0');
    }
}

TEST_F(MemoFiles, AKoreanMemoOfTheLongestLengthIsReadWhole) {
    std::u16string korean;
    // Each of these syllables takes three bytes in UTF-8, so the file is three times as many bytes
    // as characters and must still be accepted.
    for (int i = 0; i < kLongest; ++i) korean += static_cast<char16_t>(u'가' + i % 100);
    std::string bytes = platform::toUtf8(korean);
    EXPECT_GT(bytes.size(), 96000u);
    MemoBuffer buffer;
    ASSERT_EQ(read(bytes, buffer), 0);
    EXPECT_EQ(buffer.text(), korean);
    // And what the editor saves of it, it can read again.
    ASSERT_EQ(MemoStore::writeMemo(u"\\Docs\\memo.txt", korean.c_str()), 0);
    MemoBuffer again;
    ASSERT_EQ(MemoStore::readMemo(u"\\Docs\\memo.txt", again.units.data()), 0);
    EXPECT_EQ(again.text(), korean);
}

TEST_F(MemoFiles, TheCheckJudgesTheEntry) {
    device.makeHostFolder("Docs/Folder");
    // A UTF-16 unit needs at most three bytes in UTF-8 and a byte-order mark three more, so no
    // memo that fits can be larger than this. One byte above it, the size alone is enough to
    // refuse.
    device.writeHostFile("Docs/bound.txt", std::string(3 * kLongest + 3, 'a'));
    device.writeHostFile("Docs/above.txt", std::string(3 * kLongest + 4, 'a'));
    device.writeHostFile("Docs/empty.txt", "");
    struct Case {
        LPCWSTR path;
        int check;
        int read;  // the file at the byte bound holds more characters than the buffer
    };
    const Case cases[] = {
        {u"\\Docs\\bound.txt", 0, MEMO_TOO_LARGE},
        {u"\\Docs\\above.txt", MEMO_TOO_LARGE, MEMO_TOO_LARGE},
        {u"\\Docs\\empty.txt", 0, 0},
        {u"\\Docs\\Folder", MEMO_NOT_A_FILE, MEMO_NOT_A_FILE},
        {u"\\Docs\\missing.txt", MEMO_NOT_A_FILE, MEMO_NOT_A_FILE},
        {u"\\Docs\\*.txt", MEMO_NOT_A_FILE, MEMO_NOT_A_FILE},
        {u"\\Docs\\..\\x.txt", MEMO_NOT_A_FILE, MEMO_NOT_A_FILE},
        {u"", MEMO_NOT_A_FILE, MEMO_NOT_A_FILE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.path));
        EXPECT_EQ(MemoStore::checkMemo(c.path), c.check);
        MemoBuffer buffer;
        EXPECT_EQ(MemoStore::readMemo(c.path, buffer.units.data()), c.read);
        // The buffer is written exactly when the read succeeds, the empty file included, where
        // clearing it already replaces the filler.
        EXPECT_EQ(buffer.untouched(), c.read != 0);
    }
}

TEST_F(MemoFiles, AnEntryThatPassesTheCheckButCannotBeOpenedIsNotAFile) {
    // A pipe is no folder and has no size to object to, so the check lets it through. An ordinary
    // open for reading would wait for a writer; the read has to return with a code instead.
    ASSERT_EQ(mkfifo(device.hostOf("Docs/pipe.txt").c_str(), 0644), 0);
    EXPECT_EQ(MemoStore::checkMemo(u"\\Docs\\pipe.txt"), 0);
    MemoBuffer buffer;
    EXPECT_EQ(MemoStore::readMemo(u"\\Docs\\pipe.txt", buffer.units.data()), MEMO_NOT_A_FILE);
    EXPECT_TRUE(buffer.untouched());
}

TEST_F(MemoFiles, WritingThenReadingGivesTheTextBack) {
    const std::u16string texts[] = {u"", u"one line", u"= Title =\r\n* item\r\n\r\nlast",
                                    u"한글 **메모**\r\n"};
    for (const std::u16string& text : texts) {
        SCOPED_TRACE(platform::toUtf8(text));
        // From the second text on, each save goes over the previous one, so an empty or plain
        // ASCII file must not keep Korean text from being written as UTF-8.
        ASSERT_EQ(MemoStore::writeMemo(u"\\Docs\\new.txt", text.c_str()), 0);
        EXPECT_EQ(readFile(device.hostOf("Docs/new.txt")), platform::toUtf8(text))
            << "UTF-8 without a byte-order mark";
        MemoBuffer buffer;
        ASSERT_EQ(MemoStore::readMemo(u"\\Docs\\new.txt", buffer.units.data()), 0);
        EXPECT_EQ(buffer.text(), text);
    }
}

TEST_F(MemoFiles, EncodedFilesKeepTheirEncodingWhenSaved) {
    const std::string files[] = {
        "= \xC7\xD1\xB1\xDB =\r\n* \xB8\xDE\xB8\xF0\r\n",  // code page 949
        "\xFF\xFE\x5C\xD5\x00\xAE\r\x00\n\x00"s,           // UTF-16 with a byte-order mark
        "\xEF\xBB\xBF\xED\x95\x9C\r\n",                    // UTF-8 with a byte-order mark
    };
    for (const std::string& bytes : files) {
        SCOPED_TRACE(bytes);
        MemoBuffer buffer;
        // read puts the original bytes on disk first; that file is what tells the save below which
        // encoding and byte-order mark to use.
        ASSERT_EQ(read(bytes, buffer), 0);
        ASSERT_EQ(MemoStore::writeMemo(u"\\Docs\\memo.txt", buffer.units.data()), 0);
        EXPECT_EQ(readFile(device.hostOf("Docs/memo.txt")), bytes) << "byte for byte";
    }
}

TEST_F(MemoFiles, ASaveThatCannotBeCompletedIsReported) {
    device.makeHostFolder("Gone");
    EXPECT_EQ(MemoStore::writeMemo(u"\\Missing\\a.txt", u"text"), MEMO_NOT_WRITTEN);
    EXPECT_EQ(MemoStore::writeMemo(u"\\Docs", u"text"), MEMO_NOT_WRITTEN);
    EXPECT_EQ(MemoStore::writeMemo(u"\\Docs\\..\\a.txt", u"text"), MEMO_NOT_WRITTEN);
    // The save aimed at the folder itself must not have replaced it.
    EXPECT_TRUE(std::filesystem::is_directory(device.hostOf("Docs")));
}

TEST_F(MemoFiles, ASaveToAFullFileSystemKeepsTheOldFile) {
    device.makeHostFolder("Full");
    std::string mountPoint = device.hostOf("Full");
    // Mounting needs privileges that a test run may lack, so the test is skipped without them.
    if (mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    }
    // Written after the mount, so that the old memo lies on the small file system. The new text
    // needs three bytes a character, over 96000 in all, and cannot fit into 64 KB.
    device.writeHostFile("Full/memo.txt", "the old memo");
    std::u16string large(kLongest, u'가');
    EXPECT_EQ(MemoStore::writeMemo(u"\\Full\\memo.txt", large.c_str()), MEMO_NOT_WRITTEN);
    EXPECT_EQ(readFile(device.hostOf("Full/memo.txt")), "the old memo");
    // The checks above are EXPECT and not ASSERT, so that a failure still reaches this line and
    // the mount does not outlive the test.
    EXPECT_EQ(umount(mountPoint.c_str()), 0);
}

// Holds the process to what it has mapped now and a little more. The sanitizers map their
// shadow memory lazily and cannot run under such a limit, so there the file's size alone
// stands for the check.
void limitMemory(size_t more) {
#if !defined(__SANITIZE_ADDRESS__)
    // The first number in statm is the whole address space in pages. If it cannot be read, pages
    // stays 0 and the limit is just the extra amount.
    long pages = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm && std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
    if (statm) std::fclose(statm);
    rlim_t now = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    rlimit limit{now + more, now + more};
    // Lowers the hard limit too, which an ordinary process cannot raise again, so this belongs in
    // a child process only.
    setrlimit(RLIMIT_AS, &limit);
#else
    (void)more;
#endif
}

TEST_F(MemoFiles, ASaveOverAHugeFileReadsOnlyItsStart) {
    const std::string hangul949 = "\xC7\xD1\xB1\xDB";
    std::string host = device.hostOf("Docs/huge.txt");
    device.writeHostFile("Docs/huge.txt", hangul949);
    // A sparse gigabyte: nothing on disk, but far more than the save may hold in memory.
    ASSERT_EQ(truncate(host.c_str(), 1LL << 30), 0);
    // The block runs in a child process, which keeps the memory limit away from the other tests,
    // and its exit code carries the result. Reading the whole gigabyte would not fit into the 256
    // MB allowed.
    EXPECT_EXIT(
        {
            limitMemory(256 << 20);
            _exit(MemoStore::writeMemo(u"\\Docs\\huge.txt", u"한글") == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // The size is asserted before the content is read, so that a file still a gigabyte long is not
    // loaded here.
    ASSERT_EQ(std::filesystem::file_size(host), hangul949.size());
    EXPECT_EQ(readFile(host), hangul949) << "the encoding comes from the file's start";
}

}  // namespace

namespace {

// A save that would change the file's encoding, or over a file no encoding gives back, is a
// question for the editor: the old file stays until the save as UTF-8 that the user agreed to.
TEST_F(MemoFiles, ASaveThatWouldChangeTheEncodingAsksFirst) {
    struct Case {
        std::string bytes;
        std::u16string text;
        int code;
        std::string name;
        bool exact;
    };
    // In the first case the file itself converts back exactly, but code page 949 has no emoji. In
    // the second the text would fit, but the file ends in half a UTF-16 unit, the lone byte 0x42,
    // which no decoded text can give back.
    const Case cases[] = {
        {"\xC7\xD1", u"한😀", MEMO_ENCODING_CANNOT_HOLD, "windows-949", true},
        {std::string("\xFF\xFE\x41\x00\x42", 5), u"A", MEMO_NOT_EXACT, "UTF-16LE", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device.writeHostFile("Docs/memo.txt", c.bytes);
        std::optional<MemoStore::MemoEncoding> encoding =
            MemoStore::encodingOf(u"\\Docs\\memo.txt");
        ASSERT_TRUE(encoding);
        EXPECT_EQ(encoding->name, c.name);
        EXPECT_EQ(encoding->exact, c.exact);
        EXPECT_EQ(MemoStore::writeMemo(u"\\Docs\\memo.txt", c.text.c_str()), c.code);
        EXPECT_EQ(testing_support::readFile(device.hostOf("Docs/memo.txt")), c.bytes);
        // The third argument is the user's consent: the same save now goes through and leaves a
        // UTF-8 file.
        EXPECT_EQ(MemoStore::writeMemo(u"\\Docs\\memo.txt", c.text.c_str(), true), 0);
        EXPECT_EQ(MemoStore::encodingOf(u"\\Docs\\memo.txt")->name, "UTF-8");
    }
}

}  // namespace
