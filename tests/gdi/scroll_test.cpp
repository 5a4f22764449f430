// Window scroll bars: their values, the stylus on them, and ScrollWindowEx.
#include <gtest/gtest.h>

#include <vector>

#include "platform/api/platform.h"
#include "platform/core/input.h"
#include "platform/core/window_manager.h"
#include "tests/support/platform_test.h"

namespace {

using testing_support::PlatformTest;

// Puts a popup window with a vertical scroll bar on the screen, sets its range, injects stylus
// actions and compares the messages the window procedure received with the expected ones. The
// procedure appends to two vectors at file level, which the fixture empties before each test. Each
// stylus step pumps the message queue, so the vectors are up to date when a test reads them. The
// last tests scroll pixels directly and destroy the window in the middle of a drag.
struct ScrollCall {
    int code;
    int pos;
    bool operator==(const ScrollCall&) const = default;
};
std::vector<ScrollCall> scrollCalls;
std::vector<UINT> mouseMessages;

// The low word of a WM_VSCROLL is the request and the high word the position; the cast to SHORT
// keeps a sign. Requests are only recorded and passed on, never answered with SetScrollInfo, so
// the bar's position stays where the test put it.
LRESULT CALLBACK recordingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_VSCROLL) scrollCalls.push_back({LOWORD(wp), static_cast<SHORT>(HIWORD(wp))});
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP) mouseMessages.push_back(msg);
    return DefWindowProcW(hwnd, msg, wp, lp);
}

class ScrollTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // The vectors outlive a fixture, so what an earlier test recorded has to go before this
        // window gets its first message.
        scrollCalls.clear();
        mouseMessages.clear();
        WNDCLASSW wc{};
        wc.lpfnWndProc = recordingProc;
        wc.lpszClassName = u"ScrollProbe";
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        RegisterClassW(&wc);
        // Without a caption or border, heights inside the window run from 0 to 199, which the taps
        // below count on. The window's top is at screen row 40.
        hwnd = CreateWindowExW(0, u"ScrollProbe", u"", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 0, 40,
                               200, 200, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr);
        pump();
    }
    void setRange(int min, int max, int pos, UINT page = 0) {
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_POS | SIF_PAGE, min, max, page, pos, 0};
        SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
    }
    SCROLLINFO info() {
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(hwnd, SB_VERT, &si);
        return si;
    }
    // Screen point on the bar at a height inside the window.
    POINT onBar(int y) {
        RECT r;
        GetWindowRect(hwnd, &r);
        // Half the bar's width in from the right edge is the middle of the bar, whatever its width
        // at the session's dpi.
        return POINT{r.right - GetSystemMetrics(SM_CXVSCROLL) / 2, r.top + y};
    }
    void stylus(platform::StylusAction a, POINT p) {
        platform::injectStylus(a, p);
        pump();
    }
    void tapBar(int y) {
        stylus(platform::StylusAction::Down, onBar(y));
        stylus(platform::StylusAction::Up, onBar(y));
    }
    HWND hwnd = nullptr;
};

TEST_F(ScrollTest, SetScrollInfoKeepsThePositionInRange) {
    setRange(0, 100, 40);
    EXPECT_EQ(info().nPos, 40);
    EXPECT_EQ(info().nMax, 100);
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 500, 0};
    // SetScrollInfo returns the position after clamping, so 500 gives 100 and, below, -5 gives 0.
    EXPECT_EQ(SetScrollInfo(hwnd, SB_VERT, &si, TRUE), 100);
    si.nPos = -5;
    EXPECT_EQ(SetScrollInfo(hwnd, SB_VERT, &si, TRUE), 0);
    // With a page the highest position is max - page + 1, here 100 - 21 + 1 = 80.
    setRange(0, 100, 100, 21);
    EXPECT_EQ(info().nPos, 80);  // the page's last line shows the maximum
    // Only the range changes and the page of 21 stays. It is larger than the 11 values from 0 to
    // 10, so 0 is the one position left.
    si = SCROLLINFO{sizeof(SCROLLINFO), SIF_RANGE, 0, 10, 0, 0, 0};
    SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
    EXPECT_EQ(info().nPos, 0);
}

TEST_F(ScrollTest, DumpShowsTheRangeAndPosition) {
    setRange(0, 250, 30);
    std::string out = runScript("dump\n");
    EXPECT_NE(out.find("\"class\":\"ScrollProbe\""), std::string::npos);
    EXPECT_NE(out.find("\"vscroll\":[0,250,30]"), std::string::npos) << out;
}

TEST_F(ScrollTest, TapsOnTheBarSendScrollRequestsNotMouseMessages) {
    // Position 500 of 1000 holds the thumb in the middle, which leaves track to tap on both sides
    // of it. The arrows are as high as the bar is wide, so the track starts at that height.
    setRange(0, 1000, 500);
    int width = GetSystemMetrics(SM_CXVSCROLL);
    tapBar(2);                // the up arrow
    tapBar(200 - 2);          // the down arrow
    tapBar(width + 5);        // the track above the thumb
    tapBar(200 - width - 5);  // the track below it
    // Every tap gives two calls, the request on the way down or up and then SB_ENDSCROLL.
    std::vector<ScrollCall> expected{{SB_LINEUP, 0},    {SB_ENDSCROLL, 0}, {SB_LINEDOWN, 0},
                                     {SB_ENDSCROLL, 0}, {SB_PAGEUP, 0},    {SB_ENDSCROLL, 0},
                                     {SB_PAGEDOWN, 0},  {SB_ENDSCROLL, 0}};
    EXPECT_EQ(scrollCalls, expected);
    EXPECT_TRUE(mouseMessages.empty());
}

TEST_F(ScrollTest, DraggingTheThumbTracksThenSetsThePosition) {
    setRange(0, 100, 0);
    int width = GetSystemMetrics(SM_CXVSCROLL);
    POINT grab = onBar(width + 2);  // just inside the thumb at the top of the track
    stylus(platform::StylusAction::Down, grab);
    // Pressing the thumb only starts the drag; the first request comes with a movement.
    EXPECT_TRUE(scrollCalls.empty());
    // 500 pixels is far beyond the window's end, so the tracked position stops at the maximum of
    // 100.
    stylus(platform::StylusAction::Move, POINT{grab.x, grab.y + 500});
    ASSERT_EQ(scrollCalls.size(), 1u);
    EXPECT_EQ(scrollCalls[0], (ScrollCall{SB_THUMBTRACK, 100}));
    EXPECT_EQ(info().nTrackPos, 100);
    // The thumb can travel the window's height less two arrows and its own height, each one bar
    // width. Half of that travel is about position 50, and the tolerance of 2 covers whole pixels.
    stylus(platform::StylusAction::Move, POINT{grab.x, grab.y + (200 - 3 * width) / 2});
    ASSERT_EQ(scrollCalls.size(), 2u);
    EXPECT_EQ(scrollCalls[1].code, SB_THUMBTRACK);
    EXPECT_NEAR(scrollCalls[1].pos, 50, 2);
    stylus(platform::StylusAction::Up, POINT{grab.x, grab.y + (200 - 3 * width) / 2});
    ASSERT_EQ(scrollCalls.size(), 4u);
    // Letting go repeats the last tracked position as the final one, then ends the scrolling.
    EXPECT_EQ(scrollCalls[2], (ScrollCall{SB_THUMBPOSITION, scrollCalls[1].pos}));
    EXPECT_EQ(scrollCalls[3], (ScrollCall{SB_ENDSCROLL, 0}));
    EXPECT_EQ(info().nPos, 0);  // the window sets the position itself
}

TEST_F(ScrollTest, TheClientAreaStillGetsTheStylus) {
    RECT r;
    GetWindowRect(hwnd, &r);
    stylus(platform::StylusAction::Down, POINT{r.left + 20, r.top + 20});
    stylus(platform::StylusAction::Up, POINT{r.left + 20, r.top + 20});
    EXPECT_EQ(mouseMessages, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_TRUE(scrollCalls.empty());
}

TEST_F(ScrollTest, ScrollWindowExMovesPixelsAndInvalidatesTheStrip) {
    HDC hdc = GetDC(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT band{0, 50, 20, 60};
    FillRect(hdc, &band, red);
    DeleteObject(red);
    // Empties the update region, so that what GetUpdateRect reports later comes from the scrolling
    // alone.
    ValidateRect(hwnd, nullptr);
    RECT strip{};
    int kind =
        ScrollWindowEx(hwnd, 0, -30, nullptr, nullptr, nullptr, &strip, SW_INVALIDATE | SW_ERASE);
    EXPECT_EQ(kind, SIMPLEREGION);
    // The band of rows 50 to 59 moved up by 30 to rows 20 to 29. Row 55 now shows what was at row
    // 85, which is white.
    EXPECT_EQ(GetPixel(hdc, 5, 25), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(hdc, 5, 55), RGB(255, 255, 255));
    EXPECT_EQ(strip.top, client.bottom - 30);
    EXPECT_EQ(strip.bottom, client.bottom);
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
    EXPECT_TRUE(EqualRect(&update, &strip));
    ValidateRect(hwnd, nullptr);
    // Moving down by 40 takes the band from rows 20 to 29 to rows 60 to 69 and uncovers rows 0 to
    // 39 at the top.
    ScrollWindowEx(hwnd, 0, 40, nullptr, nullptr, nullptr, &strip, SW_INVALIDATE);
    EXPECT_EQ(GetPixel(hdc, 5, 65), RGB(255, 0, 0));
    EXPECT_EQ(strip.top, 0);
    EXPECT_EQ(strip.bottom, 40);
    ReleaseDC(hwnd, hdc);
}

TEST_F(ScrollTest, ADestroyedWindowEndsTheTrackingOfItsBar) {
    setRange(0, 100, 0);
    POINT grab = onBar(GetSystemMetrics(SM_CXVSCROLL) + 2);
    stylus(platform::StylusAction::Down, grab);
    // The stylus is still down on the bar here. If the drag outlived its window, the next Up would
    // be taken as its end and not reach the new window.
    DestroyWindow(hwnd);
    // The new window lies in the same place but has no scroll bar, so the point 20, 60 is in its
    // client area.
    HWND other = CreateWindowExW(0, u"ScrollProbe", u"", WS_POPUP | WS_VISIBLE, 0, 40, 200, 200,
                                 nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    stylus(platform::StylusAction::Up, POINT{20, 60});
    stylus(platform::StylusAction::Down, POINT{20, 60});
    stylus(platform::StylusAction::Up, POINT{20, 60});
    EXPECT_EQ(mouseMessages, (std::vector<UINT>{WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_TRUE(scrollCalls.empty());
}

}  // namespace
