// Point arithmetic at the ends of the coordinate range: it stops there instead of overflowing.
#include <gtest/gtest.h>

#include <limits>

#include "platform/api/platform.h"
#include "platform/core/input.h"
#include "tests/support/platform_test.h"

namespace {

// Checks that converting points between screen and client coordinates, and sending stylus input at
// extreme points, stops at the limits of LONG. The fixture puts one window at 10,30, and that
// origin is the offset behind the expected values in the conversion table.
constexpr LONG kLeast = std::numeric_limits<LONG>::min();
constexpr LONG kMost = std::numeric_limits<LONG>::max();

class PointsTest : public testing_support::PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"Plain";
        RegisterClassW(&wc);
        window = CreateWindowExW(0, u"Plain", u"", WS_VISIBLE, 10, 30, 100, 100, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(window, nullptr);
    }
    HWND window = nullptr;
};

TEST_F(PointsTest, ConversionsStopAtTheEndsOfTheRange) {
    struct Case {
        POINT in;
        POINT toClient;
        POINT toScreen;
    };
    // Going to client coordinates subtracts 10,30 and going to the screen adds it. For the first
    // row, kLeast + 5 - 10 stops at kLeast and kMost - 5 - 30 is kMost - 35; the other way gives
    // kLeast + 15 and stops at kMost. The last row is the ordinary case.
    const Case cases[] = {
        {{kLeast + 5, kMost - 5}, {kLeast, kMost - 35}, {kLeast + 15, kMost}},
        {{kMost, kLeast}, {kMost - 10, kLeast}, {kMost, kLeast + 30}},
        {{50, 60}, {40, 30}, {60, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.in.x) + " " + std::to_string(c.in.y));
        POINT p = c.in;
        ASSERT_TRUE(ScreenToClient(window, &p));
        EXPECT_EQ(p.x, c.toClient.x);
        EXPECT_EQ(p.y, c.toClient.y);
        p = c.in;
        ASSERT_TRUE(ClientToScreen(window, &p));
        EXPECT_EQ(p.x, c.toScreen.x);
        EXPECT_EQ(p.y, c.toScreen.y);
        p = c.in;
        // A null source window stands for the screen, so this must agree with ScreenToClient.
        MapWindowPoints(nullptr, window, &p, 1);
        EXPECT_EQ(p.x, c.toClient.x);
        EXPECT_EQ(p.y, c.toClient.y);
    }
}

TEST_F(PointsTest, AStylusFarOffTheScreenReachesTheCaptureWithoutOverflow) {
    // Without the capture these points would lie over no window, and the conversion to client
    // coordinates would not be reached.
    SetCapture(window);
    for (POINT p : {POINT{kLeast, kLeast}, POINT{kMost, kMost}, POINT{kLeast + 1, kMost - 1}}) {
        platform::injectStylus(platform::StylusAction::Down, p);
        platform::injectStylus(platform::StylusAction::Move, p);
        platform::injectStylus(platform::StylusAction::Up, p);
        pump();
    }
    EXPECT_EQ(GetCapture(), window);
}

}  // namespace
