// The find bar on its own, as the browser's search will use it: show with a text, the height
// it takes and gives back, and what its buttons and keys ask of its owner.
#include "find/find_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "tests/support/platform_test.h"
#include "tests/support/stand_in_window.h"

namespace {

// Notes the requests in the order they come and acts on none of them, so the bar stays as it is
// after a request to hide.
class Owner : public FindBarClient {
  public:
    void findNext() override { asked.push_back("next"); }
    void findPrev() override { asked.push_back("prev"); }
    void hideFindBar() override { asked.push_back("hide"); }
    std::vector<std::string> asked;
};

// The resource table is registered under the same instance that the tests pass to show, and before
// any bar is made. Members are destroyed in reverse order, so the bar goes before the owner it
// calls.
class FindBarTest : public testing_support::PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        RegisterResourceTable(instance, &programResources());
        parent = createStandInMainWindow(instance, u"FindBarParent", DefWindowProcW, u"Parent");
    }
    HWND control(int id) const { return GetDlgItem(bar.window(), id); }
    const HINSTANCE instance = reinterpret_cast<HINSTANCE>(0x10000);
    HWND parent = nullptr;
    Owner owner;
    FindBar bar;
};

// Both show and hide return the height by which the owner's layout changes: show what the bar
// takes, hide what it gives back. A call that changes no layout returns 0, as with the second show
// and the second hide.
TEST_F(FindBarTest, ShowsWithATextAlongTheBottomAndHidesAgain) {
    EXPECT_EQ(bar.height(), 0);
    int taken = bar.show(instance, parent, owner, u"needle");
    ASSERT_GT(taken, 0);
    EXPECT_EQ(taken, bar.height());
    EXPECT_TRUE(bar.shown());
    EXPECT_EQ(bar.text(), u"needle");
    EXPECT_EQ(GetFocus(), control(kFindTextId));
    RECT client{}, place{};
    GetClientRect(parent, &client);
    GetWindowRect(bar.window(), &place);
    POINT topLeft{place.left, place.top};
    // The window rectangle is in screen coordinates, so its corner is converted before it is
    // compared with the parent's client area.
    ScreenToClient(parent, &topLeft);
    EXPECT_EQ(topLeft.x, 0);
    EXPECT_EQ(topLeft.y, client.bottom - taken);
    EXPECT_EQ(place.right - place.left, client.right);
    // Shown already: only the focus and the text change.
    EXPECT_EQ(bar.show(instance, parent, owner, u"other"), 0);
    EXPECT_EQ(bar.text(), u"other");
    EXPECT_EQ(bar.hide(), taken);
    EXPECT_FALSE(bar.shown());
    EXPECT_EQ(bar.hide(), 0);
    EXPECT_FALSE(IsWindowVisible(bar.window()));
}

// Enter asks for the next match, shift+Enter for the previous one and Escape for hiding. The same
// three requests must come from the buttons, sent here as the click notifications the bar would
// get from them.
TEST_F(FindBarTest, ButtonsAndKeysAskTheOwner) {
    bar.show(instance, parent, owner, u"x");
    runScript("key Enter\nkey shift+Enter\nkey Escape\n");
    EXPECT_EQ(owner.asked, (std::vector<std::string>{"next", "prev", "hide"}));
    owner.asked.clear();
    for (int id : {kFindNextId, kFindPrevId, kFindCancelId})
        SendMessageW(bar.window(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(control(id)));
    EXPECT_EQ(owner.asked, (std::vector<std::string>{"next", "prev", "hide"}));
    EXPECT_EQ(bar.text(), u"x");  // the keys went to the bar, not into its text
}

// The strip has the parent's full width and its top is the client bottom less the height: 268 - 70
// is 198. A parent lower than the bar gives 50 - 70, a top of -20, so the bottom edge stays in
// place and the height is not reduced.
TEST_F(FindBarTest, ThePlaceIsTheBottomStripOfTheParent) {
    struct Case {
        RECT client;
        int height;
        RECT place;
    };
    const Case cases[] = {
        {{0, 0, 240, 268}, 70, {0, 198, 240, 268}},
        {{0, 0, 480, 536}, 140, {0, 396, 480, 536}},
        {{0, 0, 100, 50}, 70, {0, -20, 100, 50}},
    };
    for (const Case& c : cases) {
        RECT place = findBarPlace(c.client, c.height);
        EXPECT_EQ(place.left, c.place.left);
        EXPECT_EQ(place.top, c.place.top);
        EXPECT_EQ(place.right, c.place.right);
        EXPECT_EQ(place.bottom, c.place.bottom);
    }
}

}  // namespace
