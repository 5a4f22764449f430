/*
 * Tests how device paths turn into host paths and how the file calls treat symbolic links. The
 * first tests give path and name strings straight to the mapping functions. The fixture then
 * builds a root with links that lead outside and links that stay inside, and runs file operations
 * through them. Outward ones must fail with access denied and leave the outside folder as it was,
 * while inward ones must work as on ordinary folders.
 */
#include "platform/system/device_root.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/api/files.h"
#include "platform/api/system.h"
#include "platform/api/window.h"
#include "platform/base/text.h"
#include "tests/support/platform_test.h"
#include "tests/support/temp_device_root.h"

namespace {

using platform::hostPathOf;
using testing_support::TempDeviceRoot;

TEST(DeviceRoot, PathsThatCouldLeaveTheRootAreRefused) {
    TempDeviceRoot root;
    // The list covers empty and relative paths, "." and ".." as whole components, forward slashes,
    // empty components, characters a device name may not hold, an embedded null and a lone
    // surrogate. The null case passes its length of 4, or the string would end at the null. The
    // last path is 260 units long with its backslash, one more than the longest accepted below.
    const std::u16string refused[] = {
        u"",
        u"relative\\a.txt",
        u"..\\a.txt",
        u"\\..",
        u"\\..\\etc\\passwd",
        u"\\My Documents\\..\\..\\x",
        u"\\My Documents\\.\\a.txt",
        u"\\.",
        u"\\a/../../b",
        u"\\My Documents\\a/b.txt",
        u"\\My Documents\\\\a.txt",
        u"\\a:b",
        u"\\a*",
        u"\\a?",
        u"\\a\"b",
        u"\\a<b>",
        u"\\a|b",
        u"\\a\tb",
        std::u16string(u"\\a\0b", 4),
        std::u16string(u"\\a") + char16_t(0xD800),
        u"\\" + std::u16string(259, u'x'),
    };
    for (const std::u16string& path : refused) {
        SCOPED_TRACE(platform::toUtf8(path));
        EXPECT_FALSE(hostPathOf(path).has_value());
    }
}

TEST(DeviceRoot, DevicePathsMapBelowTheRoot) {
    TempDeviceRoot root;
    struct Case {
        std::u16string device;
        std::string host;
    };
    // A trailing backslash is dropped, and dots count as ordinary characters unless they form the
    // whole component. The last path has 1 + 258 = 259 units and is still accepted.
    const Case cases[] = {
        {u"\\", root.host()},
        {u"\\My Documents", root.hostOf("My Documents")},
        {u"\\My Documents\\", root.hostOf("My Documents")},
        {u"\\My Documents\\메모.txt", root.hostOf("My Documents/메모.txt")},
        {u"\\...txt", root.hostOf("...txt")},
        {u"\\a..b", root.hostOf("a..b")},
        {u"\\" + std::u16string(258, u'x'), root.hostOf(std::string(258, 'x'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.device));
        EXPECT_EQ(hostPathOf(c.device), c.host);
    }
}

TEST(DeviceRoot, HostNamesADevicePathCannotExpressHaveNoDeviceName) {
    // Besides separators and dot names, this holds bytes that are not valid UTF-8: "\xed\xa0\x80"
    // would decode to the surrogate U+D800.
    const std::string hidden[] = {"a\\b", "a:b", "\xff\xfe", "\xed\xa0\x80", ".", "..", ""};
    for (const std::string& name : hidden) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(platform::deviceNameOf(name).has_value());
    }
    EXPECT_EQ(platform::deviceNameOf("메모.txt"), u"메모.txt");
    EXPECT_EQ(platform::deviceNameOf(".registry"), u".registry");
}

// A root whose memo folder holds links out of it, beside a folder outside that must stay as
// it was whatever is done through them.
class LinksOutOfTheRoot : public ::testing::Test {
  protected:
    void SetUp() override {
        root.makeHostFolder("My Documents");
        root.makeHostFolder("Inside");
        root.writeHostFile("Inside/b.txt", "inside");
        root.writeHostFile("My Documents/a.txt", "memo");
        std::filesystem::create_directories(outside + "/sub");
        writeOutside("secret.txt", "secret");
        std::string outsideName = std::filesystem::path(outside).filename();
        link(outside, "My Documents/out");
        // A relative target is resolved from the folder that holds the link, so this one leads
        // from My Documents to the root's parent.
        link("../..", "My Documents/up");
        link(outside + "/secret.txt", "My Documents/secret.txt");
        // The target is not created, so creating a file through this link would make new.txt
        // outside.
        link(outside + "/new.txt", "My Documents/dangling");
        link("../Inside", "My Documents/inside");
        link(root.hostOf("Inside"), "My Documents/absolute inside");
        // Goes up through the link and down again by name, which reaches the secret when both
        // temporary folders share a parent.
        upPath = u"\\My Documents\\up\\" + platform::fromUtf8(outsideName) + u"\\secret.txt";
    }
    // Only the outside folder needs removing here; the root's own destructor removes the rest,
    // without following the links.
    void TearDown() override { std::filesystem::remove_all(outside); }

    void link(const std::string& target, const std::string& name) {
        // ASSERT_EQ returns from this helper alone, so SetUp goes on after a failed link.
        ASSERT_EQ(symlink(target.c_str(), root.hostOf(name).c_str()), 0) << name;
    }
    // Writes with the host's stdio, because the device calls under test must not reach this
    // folder.
    void writeOutside(const std::string& name, const std::string& bytes) {
        FILE* f = std::fopen((outside + "/" + name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    // Lists each path below the outside folder, with contents added for regular files, as in
    // ".../secret.txt=secret". Comparing two such lists shows files added, removed, renamed or
    // changed.
    std::vector<std::string> outsideTree() const {
        std::vector<std::string> entries;
        for (const auto& e : std::filesystem::recursive_directory_iterator(outside)) {
            std::string entry = e.path().string();
            if (e.is_regular_file()) entry += "=" + testing_support::readFile(e.path().string());
            entries.push_back(entry);
        }
        // Directory iteration has no fixed order, so the entries are sorted to make two lists
        // comparable.
        std::sort(entries.begin(), entries.end());
        return entries;
    }

    TempDeviceRoot root;
    std::string outside = testing_support::makeTempDir();
    std::u16string upPath;
};

// Turns a file handle into success or failure and closes it. On failure it makes no further call,
// so the operation's last error is still there for the test to read; found and streamed do the
// same.
bool opened(HANDLE h) {
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

// Search handles are ended with FindClose, not CloseHandle, hence a helper apart from opened.
bool found(HANDLE h) {
    if (h == INVALID_HANDLE_VALUE) return false;
    FindClose(h);
    return true;
}

bool streamed(DeviceStream* stream, bool write) {
    if (!stream) return false;
    // Should a stream open after all, this text would show up in the outside tree.
    if (write) fputws(u"overwritten", stream);
    return fclose(stream) == 0;
}

TEST_F(LinksOutOfTheRoot, EveryOperationRefusesAPathThatLeadsOutside) {
    // Taken before any operation, to be compared once all have run.
    std::vector<std::string> before = outsideTree();
    WIN32_FIND_DATAW data;
    char host[4096];
    const std::string bytes = "overwritten";
    struct Case {
        const char* what;
        std::function<bool()> operation;
    };
    // Each case returns true if the operation went through. They share one fixture, so a case that
    // succeeds can disturb those after it. Between them they reach outside by a linked folder, a
    // linked file, a relative link and a dangling one.
    const Case cases[] = {
        {"probe", [&] { return found(FindFirstFileW(u"\\My Documents\\out\\secret.txt", &data)); }},
        {"probe of a file link",
         [&] { return found(FindFirstFileW(u"\\My Documents\\secret.txt", &data)); }},
        {"probe by a relative link", [&] { return found(FindFirstFileW(upPath.c_str(), &data)); }},
        {"listing", [&] { return found(FindFirstFileW(u"\\My Documents\\out\\*", &data)); }},
        {"attributes",
         [&] {
             return GetFileAttributesW(u"\\My Documents\\out\\secret.txt") !=
                    INVALID_FILE_ATTRIBUTES;
         }},
        {"open",
         [&] {
             return opened(CreateFileW(u"\\My Documents\\out\\secret.txt", GENERIC_READ, 0, nullptr,
                                       OPEN_EXISTING, 0, nullptr));
         }},
        {"open for writing",
         [&] {
             // Here the last component is itself the link, and following it would empty the secret
             // file.
             return opened(CreateFileW(u"\\My Documents\\secret.txt", GENERIC_WRITE, 0, nullptr,
                                       TRUNCATE_EXISTING, 0, nullptr));
         }},
        {"create",
         [&] {
             return opened(CreateFileW(u"\\My Documents\\out\\new.txt", GENERIC_WRITE, 0, nullptr,
                                       CREATE_NEW, 0, nullptr));
         }},
        {"create by a dangling link",
         [&] {
             // CREATE_ALWAYS needs no existing file, so the missing target alone would not stop
             // this call.
             return opened(CreateFileW(u"\\My Documents\\dangling", GENERIC_WRITE, 0, nullptr,
                                       CREATE_ALWAYS, 0, nullptr));
         }},
        {"delete", [&] { return DeleteFileW(u"\\My Documents\\out\\secret.txt") != FALSE; }},
        {"delete by a relative link", [&] { return DeleteFileW(upPath.c_str()) != FALSE; }},
        {"move out of it",
         [&] {
             // The destination is fine and only the source leads outside; the next case is the
             // reverse, so both arguments are covered.
             return MoveFileW(u"\\My Documents\\out\\secret.txt", u"\\My Documents\\moved.txt") !=
                    FALSE;
         }},
        {"move into it",
         [&] {
             return MoveFileW(u"\\My Documents\\a.txt", u"\\My Documents\\out\\a.txt") != FALSE;
         }},
        {"make a folder",
         [&] { return CreateDirectoryW(u"\\My Documents\\out\\made", nullptr) != FALSE; }},
        {"remove a folder", [&] { return RemoveDirectoryW(u"\\My Documents\\out\\sub") != FALSE; }},
        {"read stream",
         [&] { return streamed(_wfopen(u"\\My Documents\\out\\secret.txt", u"r"), false); }},
        {"read stream of a file link",
         [&] { return streamed(_wfopen(u"\\My Documents\\secret.txt", u"r"), false); }},
        {"write stream",
         [&] { return streamed(_wfopen(u"\\My Documents\\out\\secret.txt", u"w"), true); }},
        {"write stream of a new file",
         [&] { return streamed(_wfopen(u"\\My Documents\\out\\new.txt", u"w"), true); }},
        {"replace",
         [&] {
             return DeviceReplaceFile(u"\\My Documents\\out\\secret.txt", bytes.data(),
                                      static_cast<DWORD>(bytes.size())) != FALSE;
         }},
        {"replace by a relative link",
         [&] {
             return DeviceReplaceFile(upPath.c_str(), bytes.data(),
                                      static_cast<DWORD>(bytes.size())) != FALSE;
         }},
        {"host path",
         [&] {
             // Handing out the host path would let a caller reach the file without the device
             // calls, so this is refused as well.
             return DeviceHostPath(u"\\My Documents\\out\\secret.txt", host, sizeof host) != FALSE;
         }},
        {"host path by a dangling link",
         [&] { return DeviceHostPath(u"\\My Documents\\dangling", host, sizeof host) != FALSE; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared each time, so that an access-denied error left by the previous case cannot pass
        // for this one's.
        SetLastError(0);
        EXPECT_FALSE(c.operation());
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    }
    EXPECT_EQ(outsideTree(), before);
    // The refused move into the linked folder must also leave its source in place.
    EXPECT_EQ(testing_support::readFile(root.hostOf("My Documents/a.txt")), "memo");
}

TEST_F(LinksOutOfTheRoot, LinksThatStayInsideAreFollowed) {
    // Both links lead to the same Inside folder, one by a relative target and one by an absolute
    // host path.
    for (std::u16string folder : {u"\\My Documents\\inside", u"\\My Documents\\absolute inside"}) {
        SCOPED_TRACE(platform::toUtf8(folder));
        std::u16string path = folder + u"\\b.txt";
        EXPECT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
        DeviceStream* stream = _wfopen(path.c_str(), u"w");
        ASSERT_NE(stream, nullptr);
        fputws(u"changed", stream);
        EXPECT_EQ(fclose(stream), 0);
        EXPECT_EQ(testing_support::readFile(root.hostOf("Inside/b.txt")), "changed");
        std::u16string made = folder + u"\\made";
        EXPECT_TRUE(CreateDirectoryW(made.c_str(), nullptr));
        // Removing the folder lets the second pass create it again, as both passes work in the
        // same place.
        EXPECT_TRUE(RemoveDirectoryW(made.c_str()));
    }
}

TEST_F(LinksOutOfTheRoot, AMemoLinkedInsideIsSavedInTheEncodingOfWhatItLeadsTo) {
    // Two bytes per syllable: C7 D1 is 한 and B1 DB is 글.
    const std::string hangul949 = "\xC7\xD1\xB1\xDB";  // "한글" in code page 949
    root.writeHostFile("Inside/949.txt", hangul949);
    link("../Inside/949.txt", "My Documents/linked.txt");
    // Opened for writing, yet the encoding comes from what the linked file held before.
    DeviceStream* stream = _wfopen(u"\\My Documents\\linked.txt", u"w");
    ASSERT_NE(stream, nullptr) << GetLastError();
    // The syllables are swapped, so the expected bytes are the same pairs in reverse order, B1 DB
    // C7 D1. UTF-8 would have taken six bytes, and unchanged contents would still start with C7.
    fputws(u"글한", stream);
    EXPECT_EQ(fclose(stream), 0);
    EXPECT_EQ(testing_support::readFile(root.hostOf("My Documents/linked.txt")),
              "\xB1\xDB\xC7\xD1");
}

}  // namespace
