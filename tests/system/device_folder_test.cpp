/*
 * Compares reading through an opened folder handle with reading by plain path, on a device root
 * full of links. Each case is read both ways and must match the expected error and bytes as well
 * as the other way's result. A second test covers folders that must not open at all.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/api/system.h"
#include "platform/api/window.h"
#include "platform/base/text.h"
#include "tests/support/platform_test.h"
#include "tests/support/temp_device_root.h"

namespace {

using testing_support::TempDeviceRoot;

// A memo folder with links that stay in the root and links that leave it, a pipe, a folder,
// and a folder reached through a link that stays inside.
struct Device {
    // The two folders are separate temporary ones, so a link into the second leaves the device
    // root.
    TempDeviceRoot root;
    testing_support::TempFolder outside;
    Device() {
        root.makeHostFolder("Memos/Sub");
        root.makeHostFolder("Outside");
        root.makeHostFolder("Elsewhere");
        root.writeHostFile("Memos/a.txt", "four");
        root.writeHostFile("Memos/Sub/b.txt", "five5");
        root.writeHostFile("Outside/inside.txt", "12345");
        root.writeHostFile("Elsewhere/c.txt", "cc");
        std::string far = outside.path() + "/far.txt";
        FILE* f = fopen(far.c_str(), "w");
        fputs("secret", f);
        fclose(f);
        link(outside.path(), "Memos/far folder");
        link(far, "Memos/far.txt");
        // A relative target is resolved from the folder that holds the link, so this one leads
        // from Memos up to the root and into Outside.
        link("../Outside", "Memos/near folder");
        link("../Outside/inside.txt", "Memos/near.txt");
        link("Memos", "Linked");
        link(outside.path(), "Far");
        // Nothing ever writes to this pipe, so a reader that opened it in the ordinary blocking
        // way would hang the test.
        mkfifo(root.hostOf("Memos/pipe.txt").c_str(), 0600);
    }
    ~Device() { unlink((outside.path() + "/far.txt").c_str()); }
    void link(const std::string& target, const char* name) const {
        EXPECT_EQ(symlink(target.c_str(), root.hostOf(name).c_str()), 0) << name;
    }
};

struct Read {
    DWORD error = ERROR_SUCCESS;
    std::string bytes;
    bool operator==(const Read&) const = default;
};

// Turns either reading call into a comparable value. The error is fetched straight after the
// failure, before another call can replace it; the buffer holds 16 bytes, so no case may give more
// room than that.
template <class Reading>
Read readWith(Reading reading) {
    char buffer[16] = {};
    DWORD size = 0;
    if (!reading(buffer, &size)) return {GetLastError(), {}};
    return {ERROR_SUCCESS, std::string(buffer, size)};
}

// Through a folder held open, every path reads as DeviceReadFile reads it: links that stay in
// the root are followed, links out of it, "..", pipes and folders are refused, and a path
// outside the folder is still read.
TEST(DeviceFolder, ReadsWhatDeviceReadFileReadsAndRefusesWhatItRefuses) {
    Device device;
    struct Case {
        const char16_t* path;
        DWORD room;
        Read expected;
    };
    // The room is exact: "four" fits in 4 bytes, with none needed for a terminator, and fails in
    // 3. The path with ".." is refused for its form, although it would end inside the root.
    const Case cases[] = {
        {u"\\Memos\\a.txt", 16, {ERROR_SUCCESS, "four"}},
        {u"\\Memos\\a.txt", 4, {ERROR_SUCCESS, "four"}},
        {u"\\Memos\\a.txt", 3, {ERROR_FILE_TOO_LARGE, ""}},
        {u"\\Memos\\Sub\\b.txt", 16, {ERROR_SUCCESS, "five5"}},
        {u"\\Memos\\Sub", 16, {ERROR_ACCESS_DENIED, ""}},
        {u"\\Memos\\pipe.txt", 16, {ERROR_ACCESS_DENIED, ""}},
        {u"\\Memos\\missing.txt", 16, {ERROR_FILE_NOT_FOUND, ""}},
        {u"\\Memos\\..\\Elsewhere\\c.txt", 16, {ERROR_INVALID_NAME, ""}},
        {u"\\Memos\\near.txt", 16, {ERROR_SUCCESS, "12345"}},
        {u"\\Memos\\near folder\\inside.txt", 16, {ERROR_SUCCESS, "12345"}},
        {u"\\Memos\\far.txt", 16, {ERROR_ACCESS_DENIED, ""}},
        {u"\\Memos\\far folder\\far.txt", 16, {ERROR_ACCESS_DENIED, ""}},
        {u"\\Elsewhere\\c.txt", 16, {ERROR_SUCCESS, "cc"}},
    };
    // The same folder is opened by its plain name, with a trailing backslash and through a link
    // inside the root; all three must behave alike.
    for (const char16_t* folderPath : {u"\\Memos", u"\\Memos\\", u"\\Linked"}) {
        HDEVICEFOLDER folder = DeviceOpenFolder(folderPath);
        ASSERT_NE(folder, nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
            std::u16string path = c.path;
            // Keeps the path below the folder as it was opened, by replacing the 6 characters of
            // \Memos: \Memos\a.txt becomes \Linked\a.txt. The \Elsewhere case stays unchanged and
            // so remains outside the folder.
            if (folderPath == std::u16string(u"\\Linked") && path.starts_with(u"\\Memos"))
                path.replace(0, 6, u"\\Linked");
            Read in = readWith([&](char* b, DWORD* size) {
                return DeviceReadFileIn(folder, path.c_str(), b, c.room, size);
            });
            EXPECT_EQ(in, c.expected);
            Read plain = readWith([&](char* b, DWORD* size) {
                return DeviceReadFile(path.c_str(), b, c.room, size);
            });
            EXPECT_EQ(in, plain);
        }
        DeviceCloseFolder(folder);
    }
}

TEST(DeviceFolder, RefusesAFolderOutOfTheRoot) {
    Device device;
    // The last path lies inside the root but names a regular file, which must not open as a folder
    // either. Only the presence of an error is required here, not a particular code.
    for (const char16_t* path : {u"\\Far", u"\\Memos\\far folder", u"\\Memos\\a.txt"}) {
        EXPECT_EQ(DeviceOpenFolder(path), nullptr) << platform::toUtf8(path);
        EXPECT_NE(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    }
    EXPECT_EQ(DeviceOpenFolder(u"\\Missing"), nullptr);
    // A missing folder reports a missing path, unlike the missing file in the cases above, which
    // gives ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

}  // namespace
