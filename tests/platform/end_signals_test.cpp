// SIGTERM, SIGHUP and SIGINT reach the program as messages: every top-level window hears that the
// session ends, then the loop ends with 128 plus the signal's number.
#include "platform/core/end_signals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <vector>

#include "platform/api/platform.h"
#include "platform/core/message_queue.h"
#include "tests/support/platform_test.h"

namespace {

// Raises three signals in the test process itself and checks what the message queue then hands
// out. The fixture turns the signal watch on around each test and creates two windows whose
// recordProc notes in told that the session-end message reached them. Both have been told by the
// time takeMessage returns the quit message.
std::vector<HWND> told;

LRESULT CALLBACK recordProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_ENDSESSION && wp == TRUE && lp == ENDSESSION_CLOSEAPP) told.push_back(hwnd);
    return DefWindowProcW(hwnd, msg, wp, lp);
}

class EndSignalsTest : public testing_support::PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        told.clear();
        // The watch must be on before a test raises anything, because the default action of these
        // signals ends the process and the test run with it.
        platform::watchEndSignals();
        WNDCLASSW wc{};
        wc.lpfnWndProc = recordProc;
        wc.lpszClassName = u"Ends";
        RegisterClassW(&wc);
        for (HWND& w : windows)
            w = CreateWindowExW(0, u"Ends", u"", WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
    }
    void TearDown() override {
        platform::stopWatchingEndSignals();
        PlatformTest::TearDown();
    }
    HWND windows[2] = {};
};

TEST_F(EndSignalsTest, EachSignalEndsTheLoopAfterEveryWindowIsTold) {
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        told.clear();
        EXPECT_FALSE(platform::endSignalArrived());
        ASSERT_EQ(raise(signal), 0);
        EXPECT_TRUE(platform::endSignalArrived());
        MSG msg{};
        ASSERT_TRUE(platform::takeMessage(msg));
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
        // SIGTERM is 15, so its exit code is 143; SIGHUP gives 129 and SIGINT 130.
        EXPECT_EQ(msg.wParam, static_cast<WPARAM>(128 + signal));
        EXPECT_EQ(told.size(), 2u);
        for (HWND w : windows) EXPECT_NE(std::find(told.begin(), told.end(), w), told.end());
        // The next pass expects no signal pending, so nothing of this one may stay behind.
        platform::resetQueue();
    }
}

}  // namespace
