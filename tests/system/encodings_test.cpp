// Every encoding kept: each file reads as its text, saves back byte for byte, and takes a
// typed character as that character's bytes only; a file no encoding gives back is flagged
// and not saved over unasked.
#include <gtest/gtest.h>

#include <string>

#include "platform/api/files.h"
#include "platform/api/window.h"
#include "tests/support/platform_test.h"
#include "tests/support/temp_device_root.h"

namespace {

using namespace std::string_literals;
using testing_support::readFile;
using testing_support::TempDeviceRoot;

struct Read {
    std::u16string text;
    std::string encoding;
    bool exact = false;
};

Read readMemo() {
    Read r;
    DeviceStream* stream = _wfopen(u"\\memo.txt", u"r");
    EXPECT_NE(stream, nullptr);
    if (!stream) return r;
    WCHAR line[256];
    while (fgetws(line, 256, stream)) r.text += line;
    char name[64] = {};
    BOOL exact = FALSE;
    EXPECT_TRUE(DeviceStreamEncoding(stream, name, sizeof name, &exact));
    r.encoding = name;
    r.exact = exact == TRUE;
    EXPECT_EQ(fclose(stream), 0);
    return r;
}

DWORD save(const std::u16string& text, LPCWSTR mode = u"w") {
    DeviceStream* stream = _wfopen(u"\\memo.txt", mode);
    EXPECT_NE(stream, nullptr);
    if (!stream) return ERROR_INVALID_HANDLE;
    EXPECT_GE(fputws(text.c_str(), stream), 0);
    return fclose(stream) == 0 ? 0 : GetLastError();
}

struct Case {
    const char* what;
    std::string bytes;
    std::u16string text;
    std::string encoding;  // empty: whichever the detector names
    std::string plusX;     // the bytes of "x" typed at the end
};

const Case kCases[] = {
    {"ascii", "plain\r\n", u"plain\r\n", "UTF-8", "x"},
    {"utf-8", "\xED\x95\x9C\xEA\xB8\x80", u"한글", "UTF-8", "x"},
    {"utf-8 with a mark", "\xEF\xBB\xBF\xED\x95\x9C", u"한", "UTF-8", "x"},
    {"utf-16le", "\xFF\xFE\x5C\xD5\x00\xAE"s, u"한글", "UTF-16LE", "x\0"s},
    {"utf-16be", "\xFE\xFF\xD5\x5C\xAE\x00"s, u"한글", "UTF-16BE", "\0x"s},
    {"code page 949", "\xC7\xD1\xB1\xDB memo\r\n", u"한글 memo\r\n", "windows-949", "x"},
    // Valid UTF-8 but for its last character, which is 949's "한": the whole file is read.
    {"949 that starts as utf-8", "\xC2\xA1\xC7\xD1", u"징한", "windows-949", "x"},
    {"windows-1252", "caf\xE9 na\xEFve \x93quoted\x94 text in a Western code page\r\n",
     u"café naïve “quoted” text in a Western code page\r\n", "windows-1252", "x"},
    {"latin-1",
     "Der Fu\xDF ist gr\xF6\xDF"
     "er als die H\xE4nde, sagt man\n",
     u"Der Fuß ist größer als die Hände, sagt man\n", "ISO-8859-1", "x"},
    // Not UTF-8, not 949: kept as the bytes of whatever encoding gives them back.
    {"invalid utf-8", "ok \xFF\xFE\xFD\x80 bad", u"", "", "x"},
};

TEST(Encodings, EachFileReadsSavesBackUnchangedAndTakesATypedCharacter) {
    TempDeviceRoot root;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        root.writeHostFile("memo.txt", c.bytes);
        Read r = readMemo();
        if (!c.encoding.empty()) {
            EXPECT_EQ(r.text, c.text);
            EXPECT_EQ(r.encoding, c.encoding);
        }
        EXPECT_TRUE(r.exact);
        EXPECT_EQ(save(r.text), 0u);
        EXPECT_EQ(readFile(root.hostOf("memo.txt")), c.bytes);
        EXPECT_EQ(save(r.text + u"x"), 0u);
        EXPECT_EQ(readFile(root.hostOf("memo.txt")), c.bytes + c.plusX);
    }
}

// A file no encoding gives back (a UTF-16 file with an odd byte at its end): a notice, and a
// save over it asks first (ERROR_INVALID_DATA) until the user chooses UTF-8.
TEST(Encodings, AFileNoEncodingGivesBackIsFlaggedAndNotSavedOverUnasked) {
    TempDeviceRoot root;
    for (const std::string& bytes : {"\xFF\xFE\x41\x00\x42"s, "\xFE\xFF\x00\x41\x00"s}) {
        SCOPED_TRACE(bytes);
        root.writeHostFile("memo.txt", bytes);
        Read r = readMemo();
        EXPECT_FALSE(r.exact);
        EXPECT_EQ(save(r.text), static_cast<DWORD>(ERROR_INVALID_DATA));
        EXPECT_EQ(readFile(root.hostOf("memo.txt")), bytes);
        EXPECT_EQ(save(u"new", u"w, ccs=UTF-8"), 0u);
        EXPECT_EQ(readFile(root.hostOf("memo.txt")), "new");
    }
    EXPECT_EQ(_wfopen(u"\\memo.txt", u"r, ccs=UTF-8"), nullptr);
    EXPECT_EQ(_wfopen(u"\\memo.txt", u"w, ccs=KOI8-R"), nullptr);
}

}  // namespace
