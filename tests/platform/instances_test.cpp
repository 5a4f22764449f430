// FindWindowW and SetForegroundWindow reach the windows of another process on the same root.
#include "platform/core/instances.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "platform/api/platform.h"
#include "tests/support/platform_test.h"

namespace {

using Clock = std::chrono::steady_clock;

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
        if (!GetClassInfoW(nullptr, cls, &wc)) {
            wc.lpfnWndProc = DefWindowProcW;
            wc.lpszClassName = cls;
            RegisterClassW(&wc);
        }
        return CreateWindowExW(0, cls, title, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    }
    std::string root = testing_support::makeTempDir();
};

// The child serves its windows until the parent brings the first one to the front.
[[noreturn]] void serveUntilForeground(HWND wanted) {
    auto end = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < end) {
        platform::serveInstances(20);
        if (GetForegroundWindow() == wanted) _exit(0);
    }
    _exit(1);
}

TEST_F(InstancesTest, ASecondProcessFindsTheFirstAndBringsItToTheFront) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        startSession(sessionOptions());
        HWND wanted = topLevel(u"BRENQUIL", u"Brenquil");
        topLevel(u"Other", u"Other");
        serveUntilForeground(wanted);
    }
    HWND found = nullptr;
    auto end = Clock::now() + std::chrono::seconds(5);
    while (!found && Clock::now() < end) {
        found = FindWindowW(u"BRENQUIL", u"Brenquil");
        if (!found) usleep(20000);
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(FindWindowW(u"BRENQUIL", u"Brenquil-memo.txt"), nullptr);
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
        o.deviceRoot = testing_support::makeTempDir();
        startSession(o);
        topLevel(u"BRENQUIL", u"Brenquil");
        auto end = Clock::now() + std::chrono::milliseconds(600);
        while (Clock::now() < end) platform::serveInstances(20);
        _exit(0);
    }
    usleep(200000);
    EXPECT_EQ(FindWindowW(u"BRENQUIL", u"Brenquil"), nullptr);
    int status = 0;
    waitpid(child, &status, 0);
}

}  // namespace
