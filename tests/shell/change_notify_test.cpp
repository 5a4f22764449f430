// The watch of a device folder: changes made by another program arrive as WM_FILECHANGEINFO,
// coalesced; the program's own operations do not.
#include "platform/shell/change_notify.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/api/platform.h"
#include "platform/base/text.h"
#include "platform/system/device_root.h"
#include "tests/support/platform_test.h"
#include "tests/support/watch_limit.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Registers a watch on a folder of a temporary device root, changes files there with host calls as
// another program would, and compares the notifications that arrive. SetUp makes the folder and
// the window that receives them; changes then repeats collect, which serves the watch, empties the
// message queue and turns each notification into a Seen. Waiting is in real time, on a steady
// clock. Tests that prepare files first call changes once to use up what the preparation caused.
struct Seen {
    LONG event;
    std::string path;
    std::string newPath;
    bool operator==(const Seen& o) const {
        return event == o.event && path == o.path && newPath == o.newPath;
    }
};

// Lets a failed comparison print the events and paths instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << "{" << s.event << " " << s.path << " " << s.newPath << "}";
}

class ChangeNotifyTest : public testing_support::PlatformTest {
  protected:
    platform::SessionOptions sessionOptions() const override {
        auto o = PlatformTest::sessionOptions();
        o.deviceRoot = root;
        return o;
    }
    void SetUp() override {
        PlatformTest::SetUp();
        // The folder has to exist before it is registered, since a missing one is refused.
        fs::create_directories(root + "/Docs/old");
        window = makeParentWindow();
        watchFolder(u"\\Docs");
    }
    void TearDown() override {
        // The session ends before its folders are removed. The second folder exists only in tests
        // that made one, and an empty path marks that there is none.
        PlatformTest::TearDown();
        fs::remove_all(root);
        if (!outside.empty()) fs::remove_all(outside);
    }
    void watchFolder(const char16_t* folder) {
        // A copy, because the entry takes a pointer to characters that are not const.
        std::u16string path = folder;
        // TRUE asks for the subfolders too, which is why changes below \Docs\old are reported.
        SHCHANGENOTIFYENTRY entry{SHCNE_ALLEVENTS, path.data(), TRUE};
        ASSERT_TRUE(SHChangeNotifyRegister(window, &entry));
    }
    std::string host(const std::string& relative) const { return root + "/" + relative; }
    static void write(const std::string& path, const std::string& text) {
        // The stream is a temporary, so the file is written and closed when this statement ends.
        std::ofstream(path, std::ios::binary) << text;
    }

    // Serves the watch until `count` changes arrived, or two seconds passed; then a little
    // longer, so that a change too many would show.
    std::vector<Seen> changes(size_t count) {
        std::vector<Seen> seen;
        // Where no change is to come, a call takes the full two seconds and then the 200 ms after
        // them.
        auto end = Clock::now() + std::chrono::seconds(2);
        while (Clock::now() < end && seen.size() < count) collect(seen, 20);
        auto settle = Clock::now() + std::chrono::milliseconds(200);
        while (Clock::now() < settle) collect(seen, 20);
        return seen;
    }
    void collect(std::vector<Seen>& seen, int ms) {
        // Serving comes before the sleep, so a change made just now may be picked up only by a
        // later round; the callers therefore loop.
        platform::serveChangeNotify();
        usleep(static_cast<useconds_t>(ms) * 1000);
        MSG msg{};
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message != WM_FILECHANGEINFO) {
                // Messages of other kinds still go to their windows, as in a program's own loop.
                DispatchMessageW(&msg);
                continue;
            }
            EXPECT_EQ(msg.hwnd, window);
            auto* n = reinterpret_cast<FILECHANGENOTIFY*>(msg.lParam);
            auto text = [](DWORD_PTR item) {
                // The second item is null for changes with a single path and becomes an empty
                // string.
                return item ? platform::toUtf8(reinterpret_cast<const WCHAR*>(item)) : "";
            };
            seen.push_back({n->fci.wEventId, text(n->fci.dwItem1), text(n->fci.dwItem2)});
            // The receiver owns the notification and frees it, after both paths have been copied
            // out.
            SHChangeNotifyFree(n);
        }
    }

    // Initialised with the object, so the path is there before SetUp asks for the session options.
    std::string root = testing_support::makeTempDir();
    std::string outside;
    HWND window = nullptr;
};

TEST_F(ChangeNotifyTest, EachChangeByAnotherProgramArrivesWithItsDevicePaths) {
    // The cases build on each other and must stay in this order: the file made first is renamed,
    // then moved, and the folder made later is filled, renamed and emptied. The ones inside that
    // folder show that a new folder is watched at once and that a renamed one reports under its
    // new name.
    struct Case {
        const char* what;
        void (*change)(const std::string& docs);
        std::vector<Seen> expected;
    };
    const Case cases[] = {
        {"create",
         [](const std::string& d) { write(d + "/new.txt", "x"); },
         {{SHCNE_CREATE, "\\Docs\\new.txt", ""}}},
        {"change",
         [](const std::string& d) { write(d + "/old/a.txt", "changed"); },
         {{SHCNE_UPDATEITEM, "\\Docs\\old\\a.txt", ""}}},
        {"delete",
         [](const std::string& d) { fs::remove(d + "/old/a.txt"); },
         {{SHCNE_DELETE, "\\Docs\\old\\a.txt", ""}}},
        {"rename",
         [](const std::string& d) { fs::rename(d + "/new.txt", d + "/renamed.txt"); },
         {{SHCNE_RENAMEITEM, "\\Docs\\new.txt", "\\Docs\\renamed.txt"}}},
        {"move into a subfolder",
         [](const std::string& d) { fs::rename(d + "/renamed.txt", d + "/old/moved.txt"); },
         {{SHCNE_RENAMEITEM, "\\Docs\\renamed.txt", "\\Docs\\old\\moved.txt"}}},
        {"folder",
         [](const std::string& d) { fs::create_directory(d + "/made"); },
         {{SHCNE_MKDIR, "\\Docs\\made", ""}}},
        {"a file in the new folder",
         [](const std::string& d) { write(d + "/made/in.txt", ""); },
         {{SHCNE_CREATE, "\\Docs\\made\\in.txt", ""}}},
        {"folder renamed",
         [](const std::string& d) { fs::rename(d + "/made", d + "/named"); },
         {{SHCNE_RENAMEFOLDER, "\\Docs\\made", "\\Docs\\named"}}},
        {"a file in the renamed folder",
         [](const std::string& d) { fs::remove(d + "/named/in.txt"); },
         {{SHCNE_DELETE, "\\Docs\\named\\in.txt", ""}}},
    };
    write(host("Docs/old/a.txt"), "a");
    // Uses up the creation of a.txt, so that the second case sees a change to a known file and not
    // a new one.
    changes(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(host("Docs"));
        // Whole lists are compared, so a surplus event, such as an update after a create, fails as
        // well.
        EXPECT_EQ(changes(c.expected.size()), c.expected);
    }
}

TEST_F(ChangeNotifyTest, AMoveOutOfTheWatchIsADeleteAndAMoveInACreate) {
    outside = testing_support::makeTempDir();
    write(host("Docs/leaving.txt"), "x");
    write(outside + "/coming.txt", "y");
    changes(1);
    // A rename works only within one file system, so both temporary folders have to lie on the
    // same one.
    fs::rename(host("Docs/leaving.txt"), outside + "/left.txt");
    fs::rename(outside + "/coming.txt", host("Docs/came.txt"));
    // The two arrive with the create first, although the move out was made first.
    EXPECT_EQ(changes(2), (std::vector<Seen>{{SHCNE_CREATE, "\\Docs\\came.txt", ""},
                                             {SHCNE_DELETE, "\\Docs\\leaving.txt", ""}}));
}

TEST_F(ChangeNotifyTest, ABurstOfWritesIsOneChangeAndAFileMadeAndGoneIsNone) {
    for (int i = 0; i < 20; ++i) write(host("Docs/busy.txt"), std::to_string(i));
    write(host("Docs/gone.txt"), "x");
    fs::remove(host("Docs/gone.txt"));
    // Twenty writes to a new file leave just its create, with no updates after it, and the file
    // made and removed before the watch was served leaves nothing.
    EXPECT_EQ(changes(1), (std::vector<Seen>{{SHCNE_CREATE, "\\Docs\\busy.txt", ""}}));
}

TEST_F(ChangeNotifyTest, TheProgramsOwnOperationsAreNotOutsideChanges) {
    const char data[] = "saved";
    ASSERT_TRUE(DeviceReplaceFile(u"\\Docs\\mine.txt", data, 5));
    // The second save replaces an existing file, with 4 of the 5 bytes, so both making and
    // replacing are covered.
    ASSERT_TRUE(DeviceReplaceFile(u"\\Docs\\mine.txt", data, 4));
    ASSERT_TRUE(CreateDirectoryW(u"\\Docs\\folder", nullptr));
    ASSERT_TRUE(MoveFileW(u"\\Docs\\mine.txt", u"\\Docs\\folder\\moved.txt"));
    ASSERT_TRUE(DeleteFileW(u"\\Docs\\folder\\moved.txt"));
    ASSERT_TRUE(RemoveDirectoryW(u"\\Docs\\folder"));
    // One outside change after them shows that the watch was listening all along.
    write(host("Docs/theirs.txt"), "x");
    EXPECT_EQ(changes(1), (std::vector<Seen>{{SHCNE_CREATE, "\\Docs\\theirs.txt", ""}}));
}

TEST_F(ChangeNotifyTest, ABoundNotesFolderReportsAtTheMemoRootsDevicePath) {
    outside = testing_support::makeTempDir();
    // The bound folder lies outside the device root, yet its changes have to carry the device path
    // and not the host's.
    platform::bindHostFolder(u"\\My Documents", fs::canonical(outside).string());
    watchFolder(u"\\My Documents");
    write(outside + "/synced.txt", "from the phone");
    EXPECT_EQ(changes(1), (std::vector<Seen>{{SHCNE_CREATE, "\\My Documents\\synced.txt", ""}}));
}

TEST_F(ChangeNotifyTest, NamesTheDeviceCannotExpressAndLinksOutAreNotFollowed) {
    outside = testing_support::makeTempDir();
    fs::create_directory_symlink(outside, host("Docs/out"));
    // Takes up whatever the making of the link itself reports, before the part that must stay
    // silent.
    changes(1);
    // Windows paths allow no colon within a file name, so this file has no device name to report.
    write(host("Docs/a:b.txt"), "x");
    write(outside + "/beyond.txt", "x");
    EXPECT_EQ(changes(1), std::vector<Seen>{});
}

TEST_F(ChangeNotifyTest, AFolderThatCannotBeWatchedIsRefusedAndDeregisteringStops) {
    std::u16string missing = u"\\Nowhere";
    SHCHANGENOTIFYENTRY entry{SHCNE_ALLEVENTS, missing.data(), TRUE};
    EXPECT_FALSE(SHChangeNotifyRegister(window, &entry));
    ASSERT_TRUE(SHChangeNotifyDeregister(window));
    // With the only registration gone there is no descriptor left to wait on.
    EXPECT_EQ(platform::changeNotifyFd(), -1);
    write(host("Docs/unseen.txt"), "x");
    EXPECT_EQ(changes(1), std::vector<Seen>{});
}

TEST_F(ChangeNotifyTest, TheWatchLimitIsSaidOnceAndTheWatchGoesOn) {
    for (int i = 0; i < 5; ++i) fs::create_directories(host("Docs/f" + std::to_string(i)));
    // The lowered limit is set in a child process, so the other tests keep theirs.
    pid_t child = fork();
    if (child == 0) {
        // Code 2 tells the parent that the limit could not be lowered, which becomes a skip and
        // not a failure.
        if (!testing_support::limitWatchesInNewNamespace(3)) _exit(2);
        // Registers again under the limit of 3, while \Docs, old and f0 to f4 already make seven
        // folders.
        watchFolder(u"\\Docs");
        fs::create_directory(host("Docs/more"));  // one watch more that cannot be had
        write(host("Docs/seen.txt"), "x");
        // The limit is reported a single time although the folder made afterwards runs into it
        // again, and changes directly in \Docs still arrive.
        std::vector<Seen> seen = changes(3);
        bool limitOnce = seen.size() == 3 && seen[0] == Seen{SHCNE_WATCHLIMIT, "\\Docs", ""} &&
                         seen[1] == Seen{SHCNE_MKDIR, "\\Docs\\more", ""} &&
                         seen[2] == Seen{SHCNE_CREATE, "\\Docs\\seen.txt", ""};
        if (!limitOnce) {
            // Test failures recorded in the child never reach the parent's results, so the details
            // go to stderr.
            for (const Seen& s : seen) std::fprintf(stderr, "%d %s\n", s.event, s.path.c_str());
        }
        // Leaves without TearDown or other cleanup, which would remove the folders that the parent
        // still uses.
        _exit(limitOnce ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "no user namespace to lower the limit in";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
