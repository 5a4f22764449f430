// The tab control: items, the selection, and a tap on a tab along the bottom.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/api/platform.h"
#include "tests/support/platform_test.h"

namespace {

// Notification codes in the order they arrive. They live outside the fixture because the window
// procedure is a plain function with no access to it; SetUp clears them for each test.
std::vector<int> notified;
// While true, the parent answers TCN_SELCHANGING with a nonzero result, which forbids the change
// of tab.
bool refuseChange = false;

LRESULT CALLBACK parentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lp);
        notified.push_back(static_cast<int>(header->code));
        // The control's id, given as the menu argument when the tab control is created below.
        EXPECT_EQ(header->idFrom, 1003u);
        if (static_cast<int>(header->code) == TCN_SELCHANGING) return refuseChange;
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

class TabControlTest : public testing_support::PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // These two outlive a test, so a refusal or codes left by the one before would otherwise
        // carry over.
        notified.clear();
        refuseChange = false;
        WNDCLASSW wc{};
        wc.lpfnWndProc = parentProc;
        wc.lpszClassName = u"Parent";
        RegisterClassW(&wc);
        parent = CreateWindowExW(0, u"Parent", u"Parent", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
        // For a child window the menu argument is its id, which comes back as idFrom in the
        // notifications. The height of 268 is what the tests expect as the bottom edge of the
        // tabs.
        tabs = CreateWindowExW(0, u"SysTabControl32", u"", WS_CHILD | WS_VISIBLE, 0, 0, 240, 268,
                               parent, reinterpret_cast<HMENU>(1003), nullptr, nullptr);
        int i = 0;
        for (const char16_t* name : {u"General", u"Macros", u"Fonts", u"etc."}) {
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            // pszText is not const because the same structure also receives text in TCM_GETITEMW;
            // inserting only reads it.
            item.pszText = const_cast<LPWSTR>(name);
            // The message returns the index of the new tab, so i is both the place asked for and
            // the answer expected.
            EXPECT_EQ(SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(i),
                                   reinterpret_cast<LPARAM>(&item)),
                      i);
            ++i;
        }
    }
    // The middle of tab i as script arguments. The item rectangle is in the control's own
    // coordinates while a tap takes screen pixels, hence the conversion.
    std::string tabPoint(int i) const {
        RECT r{};
        SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(tabs, &p);
        return std::to_string(p.x) + " " + std::to_string(p.y);
    }
    HWND parent = nullptr;
    HWND tabs = nullptr;
};

TEST_F(TabControlTest, ItemsAndTheSelectionByMessage) {
    EXPECT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 4);
    EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 0);
    // The answer is the tab selected before, here 0, not the new one.
    EXPECT_EQ(SendMessageW(tabs, TCM_SETCURSEL, 2, 0), 0);
    EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 2);
    // An index past the last tab gives -1 and leaves the selection alone; the dump below still
    // shows 2.
    EXPECT_EQ(SendMessageW(tabs, TCM_SETCURSEL, 9, 0), -1);
    // Selecting by message tells the parent nothing; notifications come from taps.
    EXPECT_TRUE(notified.empty());
    // Room for three characters and the terminator, so "Macros" must come back cut to "Mac" and
    // still terminated.
    WCHAR text[4] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 4;
    EXPECT_TRUE(SendMessageW(tabs, TCM_GETITEMW, 1, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(std::u16string(text), u"Mac");
    std::string out = runScript("dump\n");
    EXPECT_NE(out.find("\"tabs\":[\"General\",\"Macros\",\"Fonts\",\"etc.\"],\"cur\":2"),
              std::string::npos);
}

TEST_F(TabControlTest, TabsLieAlongTheBottomAndATapSwitchesWithNotifications) {
    RECT r{};
    SendMessageW(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.bottom, 268);
    EXPECT_GT(r.top, 230);
    runScript("tap " + tabPoint(1) + "\n");
    EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 1);
    // The parent is asked before it is told: TCN_SELCHANGING comes first, and TCN_SELCHANGE
    // follows once the change is allowed.
    EXPECT_EQ(notified, (std::vector<int>{TCN_SELCHANGING, TCN_SELCHANGE}));
    notified.clear();
    // Neither a tap on the tab already selected nor one above the row of tabs counts as a change.
    runScript("tap " + tabPoint(1) + "\ntap 120 100\n");
    EXPECT_TRUE(notified.empty());
    // After a refusal tab 1 stays selected and the second notification is not sent.
    refuseChange = true;
    runScript("tap " + tabPoint(3) + "\n");
    EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(notified, (std::vector<int>{TCN_SELCHANGING}));
}

// A script can only tap a tab where the dump says it is: each tab's screen rectangle, the same
// that TCM_GETITEMRECT gives in the control's own coordinates.
TEST_F(TabControlTest, TheDumpGivesEveryTabsScreenRectangle) {
    // Moved away from the parent's corner and resized, so that rectangles in the wrong
    // coordinates, or left from the old size, would not match.
    SetWindowPos(tabs, nullptr, 10, 20, 200, 200, SWP_NOZORDER);
    std::string out = runScript("dump\n");
    std::smatch m;
    // The lazy group stops at the first "]]", which closes the last rectangle and the list
    // together. The captured text therefore lacks its final bracket, and expected is built without
    // one too.
    ASSERT_TRUE(std::regex_search(out, m, std::regex("\"tabRects\":\\[(.*?)\\]\\]")));
    std::string expected;
    for (int i = 0; i < 4; ++i) {
        RECT r{};
        SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        // Maps the rectangle as two points; a null target window means the screen.
        MapWindowPoints(tabs, nullptr, reinterpret_cast<POINT*>(&r), 2);
        expected += (i ? "],[" : "[") + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                    std::to_string(r.right) + "," + std::to_string(r.bottom);
    }
    EXPECT_EQ(m[1], expected);
    // Guards against both sides being wrong alike: the control's bottom is at 20 + 200 = 220 in
    // the parent, whose client area starts 26 pixels down the screen.
    EXPECT_NE(expected.find(",246]"), std::string::npos) << expected;
}

}  // namespace
