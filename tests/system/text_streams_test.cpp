/*
 * Checks the device's text streams through real files in a temporary device root. Each test puts
 * raw bytes on the host side, goes through _wfopen, fgetws, fputws and fclose, and compares the
 * decoded text or the bytes left behind. The expected order of events is the same throughout:
 * opening refuses bad paths and modes, fputws accepts text, and fclose encodes and writes it, so a
 * failed save shows up at fclose with its reason in GetLastError. Saving without a ccs mode
 * depends on the bytes already in the file, so cases that share memo.txt set it up afresh.
 */
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/api/files.h"
#include "platform/api/window.h"
#include "platform/base/text.h"
#include "tests/support/platform_test.h"
#include "tests/support/temp_device_root.h"

namespace {

using namespace std::string_literals;
using testing_support::readFile;
using testing_support::TempDeviceRoot;

// "한글" in code page 949.
const std::string kHangul949 = "\xC7\xD1\xB1\xDB";

// Returns the file as the separate strings fgetws hands out. A piece ends after a newline or at
// count - 1 characters, because the terminator takes one of the count places. A file that doesn't
// open fails the test and gives no pieces.
std::vector<std::u16string> pieces(LPCWSTR path, int count) {
    std::vector<std::u16string> out;
    DeviceStream* stream = _wfopen(path, u"r");
    EXPECT_NE(stream, nullptr);
    if (!stream) return out;
    std::vector<WCHAR> buffer(static_cast<size_t>(count) + 1);
    while (fgetws(buffer.data(), count, stream)) out.emplace_back(buffer.data());
    EXPECT_EQ(fclose(stream), 0);
    return out;
}

// Joins the pieces again, so a line longer than 99 characters still comes back whole. A failed
// open looks like empty text here, but pieces has already recorded the failure.
std::u16string readAll(LPCWSTR path) {
    std::u16string text;
    for (const std::u16string& piece : pieces(path, 100)) text += piece;
    return text;
}

// Byte order marks choose the encoding and stay out of the text, so a file holding only a mark
// reads as empty. The UTF-16 literals need the s suffix: without it the string would end at the
// first zero byte.
TEST(TextStreams, ReadingDecodesEveryEncoding) {
    TempDeviceRoot root;
    struct Case {
        std::string bytes;
        std::u16string text;
    };
    const Case cases[] = {
        {"", u""},
        {"plain", u"plain"},
        {"\xED\x95\x9C\xEA\xB8\x80", u"한글"},
        {"\xEF\xBB\xBF\xED\x95\x9C", u"한"},
        {"\xFF\xFE\x5C\xD5\x00\xAE\n\x00"s, u"한글\n"},
        {"\xFE\xFF\xD5\x5C\xAE\x00"s, u"한글"},
        {kHangul949 + "\r\n", u"한글\r\n"},
        {"\xEF\xBB\xBF", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        root.writeHostFile("memo.txt", c.bytes);
        EXPECT_EQ(readAll(u"\\memo.txt"), c.text);
    }
}

// With a count of 4 a piece holds at most three characters, so "bb\r\n" splits into "bb\r" and
// "\n". The carriage return staying in place shows that line ends aren't translated.
TEST(TextStreams, LinesComeInPiecesWithoutTranslation) {
    TempDeviceRoot root;
    root.writeHostFile("memo.txt", "a\nbb\r\n\ncccccc");
    EXPECT_EQ(pieces(u"\\memo.txt", 100),
              (std::vector<std::u16string>{u"a\n", u"bb\r\n", u"\n", u"cccccc"}));
    EXPECT_EQ(pieces(u"\\memo.txt", 4),
              (std::vector<std::u16string>{u"a\n", u"bb\r", u"\n", u"\n", u"ccc", u"ccc"}));
}

TEST(TextStreams, WritingKeepsTheEncodingTheFileHas) {
    TempDeviceRoot root;
    struct Case {
        std::string before;  // empty: no file yet
        std::u16string text;
        std::string after;
    };
    const Case cases[] = {
        {"", u"한", "\xED\x95\x9C"},
        // A text that starts with U+FEFF keeps it: the mark that reading skips is added.
        {"", u"\uFEFFa",
         "\xEF\xBB\xBF\xEF\xBB\xBF"
         "a"},
        {"old", u"한", "\xED\x95\x9C"},
        {"\xEF\xBB\xBFold", u"한", "\xEF\xBB\xBF\xED\x95\x9C"},
        {"\xFF\xFEo\x00"s, u"한\n", "\xFF\xFE\x5C\xD5\n\x00"s},
        {"\xFE\xFF\x00o"s, u"한", "\xFE\xFF\xD5\x5C"},
        {kHangul949, u"한글", kHangul949},
        {kHangul949, u"징한", "\xC2\xA1\xC7\xD1"},
        // A code page file whose text became plain ASCII reads back the same as UTF-8.
        {kHangul949, u"abc", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        // The result of the case before would otherwise decide the encoding of this one.
        std::filesystem::remove(root.hostOf("memo.txt"));
        if (!c.before.empty()) root.writeHostFile("memo.txt", c.before);
        DeviceStream* stream = _wfopen(u"\\memo.txt", u"w");
        ASSERT_NE(stream, nullptr);
        EXPECT_GE(fputws(c.text.c_str(), stream), 0);
        EXPECT_EQ(fclose(stream), 0);
        EXPECT_EQ(readFile(root.hostOf("memo.txt")), c.after);
        // Reading back guards against bytes that are right but detected as something else. "징한" is
        // C2 A1 C7 D1: the first pair alone is valid UTF-8, but the second isn't, so the whole
        // file still reads as code page 949.
        EXPECT_EQ(readAll(u"\\memo.txt"), c.text);
    }
}

// 0, or the error of a save that failed.
DWORD save(const std::u16string& text, LPCWSTR mode) {
    // The text is expected to be accepted even when the save is going to fail; the error comes
    // from fclose, and GetLastError is read straight after it. A stream that never opened returns
    // an error too, so it can't pass for a success.
    DeviceStream* stream = _wfopen(u"\\memo.txt", mode);
    EXPECT_NE(stream, nullptr);
    if (!stream) return ERROR_INVALID_HANDLE;
    EXPECT_GE(fputws(text.c_str(), stream), 0);
    return fclose(stream) == 0 ? 0 : GetLastError();
}

// A character the file's encoding cannot hold, or bytes it would read back as other text, is
// a question for the user: the old file stays, until a save in UTF-8 that the user agreed to.
TEST(TextStreams, ACharacterTheEncodingCannotHoldIsReportedNotRewrittenAsUtf8) {
    TempDeviceRoot root;
    struct Case {
        std::u16string text;
        std::string utf8;
    };
    // "징" is C2 A1 in code page 949, which UTF-8 would read as "¡".
    for (const Case& c :
         {Case{u"한😀", "\xED\x95\x9C\xF0\x9F\x98\x80"}, Case{u"징", "\xEC\xA7\x95"}}) {
        SCOPED_TRACE(c.utf8);
        // Needed for each case, since the agreed save at the end of the one before leaves a UTF-8
        // file.
        root.writeHostFile("memo.txt", kHangul949);
        EXPECT_EQ(save(c.text, u"w"), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
        EXPECT_EQ(readFile(root.hostOf("memo.txt")), kHangul949);
        // The ccs part of the mode overrides the encoding of the existing file, which is how the
        // user's consent reaches the save.
        EXPECT_EQ(save(c.text, u"w, ccs=UTF-8"), 0u);
        EXPECT_EQ(readFile(root.hostOf("memo.txt")), c.utf8);
    }
}

// The text is read and saved untouched, with CRLF line ends, mixed ASCII and Hangul, and a last
// line that has no newline. A difference in any byte would mean that merely opening and saving a
// memo alters it.
TEST(TextStreams, ACodePage949FileIsWrittenBackByteForByte) {
    TempDeviceRoot root;
    const std::string original = "= " + kHangul949 + " =\r\n* \xB8\xDE\xB8\xF0 memo\r\nlast";
    root.writeHostFile("memo.txt", original);
    std::u16string text = readAll(u"\\memo.txt");
    EXPECT_EQ(text, u"= 한글 =\r\n* 메모 memo\r\nlast");
    DeviceStream* stream = _wfopen(u"\\memo.txt", u"w");
    ASSERT_NE(stream, nullptr);
    EXPECT_GE(fputws(text.c_str(), stream), 0);
    EXPECT_EQ(fclose(stream), 0);
    EXPECT_EQ(readFile(root.hostOf("memo.txt")), original);
}

TEST(TextStreams, MisuseAndFailuresAreReported) {
    TempDeviceRoot root;
    root.makeHostFolder("Docs");
    root.writeHostFile("Docs/a.txt", "old");
    EXPECT_EQ(_wfopen(u"\\Docs\\none.txt", u"r"), nullptr);
    EXPECT_EQ(_wfopen(u"\\Docs", u"r"), nullptr);
    EXPECT_EQ(_wfopen(u"\\Docs", u"w"), nullptr);
    EXPECT_EQ(_wfopen(u"\\Gone\\a.txt", u"w"), nullptr);
    EXPECT_EQ(_wfopen(u"\\Docs\\a.txt", u"a"), nullptr);
    EXPECT_EQ(_wfopen(u"\\Docs\\a.txt", u"r+"), nullptr);
    EXPECT_EQ(_wfopen(u"\\Docs\\..\\a.txt", u"r"), nullptr);

    DeviceStream* reading = _wfopen(u"\\Docs\\a.txt", u"rt");
    ASSERT_NE(reading, nullptr);
    // Writing to a reading stream fails without spoiling it: the close that follows still
    // succeeds.
    EXPECT_EQ(fputws(u"x", reading), EOF);
    EXPECT_EQ(fclose(reading), 0);
    EXPECT_EQ(fclose(reading), EOF) << "a closed stream is rejected";

    DeviceStream* writing = _wfopen(u"\\Docs\\a.txt", u"w");
    ASSERT_NE(writing, nullptr);
    WCHAR line[8];
    // The reverse misuse fails as well, and the text written afterwards is still saved.
    EXPECT_EQ(fgetws(line, 8, writing), nullptr);
    EXPECT_GE(fputws(u"new", writing), 0);
    EXPECT_EQ(readFile(root.hostOf("Docs/a.txt")), "old") << "nothing is written before fclose";
    EXPECT_EQ(fclose(writing), 0);
    EXPECT_EQ(readFile(root.hostOf("Docs/a.txt")), "new");
}

// A memo's size is checked before it is read, but the file can grow in between (a sparse file
// grows by gigabytes at once); reading never takes more than the bound.
TEST(TextStreams, AFileLongerThanAnyTextIsNotRead) {
    TempDeviceRoot root;
    root.writeHostFile("huge.txt", "text");
    // Extends the file to 64 MiB, with zero bytes after "text". The open itself has to fail, so
    // that a caller never gets a shortened text which a later save would put in place of the file.
    ASSERT_EQ(truncate(root.hostOf("huge.txt").c_str(), 64 << 20), 0);
    EXPECT_EQ(_wfopen(u"\\huge.txt", u"r"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_TOO_LARGE));
}

TEST(TextStreams, AWriteWhoseFolderWentAwayFails) {
    TempDeviceRoot root;
    root.makeHostFolder("Docs");
    DeviceStream* writing = _wfopen(u"\\Docs\\a.txt", u"w");
    ASSERT_NE(writing, nullptr);
    EXPECT_GE(fputws(u"text", writing), 0);
    // The folder existed when the stream was opened, so only fclose can notice that it is gone.
    std::filesystem::remove_all(root.hostOf("Docs"));
    EXPECT_EQ(fclose(writing), EOF);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST(TextStreams, AWriteToAFullFileSystemFailsAndKeepsTheOldFile) {
    TempDeviceRoot root;
    root.makeHostFolder("Full");
    std::string mountPoint = root.hostOf("Full");
    // Mounting needs privileges, so the test is skipped where they are missing.
    if (mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    }
    root.writeHostFile("Full/a.txt", "old");
    DeviceStream* writing = _wfopen(u"\\Full\\a.txt", u"w");
    ASSERT_NE(writing, nullptr);
    // The old file is ASCII and so is the text, which makes 100,000 characters 100,000 bytes, more
    // than the 65,536 the file system holds. "old" surviving shows that the file isn't emptied
    // before the new bytes are stored.
    std::u16string big(100000, u'x');
    EXPECT_GE(fputws(big.c_str(), writing), 0);
    EXPECT_EQ(fclose(writing), EOF);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
    EXPECT_EQ(readFile(root.hostOf("Full/a.txt")), "old");
    // A mounted folder can't be removed, so this has to come before root goes out of scope.
    EXPECT_EQ(umount(mountPoint.c_str()), 0);
}

}  // namespace
