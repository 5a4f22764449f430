// FindWindowW and SetForegroundWindow reach the windows of another process on the same root.
#include "platform/core/instances.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/api/platform.h"
#include "tests/support/platform_test.h"

namespace {

using Clock = std::chrono::steady_clock;

// Starts a session that serves its windows to other processes on the same device root. A forked
// child inherits a copy of root, so it names the same folder unless a test gives it another.
class InstancesTest : public testing_support::PlatformTest {
  protected:
    platform::SessionOptions sessionOptions() const override {
        auto o = PlatformTest::sessionOptions();
        o.deviceRoot = root;
        o.serveInstances = true;
        return o;
    }
    static HWND topLevel(const char16_t* cls, const char16_t* title) {
        WNDCLASSW wc{};
        // Registers a class the first time it is asked for, so several windows can share one.
        if (!GetClassInfoW(nullptr, cls, &wc)) {
            wc.lpfnWndProc = DefWindowProcW;
            wc.lpszClassName = cls;
            RegisterClassW(&wc);
        }
        return CreateWindowExW(0, cls, title, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        PlatformTest::TearDown();
        std::filesystem::remove_all(root);
    }
    // Made with the object, before SetUp() asks for the session options.
    std::string root = testing_support::makeTempDir();
};

// The child serves its windows until the parent brings the first one to the front.
[[noreturn]] void serveUntilForeground(HWND wanted) {
    // The limit ends the child even if the parent never finds it, so the parent's waitpid() cannot
    // wait forever.
    auto end = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < end) {
        platform::serveInstances(20);
        if (GetForegroundWindow() == wanted) break;
    }
    bool raised = GetForegroundWindow() == wanted;
    platform::stopInstanceServer();
    // The child is a copy of the test program: _exit() leaves without running the rest of the
    // tests or the clean-up that belongs to the parent. The exit status carries the result back.
    _exit(raised ? 0 : 1);
}

TEST_F(InstancesTest, ASecondProcessFindsTheFirstAndBringsItToTheFront) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child opens a session of its own over the inherited one, and so serves under its own
        // process id.
        startSession(sessionOptions());
        HWND wanted = topLevel(u"BRENQUIL", u"Brenquil");
        // A window made later comes to the front, so the first has to be raised by the parent's
        // request.
        topLevel(u"Other", u"Other");
        serveUntilForeground(wanted);
    }
    HWND found = nullptr;
    auto end = Clock::now() + std::chrono::seconds(5);
    // The child needs an unknown time to start serving, so the parent asks again every 20
    // milliseconds for up to 5 seconds.
    while (!found && Clock::now() < end) {
        found = FindWindowW(u"BRENQUIL", u"Brenquil");
        if (!found) usleep(20000);
    }
    ASSERT_NE(found, nullptr);
    // The class fits but the title does not, and both have to.
    EXPECT_EQ(FindWindowW(u"BRENQUIL", u"Brenquil-memo.txt"), nullptr);
    // Windows Mobile programs set the handle's low bit when they activate an earlier instance; the
    // call must still reach the right window.
    EXPECT_TRUE(SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<UINT_PTR>(found) | 1)));
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(InstancesTest, ProcessesOnAnotherRootAreNotSeen) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto o = sessionOptions();
        testing_support::TempFolder otherRoot;
        o.deviceRoot = otherRoot.path();
        startSession(o);
        topLevel(u"BRENQUIL", u"Brenquil");
        auto end = Clock::now() + std::chrono::milliseconds(600);
        while (Clock::now() < end) platform::serveInstances(20);
        platform::stopInstanceServer();
        // _exit() runs no destructors, so the folder is removed by hand.
        std::filesystem::remove_all(otherRoot.path());
        _exit(0);
    }
    // The child serves for 600 milliseconds and the parent looks after about 200, so that the
    // other instance is meant to be up and is passed over for its root, not for being absent.
    usleep(200000);
    EXPECT_EQ(FindWindowW(u"BRENQUIL", u"Brenquil"), nullptr);
    int status = 0;
    waitpid(child, &status, 0);
}

// Sockets in this user's folder that look like instances of this root but are not: one that
// nobody serves, one that never answers, one that answers anything.
class StrangeSockets : public InstancesTest {
  protected:
    void SetUp() override {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        // Copied, because setenv() may make the pointer from getenv() invalid.
        if (runtime) savedRuntime = runtime;
        hadRuntime = runtime != nullptr;
        chmod(folder.c_str(), 0700);
        // Has to come before the base SetUp(), which starts the server that puts its socket in
        // this folder.
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        InstancesTest::SetUp();
        // The prefix is learned from the socket this process serves: with process id 1234, a name
        // "abc-1234" loses its last five characters but gets the dash back, giving "abc-".
        // listenAs() adds another id to it.
        std::string own = "-" + std::to_string(getpid());
        for (const auto& e : std::filesystem::directory_iterator(folder)) {
            std::string name = e.path().filename();
            if (name.size() > own.size() && name.ends_with(own))
                prefix = name.substr(0, name.size() - own.size() + 1);
        }
        ASSERT_FALSE(prefix.empty()) << "the instance serves a socket in the runtime folder";
    }
    void TearDown() override {
        // The session ends while the variable still names the folder it used.
        InstancesTest::TearDown();
        if (hadRuntime) setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
        if (!hadRuntime) unsetenv("XDG_RUNTIME_DIR");
    }
    // A listening socket named as the instance with that id would be.
    int listenAs(int pid) {
        std::string path = folder + "/" + prefix + std::to_string(pid);
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
        EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        EXPECT_EQ(listen(fd, 1), 0);
        return fd;
    }

    // Must be declared before folder, which refers to its path, since members are initialised in
    // order of declaration.
    testing_support::TempFolder runtime;
    const std::string& folder = runtime.path();
    std::string prefix;
    std::string savedRuntime;
    bool hadRuntime = false;
};

TEST_F(StrangeSockets, ASocketNobodyServesIsRemoved) {
    // Closing a Unix socket leaves its file behind, so this makes a name to which no connection
    // can be made.
    close(listenAs(4000001));
    std::string stale = folder + "/" + prefix + "4000001";
    ASSERT_TRUE(std::filesystem::exists(stale));
    EXPECT_EQ(FindWindowW(u"BRENQUIL", nullptr), nullptr);
    EXPECT_FALSE(std::filesystem::exists(stale));
}

TEST_F(StrangeSockets, ASocketThatNeverAnswersIsNotAnInstance) {
    // The system accepts connections into the listen queue by itself, so a caller gets through and
    // then hears nothing. FindWindowW() has to give up on its own for the test to end.
    int silent = listenAs(4000002);
    EXPECT_EQ(FindWindowW(u"BRENQUIL", nullptr), nullptr);
    close(silent);
}

TEST_F(StrangeSockets, AnAnswerThatDoesNotNameThisRootIsNotAnInstance) {
    int squatter = listenAs(4000003);
    std::thread answering([squatter] {
        // Serves up to two connections, so a caller that asks a second time gets the same answer.
        for (int i = 0; i < 2; ++i) {
            int peer = accept(squatter, nullptr, nullptr);
            if (peer < 0) return;
            char request[512];
            ssize_t n = read(peer, request, sizeof request);
            (void)n;
            // The reply is sent without its terminating zero.
            const char reply[] = "1\n";
            ssize_t written = write(peer, reply, sizeof reply - 1);
            (void)written;
            close(peer);
        }
    });
    EXPECT_EQ(FindWindowW(u"BRENQUIL", nullptr), nullptr);
    // Wakes the thread if it still waits in accept(), which then fails and ends the loop. Without
    // this join() could wait forever; the thread must be joined before its object goes away.
    shutdown(squatter, SHUT_RDWR);
    close(squatter);
    answering.join();
}

// Without a runtime folder the sockets go in a folder of the user's own under the temporary
// folder; one of that name that another user made, or that others may enter, is not used.
TEST(InstanceFolder, AFolderOfAnotherUserOrOpenToOthersIsNotUsed) {
    testing_support::TempFolder temporary;
    std::string own = temporary.path() + "/brenquil-" + std::to_string(getuid());
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string savedRuntime = runtime ? runtime : "";
    const char* tmpdir = std::getenv("TMPDIR");
    std::string savedTmpdir = tmpdir ? tmpdir : "";
    // With this unset and TMPDIR set to the test's own folder, the server has to choose the path
    // in own.
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", temporary.path().c_str(), 1);
    struct Case {
        const char* what;
        uid_t owner;
        mode_t mode;
        bool used;
    };
    const Case cases[] = {
        {"another user's", 65534, 0700, false},
        {"open to others", getuid(), 0777, false},
        {"the user's own", getuid(), 0700, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears away the folder of the case before, as mkdir() fails on one that exists.
        std::filesystem::remove_all(own);
        ASSERT_EQ(mkdir(own.c_str(), c.mode), 0);
        // mkdir() takes the umask off the mode, so 0777 may become 0755; chmod() sets it exactly.
        ASSERT_EQ(chmod(own.c_str(), c.mode), 0);
        // Giving a folder to another user needs the rights of root.
        ASSERT_EQ(chown(own.c_str(), c.owner, getgid()), 0);
        platform::startInstanceServer(temporary.path());
        // The descriptor and the folder must agree: a server that runs has put something in the
        // folder, and one that refused it has left it empty. Both are looked at before the server
        // stops.
        EXPECT_EQ(platform::instanceServerFd() >= 0, c.used);
        EXPECT_EQ(std::filesystem::is_empty(own), !c.used);
        platform::stopInstanceServer();
    }
    // A runtime variable that was not set at the start is unset already; TMPDIR was set above, so
    // it may have to be removed again.
    if (runtime) setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
    if (tmpdir) setenv("TMPDIR", savedTmpdir.c_str(), 1);
    if (!tmpdir) unsetenv("TMPDIR");
}

}  // namespace
