// Moving device entries to the desktop's Trash: the freedesktop layout a file manager restores
// from, unique names, the top folder's trash on another file system, and honest failures.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/api/system.h"
#include "platform/api/window.h"
#include "platform/base/clock.h"
#include "tests/support/platform_test.h"
#include "tests/support/temp_device_root.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::TempDeviceRoot;

// 2026-05-04 10:20:30 as the device's local time.
constexpr std::int64_t kDeletedAt = 1777890030;

// Fixes the device clock so that the deletion date in a .trashinfo file can be compared as exact
// text. The clock is shared by the whole process, so TearDown has to put the real one back or
// later tests would run at the fixed time.
class TrashTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::deviceClock().useVirtual(kDeletedAt); }
    void TearDown() override { platform::deviceClock().useReal(); }
    // The home trash: "files" holds the moved entries and "info" holds one .trashinfo for each of
    // them under the same name.
    std::string trash() const { return device.desktopData() + "/Trash"; }
    TempDeviceRoot device;
};

TEST_F(TrashTest, AMemoGoesToTheHomeTrashWithWhereItWasAndWhen) {
    device.makeHostFolder("My Documents/Trip");
    device.writeHostFile("My Documents/Trip/a b.txt", "first");
    ASSERT_TRUE(DeviceMoveToTrash(u"\\My Documents\\Trip\\a b.txt"));
    EXPECT_FALSE(fs::exists(device.hostOf("My Documents/Trip/a b.txt")));
    EXPECT_EQ(readFile(trash() + "/files/a b.txt"), "first");
    // The path is the absolute host path, with spaces written as %20 and slashes left alone.
    EXPECT_EQ(readFile(trash() + "/info/a b.txt.trashinfo"),
              "[Trash Info]\nPath=" + device.host() +
                  "/My%20Documents/Trip/a%20b.txt\nDeletionDate=2026-05-04T10:20:30\n");
    // The same name again takes a name of its own, keeping the extension.
    device.writeHostFile("My Documents/Trip/a b.txt", "second");
    ASSERT_TRUE(DeviceMoveToTrash(u"\\My Documents\\Trip\\a b.txt"));
    // The number goes before the extension, giving "a b.2.txt", and the info file follows the new
    // name so that the two stay paired.
    EXPECT_EQ(readFile(trash() + "/files/a b.2.txt"), "second");
    EXPECT_TRUE(fs::exists(trash() + "/info/a b.2.txt.trashinfo"));
}

// The folder is moved with its tree intact: its contents are found below files/Trip, not as items
// of their own.
TEST_F(TrashTest, AFolderGoesWholeAsOneItem) {
    device.makeHostFolder("My Documents/Trip/Day 1");
    device.writeHostFile("My Documents/Trip/Day 1/a.txt", "a");
    device.writeHostFile("My Documents/Trip/photo.jpg", "jpeg");
    ASSERT_TRUE(DeviceMoveToTrash(u"\\My Documents\\Trip"));
    EXPECT_FALSE(fs::exists(device.hostOf("My Documents/Trip")));
    EXPECT_EQ(readFile(trash() + "/files/Trip/Day 1/a.txt"), "a");
    EXPECT_EQ(readFile(trash() + "/files/Trip/photo.jpg"), "jpeg");
}

TEST_F(TrashTest, WhatCannotMoveStaysAndTheTrashListsNothingForIt) {
    device.makeHostFolder("My Documents");
    device.writeHostFile("My Documents/fixed.txt", "kept");
    std::string host = device.hostOf("My Documents/fixed.txt");
    // An immutable file can't be renamed even by root, which makes the move fail. Setting the flag
    // needs privileges and a file system that supports it; without them the test fails here.
    ASSERT_EQ(system(("chattr +i '" + host + "'").c_str()), 0);
    EXPECT_FALSE(DeviceMoveToTrash(u"\\My Documents\\fixed.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // Cleared before the checks, since a file that is still immutable couldn't be removed with the
    // temporary root.
    system(("chattr -i '" + host + "'").c_str());
    EXPECT_EQ(readFile(host), "kept");
    // An info file left over from the failed move would list an item that isn't in the trash.
    // is_empty throws if the folder doesn't exist, so this also relies on the failed attempt
    // having created it.
    EXPECT_TRUE(fs::is_empty(trash() + "/info"));
    struct Case {
        const char16_t* path;
        DWORD error;
    };
    // Besides a missing file, the device root itself and a path that climbs above it are refused,
    // both as invalid names.
    for (Case c : {Case{u"\\My Documents\\none.txt", ERROR_FILE_NOT_FOUND},
                   Case{u"\\", ERROR_INVALID_NAME}, Case{u"\\a\\..\\..", ERROR_INVALID_NAME}}) {
        EXPECT_FALSE(DeviceMoveToTrash(c.path));
        EXPECT_EQ(GetLastError(), c.error);
    }
}

// A device root on a file system of its own, the home trash on another.
class TopTrashTest : public TrashTest {
  protected:
    void SetUp() override {
        TrashTest::SetUp();
        if (mount("tmpfs", device.host().c_str(), "tmpfs", 0, "size=1m") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here";
        // TearDown runs even when SetUp skips, so this records whether there is anything to
        // unmount.
        mounted_ = true;
        // Places the home trash outside the mounted tmpfs, so a plain rename from the device can't
        // reach it.
        setenv("XDG_DATA_HOME", (otherData_.path() + "/data").c_str(), 1);
        // Has to follow the mount, which hides whatever the folder held before.
        device.writeHostFile("memo.txt", "memo");
    }
    // Unmounts while device still exists, so that its host folder is no longer a mount point when
    // the fixture is destroyed.
    void TearDown() override {
        if (mounted_) umount(device.host().c_str());
        TrashTest::TearDown();
    }
    std::string uid() const { return std::to_string(getuid()); }

  private:
    testing_support::TempFolder otherData_;
    bool mounted_ = false;
};

TEST_F(TopTrashTest, AnotherFileSystemUsesItsTopFoldersTrashWithARelativePath) {
    ASSERT_TRUE(DeviceMoveToTrash(u"\\memo.txt"));
    // The trash in the top folder of a file system carries the user's numeric id in its name.
    std::string top = device.host() + "/.Trash-" + uid();
    EXPECT_EQ(readFile(top + "/files/memo.txt"), "memo");
    // Here the path is relative to the top folder, so it stays right if the file system is mounted
    // elsewhere.
    EXPECT_EQ(readFile(top + "/info/memo.txt.trashinfo"),
              "[Trash Info]\nPath=memo.txt\nDeletionDate=2026-05-04T10:20:30\n");
}

TEST_F(TopTrashTest, WhereNoTrashCanBeUsedItSaysSoAndKeepsTheFile) {
    // A file where the top folder's trash would be: no trash can be made there.
    device.writeHostFile(".Trash-" + uid(), "");
    // The move fails instead of falling back to copying into the home trash or deleting, and the
    // memo stays where it was.
    EXPECT_FALSE(DeviceMoveToTrash(u"\\memo.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
    EXPECT_EQ(readFile(device.hostOf("memo.txt")), "memo");
}

TEST_F(TrashTest, CountsEveryEntryIncludingThoseAListingLeavesOut) {
    device.makeHostFolder("My Documents");
    device.writeHostFile("My Documents/a.txt", "");
    // The byte FF never occurs in UTF-8, so this name has no proper text form, yet it counts
    // towards the 2 expected below.
    device.writeHostFile("My Documents/bad\xff.txt", "");
    DWORD count = 0;
    ASSERT_TRUE(DeviceCountEntries(u"\\My Documents", &count));
    EXPECT_EQ(count, 2u);
    EXPECT_FALSE(DeviceCountEntries(u"\\none", &count));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

}  // namespace
