/*
 * Tests the calls that replace a whole file, map a device path to a host path and read a whole
 * file into a caller's buffer. The replacement tests go through a small wrapper, then check
 * content, permissions and the number of entries in the folder, since a leftover temporary file
 * would show up as an extra one. Failed calls must give the right error and leave what was there
 * untouched.
 */
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <thread>

#include "platform/api/system.h"
#include "platform/api/window.h"
#include "tests/support/platform_test.h"
#include "tests/support/temp_device_root.h"

namespace {

using testing_support::readFile;
using testing_support::TempDeviceRoot;

// Counts direct children only, without "." and "..", so a temporary file left beside the target
// raises the result by one.
size_t entriesIn(const std::string& folder) {
    size_t n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

// The length travels separately from the bytes, so no terminator is needed and an empty view
// writes an empty file.
BOOL replace(LPCWSTR path, std::string_view bytes) {
    return DeviceReplaceFile(path, bytes.data(), static_cast<DWORD>(bytes.size()));
}

TEST(DeviceReplaceFile, CreatesAndReplacesLeavingNoTemporaryFile) {
    TempDeviceRoot root;
    root.makeHostFolder("Docs");
    ASSERT_TRUE(replace(u"\\Docs\\a.txt", "first"));
    EXPECT_EQ(readFile(root.hostOf("Docs/a.txt")), "first");
    // The mode is narrowed by hand so that the check at the end can tell kept permissions from
    // those a newly made file would get.
    ASSERT_EQ(chmod(root.hostOf("Docs/a.txt").c_str(), 0600), 0);
    ASSERT_TRUE(replace(u"\\Docs\\a.txt", "second, longer"));
    EXPECT_EQ(readFile(root.hostOf("Docs/a.txt")), "second, longer");
    // Empty content leaves an empty file behind; it does not delete the file.
    ASSERT_TRUE(replace(u"\\Docs\\a.txt", ""));
    EXPECT_EQ(readFile(root.hostOf("Docs/a.txt")), "");
    EXPECT_EQ(entriesIn(root.hostOf("Docs")), 1u);
    struct stat st {};
    ASSERT_EQ(stat(root.hostOf("Docs/a.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "a replaced file keeps its permissions";
}

TEST(DeviceReplaceFile, ANewFileGetsWhatTheCreationMaskAllows) {
    TempDeviceRoot root;
    root.makeHostFolder("Docs");
    // The mask belongs to the whole process, so it is put back before the assertion, which could
    // otherwise leave the test with it still changed. 077 takes away all rights of group and
    // others, leaving 0600 for a file its owner can read and write.
    mode_t previous = umask(077);
    BOOL made = replace(u"\\Docs\\private.txt", "mine");
    umask(previous);
    ASSERT_TRUE(made);
    struct stat st {};
    ASSERT_EQ(stat(root.hostOf("Docs/private.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "others may neither read nor change it";
}

TEST(DeviceReplaceFile, FailuresLeaveTheOldFileWhole) {
    TempDeviceRoot root;
    root.makeHostFolder("Docs/sub");
    root.writeHostFile("Docs/a.txt", "old");
    struct Case {
        LPCWSTR path;
        DWORD error;
    };
    const Case cases[] = {
        {u"\\Gone\\a.txt", ERROR_PATH_NOT_FOUND},    // the folder is not there
        {u"\\Docs\\sub", ERROR_ACCESS_DENIED},       // a folder is never replaced by a file
        {u"\\Docs\\..\\a.txt", ERROR_INVALID_NAME},  // leaves no trace outside the root
        {u"Docs\\a.txt", ERROR_INVALID_NAME},        // relative
    };
    for (const Case& c : cases) {
        // Clearing the error first makes sure the code checked below was set by this call and not
        // left over from the row before.
        SetLastError(0);
        EXPECT_FALSE(replace(c.path, "new"));
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_EQ(readFile(root.hostOf("Docs/a.txt")), "old");
    EXPECT_TRUE(std::filesystem::is_directory(root.hostOf("Docs/sub")));
    // The two entries are a.txt and sub; a third would be a temporary file left by a failed
    // attempt.
    EXPECT_EQ(entriesIn(root.hostOf("Docs")), 2u);
}

// A full file system: only where a small tmpfs can be mounted (root with mount rights).
TEST(DeviceReplaceFile, AFullFileSystemFailsAndKeepsTheOldFile) {
    TempDeviceRoot root;
    root.makeHostFolder("Full");
    std::string mountPoint = root.hostOf("Full");
    if (mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    }
    // Written after mounting, since a mount hides what the folder held before. The 20,000 bytes
    // fit in the 65,536 of the file system, but the 200,000 of the replacement do not.
    root.writeHostFile("Full/a.txt", std::string(20000, 'o'));
    std::string big(200000, 'n');
    SetLastError(0);
    EXPECT_FALSE(replace(u"\\Full\\a.txt", big));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
    EXPECT_EQ(readFile(root.hostOf("Full/a.txt")), std::string(20000, 'o'));
    EXPECT_EQ(entriesIn(mountPoint), 1u) << "the temporary file is removed";
    // The file system must be released before the root goes out of scope, because a folder with
    // something mounted on it cannot be removed.
    EXPECT_EQ(umount(mountPoint.c_str()), 0);
}

TEST(DeviceHostPath, MapsIntoTheRootAndChecksTheBuffer) {
    TempDeviceRoot root;
    char buffer[512];
    // Neither the folders nor the file exist in this root, so mapping a path does not depend on
    // finding it.
    ASSERT_TRUE(DeviceHostPath(u"\\Program Files\\Brenquil\\Brenquil.ini", buffer, sizeof buffer));
    EXPECT_EQ(std::string(buffer), root.hostOf("Program Files/Brenquil/Brenquil.ini"));
    std::string expected = root.hostOf("a");
    // A buffer as long as the path itself has no room for the terminating null; one byte more is
    // enough.
    EXPECT_FALSE(DeviceHostPath(u"\\a", buffer, static_cast<DWORD>(expected.size())));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_TRUE(DeviceHostPath(u"\\a", buffer, static_cast<DWORD>(expected.size() + 1)));
    EXPECT_FALSE(DeviceHostPath(u"\\..\\etc\\passwd", buffer, sizeof buffer));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME));
}

}  // namespace

namespace {
// The whole of a regular file within the room given, from any thread; too large, a folder, a
// pipe and a path out of the root are refused.
TEST(DeviceReadFile, ReadsRegularFilesWithinTheirRoom) {
    TempDeviceRoot root;
    root.makeHostFolder("Docs");
    root.writeHostFile("Docs/a.txt", "four");
    ASSERT_EQ(mkfifo(root.hostOf("Docs/pipe.txt").c_str(), 0600), 0);
    char buffer[8] = {};
    DWORD size = 0;
    struct Case {
        const char16_t* path;
        DWORD room;
        DWORD error;
    };
    // The file holds 4 bytes, so room for 8 or exactly 4 succeeds and room for 3 is too little. No
    // space is needed for a terminator.
    const Case cases[] = {
        {u"\\Docs\\a.txt", 8, ERROR_SUCCESS},
        {u"\\Docs\\a.txt", 4, ERROR_SUCCESS},
        {u"\\Docs\\a.txt", 3, ERROR_FILE_TOO_LARGE},
        {u"\\Docs", 8, ERROR_ACCESS_DENIED},
        {u"\\Docs\\pipe.txt", 8, ERROR_ACCESS_DENIED},
        {u"\\Docs\\..\\..\\x", 8, ERROR_INVALID_NAME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        BOOL ok = DeviceReadFile(c.path, buffer, c.room, &size);
        EXPECT_EQ(ok, c.error == ERROR_SUCCESS);
        EXPECT_EQ(GetLastError(), c.error);
        if (ok) {
            // The text is built from the returned size because the call is not required to end it
            // with a null.
            EXPECT_EQ(std::string(buffer, size), "four");
        }
    }
    DWORD otherError = 0;
    // The last error is kept per thread, so it is read inside the new thread. The join comes
    // before the results are checked, so both are complete by then.
    std::thread([&] {
        size = 0;
        otherError = DeviceReadFile(u"\\Docs\\a.txt", buffer, 8, &size) ? 0 : GetLastError();
    }).join();
    EXPECT_EQ(otherError, 0u);
    EXPECT_EQ(size, 4u);
}
}  // namespace
