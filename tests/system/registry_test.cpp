/*
 * Checks the registry calls, whose keys and values are kept as UTF-8 text in the file ".registry"
 * at the top of a temporary device root. Three helpers create a key, store a text and read one
 * back; the tests use them for size rules, case, handles and error codes. Other tests look at the
 * stored text directly, write it by hand, or put something unusable in its place before calling
 * the registry. Since each root has its own file, no key carries over from one test to the next.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/api/system.h"
#include "platform/api/window.h"
#include "platform/base/text.h"
#include "platform/system/device_root.h"
#include "tests/support/platform_test.h"
#include "tests/support/temp_device_root.h"

namespace {

using testing_support::readFile;
using testing_support::TempDeviceRoot;

// The key lies three levels deep, so creating it in an empty root also has to make its parents.
constexpr LPCWSTR kAppKey = u"Software\\Apps\\Duskbloom Brenquil";

// The expectation records a failure but does not stop, so a failed creation may hand back null.
// The caller owns the returned handle and closes it.
HKEY createKey(LPCWSTR path, DWORD* disposition = nullptr) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &key, disposition),
              ERROR_SUCCESS);
    return key;
}

// A string view need not end in a null, so the text is copied into a string that does. The size is
// in bytes and counts the terminator: two characters are stored as (2 + 1) * 2 = 6 bytes.
LONG setText(HKEY key, LPCWSTR name, std::u16string_view text) {
    std::u16string copy(text);
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(copy.c_str()),
                          static_cast<DWORD>((copy.size() + 1) * sizeof(WCHAR)));
}

// The buffer starts as zeros and has room for 299 characters and a terminator. The result is built
// up to the first null, so a text with a null inside would come back cut short.
std::u16string queryText(HKEY key, LPCWSTR name) {
    WCHAR buffer[300] = {};
    DWORD size = sizeof buffer;
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    return buffer;
}

TEST(Registry, TextValueFollowsTheSizeRules) {
    TempDeviceRoot root;
    HKEY key = createKey(kAppKey);
    ASSERT_EQ(setText(key, u"InstallDir", u"\\Program Files\\Brenquil"), ERROR_SUCCESS);
    // The text has 1 + 13 + 1 + 8 = 23 characters. With its terminator that makes 24 units of two
    // bytes, 48 bytes in all.
    const DWORD expected = (23 + 1) * sizeof(WCHAR);

    DWORD size = 0, type = 0;
    // With no data buffer the call reports the type and the size needed, which lets a caller
    // allocate before reading.
    EXPECT_EQ(RegQueryValueExW(key, u"InstallDir", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, expected);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));

    // Four units are 8 bytes, too few for 48. The call fails but still writes the full size back,
    // so the caller can try again with enough room.
    WCHAR small[4] = {u'x', u'x', u'x', u'x'};
    size = sizeof small;
    EXPECT_EQ(RegQueryValueExW(key, u"InstallDir", nullptr, nullptr, reinterpret_cast<BYTE*>(small),
                               &size),
              ERROR_MORE_DATA);
    EXPECT_EQ(size, expected);

    // A buffer of exactly the reported size must do; asking for even one byte more would break
    // callers that allocate what they were told.
    WCHAR exact[24];
    size = sizeof exact;
    EXPECT_EQ(RegQueryValueExW(key, u"InstallDir", nullptr, nullptr, reinterpret_cast<BYTE*>(exact),
                               &size),
              ERROR_SUCCESS);
    EXPECT_EQ(size, expected);
    EXPECT_EQ(std::u16string(exact), u"\\Program Files\\Brenquil");

    // A data buffer without a size gives the call no way to know how much it may write, so it is
    // refused.
    EXPECT_EQ(RegQueryValueExW(key, u"InstallDir", nullptr, nullptr, reinterpret_cast<BYTE*>(exact),
                               nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST(Registry, KeysAndValueNamesIgnoreCaseAndSurviveReopening) {
    TempDeviceRoot root;
    HKEY key = createKey(kAppKey);
    ASSERT_EQ(setText(key, u"InstallDir", u"\\A"), ERROR_SUCCESS);
    // The handle is closed first so that the opens below must find the key by its path and not
    // through a handle still in use.
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    struct Case {
        LPCWSTR path;
        LPCWSTR value;
    };
    // The rows vary the case of key and value names and add one backslash before or after the
    // path. All of them must reach the same value.
    const Case cases[] = {
        {u"Software\\Apps\\Duskbloom Brenquil", u"InstallDir"},
        {u"SOFTWARE\\apps\\DUSKBLOOM BRENQUIL", u"installdir"},
        {u"\\Software\\Apps\\Duskbloom Brenquil", u"INSTALLDIR"},
        {u"software\\apps\\duskbloom brenquil\\", u"InstallDir"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.path));
        HKEY opened = nullptr;
        ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, c.path, 0, KEY_READ, &opened), ERROR_SUCCESS);
        EXPECT_EQ(queryText(opened, c.value), u"\\A");
        EXPECT_EQ(RegCloseKey(opened), ERROR_SUCCESS);
    }
}

TEST(Registry, MissingKeysValuesAndHandlesAreReported) {
    TempDeviceRoot root;
    // The handle starts as a non-null value so that the check below proves a failed open clears
    // it.
    HKEY key = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kAppKey, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
    // Another root does not share the key.
    HKEY created = createKey(kAppKey);
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kAppKey, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    // A doubled backslash leaves an empty name in the middle of the path. That is an invalid
    // argument, not a missing key, although a single backslash at either end is accepted.
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\\\Apps", 0, KEY_READ, &key),
              ERROR_INVALID_PARAMETER);

    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(created, u"Nothing", nullptr, nullptr, nullptr, &size),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCloseKey(created), ERROR_SUCCESS);
    // The same query as above now fails on the handle, so the handle is checked before the value
    // is looked up.
    EXPECT_EQ(RegQueryValueExW(created, u"Nothing", nullptr, nullptr, nullptr, &size),
              ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(created), ERROR_INVALID_HANDLE);
    // The address of a local variable was never handed out as a key, so it must be turned down as
    // a handle.
    EXPECT_EQ(RegSetValueExW(reinterpret_cast<HKEY>(&size), u"x", 0, REG_SZ, nullptr, 0),
              ERROR_INVALID_HANDLE);
}

TEST(Registry, CreateReportsWhetherTheKeyIsNew) {
    TempDeviceRoot root;
    DWORD disposition = 0;
    HKEY first = createKey(u"Software\\New", &disposition);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    // The other spelling must open the key made above, giving a second handle to the same key.
    HKEY second = createKey(u"software\\NEW", &disposition);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    // The parent was made on the way.
    HKEY parent = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software", 0, KEY_READ, &parent), ERROR_SUCCESS);
    // Each handle is closed on its own, even though two of them refer to one key.
    for (HKEY k : {first, second, parent}) EXPECT_EQ(RegCloseKey(k), ERROR_SUCCESS);
}

TEST(Registry, NumbersAndAwkwardTextsRoundTripThroughTheFile) {
    TempDeviceRoot root;
    HKEY key = createKey(kAppKey);
    DWORD number = 0xDEADBEEF;
    ASSERT_EQ(RegSetValueExW(key, u"Count", 0, REG_DWORD, reinterpret_cast<BYTE*>(&number),
                             sizeof number),
              ERROR_SUCCESS);
    // A REG_DWORD needs four bytes; two are refused instead of being padded.
    EXPECT_EQ(RegSetValueExW(key, u"Short", 0, REG_DWORD, reinterpret_cast<BYTE*>(&number), 2),
              ERROR_INVALID_PARAMETER);
    // These texts could upset a line-based file: an empty one, line breaks, quotes, percent signs,
    // Hangul and brackets that look like a key heading. "%41 stays" must not come back as "A
    // stays", which it would if a percent sign were stored as it is and then decoded.
    const std::u16string texts[] = {u"",          u"line\r\nbreak", u"\"quoted\" 100%",
                                    u"한글 메모", u"%41 stays",     u"[not a key]"};
    for (size_t i = 0; i < std::size(texts); ++i) {
        std::u16string name = u"t" + std::u16string(1, u'0' + i);
        ASSERT_EQ(setText(key, name.c_str(), texts[i]), ERROR_SUCCESS);
    }
    // Value names ignore case, so this overwrites "t0" instead of adding a value. That is why the
    // reading loop below starts at 1.
    ASSERT_EQ(setText(key, u"T0", u"replaced"), ERROR_SUCCESS);
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    // A fresh handle reads only what the file holds.
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kAppKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD read = 0, size = sizeof read, type = 0;
    ASSERT_EQ(
        RegQueryValueExW(key, u"Count", nullptr, &type, reinterpret_cast<BYTE*>(&read), &size),
        ERROR_SUCCESS);
    EXPECT_EQ(read, 0xDEADBEEF);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(size, sizeof(DWORD));
    EXPECT_EQ(queryText(key, u"t0"), u"replaced");
    for (size_t i = 1; i < std::size(texts); ++i) {
        std::u16string name = u"t" + std::u16string(1, u'0' + i);
        EXPECT_EQ(queryText(key, name.c_str()), texts[i]);
    }
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    // The raw file is read from the host to pin its format, including the key heading with the
    // spelling used at creation.
    std::string file = readFile(root.hostOf(".registry"));
    EXPECT_NE(file.find("[HKEY_LOCAL_MACHINE\\Software\\Apps\\Duskbloom Brenquil]"),
              std::string::npos);
    EXPECT_NE(file.find("한글 메모"), std::string::npos) << "the file is UTF-8 text";
}

TEST(Registry, ReadsAFileWrittenByHand) {
    TempDeviceRoot root;
    // The text is in place before the first registry call. It has CRLF line ends, single
    // backslashes inside the quotes, and a stray line that must be skipped without losing the
    // value after it. The number in hex(3) is the value type, REG_BINARY.
    root.writeHostFile(".registry",
                       "[HKEY_LOCAL_MACHINE\\Software\\Apps\\Duskbloom Brenquil]\r\n"
                       "\"InstallDir\"=sz:\"\\Program Files\\Brenquil\"\r\n"
                       "not a value line\r\n"
                       "\"Bytes\"=hex(3):01,ff\r\n");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kAppKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(queryText(key, u"InstallDir"), u"\\Program Files\\Brenquil");
    BYTE bytes[2] = {};
    DWORD size = sizeof bytes, type = 0;
    ASSERT_EQ(RegQueryValueExW(key, u"Bytes", nullptr, &type, bytes, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(bytes[0], 0x01);
    EXPECT_EQ(bytes[1], 0xff);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST(Registry, AFailedWriteIsReported) {
    TempDeviceRoot root;
    HKEY key = createKey(kAppKey);
    // The registry file's place is taken by a folder: no write can replace it.
    std::string file = root.hostOf(".registry");
    // Removal succeeds only if the file exists, so this also shows that creating the key had
    // already written it.
    ASSERT_EQ(std::remove(file.c_str()), 0);
    root.makeHostFolder(".registry/inside");
    // Just the failure is required here, not a certain code. The handle must still close normally
    // afterwards.
    EXPECT_NE(setText(key, u"InstallDir", u"\\x"), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

// What sits at the registry's place but is not a registry file: reading starts empty at once
// (no wait on a pipe, no endless read of a device), and no write replaces it.
TEST(Registry, WhatIsNotARegularFileOfBoundedLengthStartsEmptyAndIsNeverReplaced) {
    struct Case {
        const char* what;
        // An ASSERT inside these functions leaves the function alone, not the test. The lstat
        // check in the loop then stops the test if nothing was made.
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"named pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"link to a device",
         [](const std::string& p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); }},
        {"long file",
         [](const std::string& p) {
             std::FILE* f = std::fopen(p.c_str(), "w");
             ASSERT_NE(f, nullptr);
             std::fclose(f);
             // The file becomes 65,537 bytes long, one more than 64 KiB.
             std::filesystem::resize_file(p, 64 * 1024 + 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDeviceRoot root;
        std::string file = root.hostOf(".registry");
        c.make(file);
        // lstat describes the entry itself, so for the link it records the link and not the device
        // behind it.
        struct stat before {};
        ASSERT_EQ(lstat(file.c_str(), &before), 0);
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kAppKey, 0, KEY_READ, &key),
                  ERROR_FILE_NOT_FOUND);
        // Opening can report a missing key without writing, but creating one has to save it, and
        // that must fail here.
        EXPECT_NE(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kAppKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                  KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        struct stat after {};
        ASSERT_EQ(lstat(file.c_str(), &after), 0);
        // The same inode shows that no new file was moved into place, and the same size that
        // nothing was cut or appended.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_size, before.st_size);
    }
}

}  // namespace
