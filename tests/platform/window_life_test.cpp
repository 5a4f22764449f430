// What focus, capture and timers do when their window is hidden, disabled or destroyed.
#include <gtest/gtest.h>

#include <vector>

#include "platform/api/platform.h"
#include "tests/support/platform_test.h"

namespace {

struct Seen {
    HWND hwnd;
    UINT msg;
};
std::vector<Seen> seen;

LRESULT CALLBACK recordingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_KEYDOWN || msg == WM_CHAR || msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP ||
        msg == WM_KILLFOCUS || msg == WM_TIMER)
        seen.push_back({hwnd, msg});
    return DefWindowProcW(hwnd, msg, wp, lp);
}

class WindowLifeTest : public testing_support::PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        seen.clear();
        WNDCLASSW wc{};
        wc.lpfnWndProc = recordingProc;
        wc.lpszClassName = u"LifeRecorder";
        ASSERT_NE(RegisterClassW(&wc), 0);
        top = CreateWindowExW(0, u"LifeRecorder", u"Top", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
        kid = CreateWindowExW(0, u"LifeRecorder", u"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top,
                              nullptr, nullptr, nullptr);
        pump();
        seen.clear();
    }
    std::vector<UINT> messagesOf(HWND hwnd) const {
        std::vector<UINT> out;
        for (const Seen& s : seen) {
            if (s.hwnd == hwnd) out.push_back(s.msg);
        }
        return out;
    }
    HWND top = nullptr;
    HWND kid = nullptr;
};

TEST_F(WindowLifeTest, HidingTheFocusWindowTakesTheFocusAndItsKeysAway) {
    SetFocus(kid);
    ShowWindow(kid, SW_HIDE);
    EXPECT_EQ(messagesOf(kid), std::vector<UINT>{WM_KILLFOCUS});
    EXPECT_NE(GetFocus(), kid);
    runScript("key x\n");
    EXPECT_EQ(messagesOf(kid), std::vector<UINT>{WM_KILLFOCUS});
    EXPECT_EQ(messagesOf(top), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR}));
}

TEST_F(WindowLifeTest, HidingAParentTakesTheFocusFromItsChild) {
    HWND other =
        CreateWindowExW(0, u"LifeRecorder", u"Other", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    SetFocus(kid);
    ShowWindow(top, SW_HIDE);
    EXPECT_NE(GetFocus(), kid);
    EXPECT_EQ(GetForegroundWindow(), other);
    seen.clear();
    runScript("key x\n");
    EXPECT_TRUE(messagesOf(kid).empty());
}

TEST_F(WindowLifeTest, HidingTheForegroundWindowBySetWindowPosHandsTheForegroundOn) {
    HWND other =
        CreateWindowExW(0, u"LifeRecorder", u"Other", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(top);
    SetFocus(kid);
    SetWindowPos(top, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(GetForegroundWindow(), other);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WindowLifeTest, DisablingAParentEndsTheCaptureOfItsChild) {
    SetCapture(kid);
    EnableWindow(top, FALSE);
    EXPECT_EQ(GetCapture(), nullptr);
    runScript("tap 10 36\n");
    EXPECT_TRUE(messagesOf(kid).empty());
}

TEST_F(WindowLifeTest, HidingTheCaptureWindowEndsTheCapture) {
    SetCapture(kid);
    ShowWindow(kid, SW_HIDE);
    EXPECT_EQ(GetCapture(), nullptr);
    runScript("tap 10 36\n");
    EXPECT_TRUE(messagesOf(kid).empty());
    EXPECT_EQ(messagesOf(top), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

TEST_F(WindowLifeTest, AThreadTimerSetAgainWithItsIdIsReplaced) {
    static int ticks;
    ticks = 0;
    TIMERPROC proc = [](HWND, UINT, UINT_PTR, DWORD) { ++ticks; };
    UINT_PTR id = SetTimer(nullptr, 0, 30, proc);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(SetTimer(nullptr, id, 50, proc), id);
    runScript("wait 100\n");
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(KillTimer(nullptr, id));
}

}  // namespace
