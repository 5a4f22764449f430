// The MemoViewer window on the virtual clock: drags, momentum, the hold, keys and sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/message_queue.h"
#include "platform/core/timers.h"
#include "platform/gdi/device_context.h"
#include "store/memo_store.h"
#include "tests/support/platform_test.h"
#include "tests/support/viewer_harness.h"
#include "wiki/text_style.h"

namespace {

using testing_support::holderRecord;
using testing_support::layoutDump;
using testing_support::PlatformTest;
using testing_support::ViewerHarness;

// Terminates every line, the last one included. The final terminator adds no line of its own: 100
// lines end at 99 * 13 + 12 = 1299.
std::u16string linesOf(int count, std::u16string_view line) {
    std::u16string text;
    for (int i = 0; i < count; ++i) (text += line) += u"\r\n";
    return text;
}

// Each test starts with a 200 by 200 viewer at position 0 with 100 short lines loaded. Input goes
// in as script lines, and results are read back from the window's own scroll bar, so a test sees
// both the movement and its effect on the bar.
class ViewerTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        platform::setFixedCellText(6);
        harness = std::make_unique<ViewerHarness>();
        harness->create(RECT{0, 0, 200, 200});
        // 100 lines of 13 pixels: the range is 1299 + 5 - 200.
        harness->load(linesOf(100, u"line"));
    }
    // The reverse of SetUp: the viewer goes while the fixed cells and the platform are still in
    // place.
    void TearDown() override {
        harness.reset();
        platform::setFixedCellText(0);
        PlatformTest::TearDown();
    }
    HWND viewer() { return harness->viewer.window(); }
    int pos() {
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(viewer(), SB_VERT, &si);
        return si.nPos;
    }
    int max() {
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(viewer(), SB_VERT, &si);
        return si.nMax;
    }
    // A script line with a point in the viewer's client coordinates.
    void stylus(const char* action, int x, int y) {
        // The tests think in client coordinates but the script takes screen ones, so the point is
        // converted for every action. This keeps the numbers valid wherever the window and its
        // border lie.
        POINT p{x, y};
        ClientToScreen(viewer(), &p);
        runScript(std::string(action) + " " + std::to_string(p.x) + " " + std::to_string(p.y) +
                  "\n");
    }
    void wait(int ms) { runScript("wait " + std::to_string(ms) + "\n"); }
    // The position after each of count ticks.
    std::vector<int> ticks(int count) {
        // One wait of 33 ms lets the scroll timer fire once, so each entry is the position after
        // exactly one step of a drag or of coasting.
        std::vector<int> out;
        for (int i = 0; i < count; ++i) {
            wait(33);
            out.push_back(pos());
        }
        return out;
    }
    void key(const char* name) { runScript(std::string("key ") + name + "\n"); }
    std::unique_ptr<ViewerHarness> harness;
};

TEST_F(ViewerTest, TheRangeComesFromTheLayout) {
    EXPECT_EQ(max(), 1104);
    EXPECT_EQ(harness->viewer.contentHeight(), 1104);
    EXPECT_NE(runScript("dump\n").find("\"class\":\"MemoViewer\",\"id\":505"), std::string::npos);
}

// Lifting does not stop the timer at once: it is still due after the release and ends within the
// next two ticks, once there is no momentum left to play out.
TEST_F(ViewerTest, ATapDoesNotScrollAndTheTimerStops) {
    stylus("down", 50, 150);
    stylus("up", 50, 150);
    EXPECT_TRUE(platform::nextTimerDue().has_value());
    EXPECT_EQ(ticks(2), (std::vector<int>{0, 0}));
    EXPECT_FALSE(platform::nextTimerDue().has_value());
}

TEST_F(ViewerTest, ADragFollowsTheStylusTickByTick) {
    stylus("down", 50, 150);
    EXPECT_EQ(ticks(1), std::vector<int>{0});
    // The content moves opposite to the stylus, by its distance from the press: 150 - 140 gives
    // 10, then 150 - 120 gives 30, and going back to 125 gives 25.
    stylus("move", 50, 140);
    EXPECT_EQ(ticks(1), std::vector<int>{10});
    stylus("move", 50, 120);
    EXPECT_EQ(ticks(1), std::vector<int>{30});
    stylus("move", 50, 125);
    EXPECT_EQ(ticks(2), (std::vector<int>{25, 25}));
    stylus("up", 50, 125);
    EXPECT_EQ(ticks(2), (std::vector<int>{25, 25}));  // held still before lifting: no coasting
    EXPECT_FALSE(platform::nextTimerDue().has_value());
}

TEST_F(ViewerTest, AFlickCoastsAndSlowsByTheDecrease) {
    stylus("down", 50, 150);
    wait(33);
    stylus("move", 50, 130);
    EXPECT_EQ(ticks(1), std::vector<int>{20});
    stylus("up", 50, 130);
    // The last tick of the drag moved 20 pixels, and each coasting tick moves 2 fewer than the one
    // before: 18 to 38, 16 to 54, 14 to 68, down to 2 at 110. Then the position rests and the
    // timer ends.
    EXPECT_EQ(ticks(11), (std::vector<int>{38, 54, 68, 80, 90, 98, 104, 108, 110, 110, 110}));
    EXPECT_FALSE(platform::nextTimerDue().has_value());
}

TEST_F(ViewerTest, APressWhileCoastingStopsTheContent) {
    stylus("down", 50, 150);
    wait(33);
    stylus("move", 50, 130);
    wait(33);
    stylus("up", 50, 130);
    EXPECT_EQ(ticks(2), (std::vector<int>{38, 54}));
    // The press lands at another height than the lift, yet the content stays at 54: a new drag
    // measures from its own press point and drops the remaining momentum.
    stylus("down", 50, 100);
    EXPECT_EQ(ticks(2), (std::vector<int>{54, 54}));
}

TEST_F(ViewerTest, TheEndsStopMomentum) {
    stylus("down", 50, 100);
    wait(33);
    stylus("move", 50, 120);  // pulls the content down at the top already
    EXPECT_EQ(ticks(1), std::vector<int>{0});
    stylus("up", 50, 120);
    EXPECT_EQ(ticks(2), (std::vector<int>{0, 0}));
    EXPECT_FALSE(platform::nextTimerDue().has_value());
    // Keys reach the viewer only through the focus. End goes to 1104 and three steps of 10 back
    // leave 1074, close enough for the flick below to run into the end.
    harness->viewer.focus();
    key("End");
    key("Up");
    key("Up");
    key("Up");
    ASSERT_EQ(pos(), 1074);
    stylus("down", 50, 150);
    wait(33);
    stylus("move", 50, 130);
    EXPECT_EQ(ticks(1), std::vector<int>{1094});
    stylus("up", 50, 130);
    EXPECT_EQ(ticks(1), std::vector<int>{1104});  // 18 more would pass the end
    // Stepping off the end shows that the momentum was dropped and not merely clamped: if it were
    // left, the content would move on from 1094.
    key("Up");
    EXPECT_EQ(ticks(3), (std::vector<int>{1094, 1094, 1094}));
    EXPECT_FALSE(platform::nextTimerDue().has_value());
}

// Movement is sampled by the timer, not by the move messages. Here the move and the lift both fall
// between two ticks, so no tick sees the 20 pixels, and neither a drag nor coasting results.
TEST_F(ViewerTest, MovingWithoutATickLeavesNoMomentum) {
    stylus("down", 50, 150);
    wait(33);
    stylus("move", 50, 130);
    stylus("up", 50, 130);
    EXPECT_EQ(ticks(2), (std::vector<int>{0, 0}));
}

TEST_F(ViewerTest, HoldingStillPostsOneContextMenu) {
    stylus("down", 50, 150);
    // The hold completes between 990 and 1030 ms after the press. Holding on for 3 more seconds,
    // and then lifting, must not post a second menu.
    wait(990);
    EXPECT_EQ(holderRecord().contextMenus, 0);
    wait(40);
    EXPECT_EQ(holderRecord().contextMenus, 1);
    EXPECT_EQ(holderRecord().lastContextPoint, MAKELPARAM(50, 150));
    wait(3000);
    stylus("up", 50, 150);
    wait(100);
    EXPECT_EQ(holderRecord().contextMenus, 1);
    EXPECT_EQ(pos(), 0);
}

TEST_F(ViewerTest, OneMoveAfterThePressPreventsTheHold) {
    stylus("down", 50, 150);
    // The move goes to the very point of the press, so it is the message itself that cancels the
    // hold, not any distance covered.
    stylus("move", 50, 150);
    wait(3000);
    EXPECT_EQ(holderRecord().contextMenus, 0);
}

TEST_F(ViewerTest, KeysScrollByLinesAndToTheEnds) {
    harness->viewer.focus();
    struct Step {
        const char* key;
        int pos;
    } steps[] = {{"Up", 0},     {"Down", 10},   {"Down", 20}, {"Up", 10},
                 {"End", 1104}, {"Down", 1104}, {"Home", 0},  {"Up", 0}};
    // The steps build on each other, so their order matters: each position follows from the one
    // before, and Up at 0 and Down at 1104 show the clamping.
    for (const Step& s : steps) {
        key(s.key);
        EXPECT_EQ(pos(), s.pos) << s.key;
    }
}

TEST_F(ViewerTest, ScrollingRepaintsOnlyTheUncoveredStrip) {
    harness->viewer.focus();
    key("Down");
    key("Down");
    key("Up");
    // Scrolling down uncovers a strip at the bottom and scrolling up one at the top. The picture
    // pieced together this way must equal a full repaint at the same position, 10.
    std::vector<COLORREF> scrolled = testing_support::clientPixels(viewer());
    InvalidateRect(viewer(), nullptr, TRUE);
    platform::runUntilIdle();
    EXPECT_TRUE(scrolled == testing_support::clientPixels(viewer()));
}

TEST_F(ViewerTest, ATallerViewerKeepsItsLayout) {
    std::string before = layoutDump(harness->document);
    harness->viewer.moveTo(0, 0, 200, 260);
    platform::runUntilIdle();
    EXPECT_EQ(max(), 1104 - 60);
    // The content height keeps the value of the last layout, while the bar's maximum follows the
    // new height at once, 60 less for 60 more pixels.
    EXPECT_EQ(harness->viewer.contentHeight(), 1104);
    EXPECT_EQ(layoutDump(harness->document), before);
}

// The range follows the document's bottom through several changes before a paint, and
// through a height at which the whole document fits.
TEST_F(ViewerTest, HeightChangesKeepTheRangeAtTheDocumentsEnd) {
    struct Case {
        std::vector<int> heights;
        int change;  // of the range's maximum, which stays at least 0
    } cases[] = {
        {{270}, -60},
        {{270, 240}, -30},
        {{1600, 210}, 0},
        {{1600}, -1390},
    };
    // Each case starts from a fresh layout at 210, and its heights follow without a paint between
    // them, so only the last one counts: 270 then 240 is 30 more than 210. At 1600 the difference
    // of 1390 exceeds the range, which stops at 0.
    for (const Case& c : cases) {
        harness->viewer.moveTo(0, 0, 200, 210);
        harness->viewer.invalidateContent();
        platform::runUntilIdle();
        int laidOut = max();
        for (int h : c.heights) harness->viewer.moveTo(0, 0, 200, h);
        platform::runUntilIdle();
        EXPECT_EQ(max(), std::max(0, laidOut + c.change))
            << c.heights.size() << " " << c.heights.back();
    }
}

TEST_F(ViewerTest, ANarrowerViewerLaysOutAgain) {
    // The text is 25 cells of 6 pixels, 150 wide. It fits the first viewer on one line, but not
    // one 150 wide, whose border and scroll bar take their share.
    harness->load(linesOf(100, u"twenty-five characters..."));
    EXPECT_EQ(harness->viewer.contentHeight(), 1104);
    harness->viewer.moveTo(0, 0, 150, 200);
    platform::runUntilIdle();
    // Each line now wraps into two of 13 pixels.
    // The pane's height is now the client's, 198.
    EXPECT_EQ(harness->viewer.contentHeight(), 2599 + 5 - 198);
    EXPECT_EQ(max(), 2406);
}

// Does nothing; it exists because attaching a viewer requires a Mode.
class NoMode : public Mode {
    void create(HINSTANCE, HWND) override {}
    int paint(HDC, UINT, WPARAM, LPARAM) override { return 0; }
    int layout(UINT, WPARAM, LPARAM) override { return 0; }
    int command(UINT, WPARAM, LPARAM) override { return -1; }
    int notify(UINT, WPARAM, LPARAM) override { return 0; }
};

// The boxes are kept in the document's runs, not in a viewer, so the widest right edge tells for
// which width the document was last laid out. It is 0 when there are no runs.
int widestBox(const MemoDocument& doc) {
    int widest = 0;
    for (const TextRun* r = doc.firstRun.get(); r; r = r->next.get())
        widest = std::max(widest, r->boxRight);
    return widest;
}

TEST_F(ViewerTest, TheOtherViewersLayoutIsNotReused) {
    harness->load(linesOf(100, u"twenty-five characters..."));
    harness->viewer.moveTo(0, 0, 150, 200);
    platform::runUntilIdle();
    ASSERT_EQ(widestBox(harness->document), 135);
    MemoViewer wide;
    NoMode mode;
    MemoStore store;
    // Both viewers show the same document, so painting this wider one overwrites the boxes the
    // narrow one had laid out.
    wide.create(nullptr, harness->holder, harness->holder, 0, 0, 235, 200);
    wide.attach(mode, harness->settings, store, harness->document);
    wide.invalidateContent();
    platform::runUntilIdle();
    ASSERT_GT(widestBox(harness->document), 135);
    // The narrow viewer scrolls: its next paint lays the document out for its own width.
    harness->viewer.focus();
    key("Down");
    // The value tells two cases apart. The pieces left by the earlier split are placed again and
    // end at 132, 22 cells of 6; after the parse below the lines are whole again, and splitting
    // them anew gives 135.
    EXPECT_EQ(widestBox(harness->document), 132);
    // So does a parse, which leaves the runs without boxes.
    harness->document.parse();
    key("Down");
    EXPECT_EQ(widestBox(harness->document), 135);
    EXPECT_EQ(harness->viewer.contentHeight(), 2406);
    // The window goes while mode and store still exist: as locals declared after wide, they are
    // destroyed before it.
    DestroyWindow(wide.window());
}

TEST_F(ViewerTest, AZeroIntervalUsesThirtyThreeMilliseconds) {
    harness->settings.scrollTimeMillies = 0;
    stylus("down", 50, 150);
    // The 10 pixels show only at the tick, so the position changing between 32 and 33 ms pins the
    // interval down.
    stylus("move", 50, 140);
    wait(32);
    EXPECT_EQ(pos(), 0);
    wait(1);
    EXPECT_EQ(pos(), 10);
}

TEST_F(ViewerTest, ItsScrollBarScrollsIt) {
    RECT r;
    GetWindowRect(viewer(), &r);
    int bar = GetSystemMetrics(SM_CXVSCROLL);
    int x = r.right - 1 - bar / 2;
    // Takes screen coordinates, unlike stylus, since the bar lies outside the client area. The
    // offsets count 1 pixel of border and an arrow button as high as the bar is wide.
    auto at = [&](const char* action, int y) {
        runScript(std::string(action) + " " + std::to_string(x) + " " + std::to_string(y) + "\n");
    };
    at("down", r.top + 1 + bar + 5);  // the thumb, at the top of the track
    at("move", r.top + 1 + bar + 5 + 60);
    int tracked = pos();
    EXPECT_GT(tracked, 300);
    at("up", r.top + 1 + bar + 5 + 60);
    EXPECT_EQ(pos(), tracked);
    at("tap", r.bottom - 3);  // the down arrow
    EXPECT_EQ(pos(), tracked + 10);
    at("tap", r.bottom - bar - 5);  // the track below the thumb: a page of the pane's height
    EXPECT_EQ(pos(), tracked + 210);
    EXPECT_EQ(holderRecord().contextMenus, 0);
}

}  // namespace
