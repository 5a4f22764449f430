#include "platform/system/resolved_path.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/api/files.h"
#include "platform/api/system.h"
#include "platform/api/window.h"
#include "platform/system/device_root.h"
#include "tests/support/platform_test.h"
#include "tests/support/temp_device_root.h"

namespace {

using testing_support::readFile;

// A root whose folder "Inside" someone with a shell can swap for a link to a folder outside,
// which holds a file of the same name.
class SwappedFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        root.makeHostFolder("Inside");
        root.writeHostFile("Inside/memo.txt", "inside");
        std::FILE* f = std::fopen((outside.path() + "/memo.txt").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("secret", f);
        std::fclose(f);
        // Outside, "probe" is a folder; inside it is a file.
        std::filesystem::create_directory(outside.path() + "/probe");
        root.writeHostFile("Inside/probe", "");
    }
    // Puts a link to the outside folder where "Inside" was.
    void swap() const {
        ASSERT_EQ(rename(inside().c_str(), saved().c_str()), 0);
        ASSERT_EQ(symlink(outside.path().c_str(), inside().c_str()), 0);
    }
    std::string inside() const { return root.hostOf("Inside"); }
    std::string saved() const { return root.hostOf("Saved"); }
    bool outsideIsWhole() const {
        return std::filesystem::exists(outside.path() + "/memo.txt") &&
               readFile(outside.path() + "/memo.txt") == "secret";
    }

    testing_support::TempDeviceRoot root;
    testing_support::TempFolder outside;
};

TEST_F(SwappedFolder, APathResolvedBeforeTheSwapLeadsNowhereAfterIt) {
    platform::HostTarget resolved = platform::confinedHostPath(u"\\Inside\\memo.txt");
    ASSERT_EQ(resolved.error, static_cast<DWORD>(ERROR_SUCCESS));
    int before = platform::openResolved(resolved.path, O_RDONLY | O_CLOEXEC);
    EXPECT_GE(before, 0) << "a path without links opens";
    if (before >= 0) close(before);
    swap();
    errno = 0;
    EXPECT_EQ(platform::openResolved(resolved.path, O_RDONLY | O_CLOEXEC), -1);
    EXPECT_EQ(errno, ELOOP);
    platform::ResolvedEntry entry(resolved.path);
    EXPECT_EQ(entry.folder(), -1);
    EXPECT_EQ(errno, ELOOP);
    EXPECT_TRUE(outsideIsWhole());
}

// The operations resolve a path and then use it; a swap back and forth in between never lets
// one reach the folder outside, not even to learn what is there.
TEST_F(SwappedFolder, NoOperationReachesOutsideWhileTheFolderIsSwapped) {
    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        while (!stop) {
            rename(inside().c_str(), saved().c_str());
            symlink(outside.path().c_str(), inside().c_str());
            unlink(inside().c_str());
            rename(saved().c_str(), inside().c_str());
        }
    });
    const std::string bytes = "inside";
    bool readOutside = false;
    for (int i = 0; i < 3000 && outsideIsWhole() && !readOutside; ++i) {
        DWORD attributes = GetFileAttributesW(u"\\Inside\\probe");
        WIN32_FIND_DATAW data;
        HANDLE probe = FindFirstFileW(u"\\Inside\\probe", &data);
        if (probe != INVALID_HANDLE_VALUE) {
            FindClose(probe);
            readOutside = data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
        }
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            readOutside = true;
        DeviceReplaceFile(u"\\Inside\\memo.txt", bytes.data(), static_cast<DWORD>(bytes.size()));
        if (DeviceStream* stream = _wfopen(u"\\Inside\\memo.txt", u"r")) {
            WCHAR line[16] = {};
            readOutside = fgetws(line, 16, stream) && std::u16string(line) == u"secret";
            fclose(stream);
        }
        DeleteFileW(u"\\Inside\\memo.txt");
    }
    stop = true;
    swapper.join();
    EXPECT_TRUE(outsideIsWhole());
    EXPECT_FALSE(readOutside);
}

}  // namespace
