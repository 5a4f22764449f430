// The list view on the real control: sorted items with their data, finding, the single
// selection, activation, keys, scrolling and label editing, with the notifications in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/api/platform.h"
#include "tests/support/message_recorder.h"
#include "tests/support/platform_test.h"

namespace {

using testing_support::expectedAnyParam;
using testing_support::MessageRecorder;
using testing_support::notified;

// One notification, copied out while it is being handled, because the structures and text it
// points to belong to the sender. The defaults stand for codes that carry no such data, so an item
// of -1 means none was read.
struct Seen {
    int code = 0;
    int item = -1;
    UINT oldState = 0;
    UINT newState = 0;
    LPARAM param = 0;
    bool hasText = false;
    std::u16string text;
    HWND edit = nullptr;
};

// Notifications in order of arrival. They live outside the fixture because the window procedure is
// a plain function, so SetUp has to clear them for each test.
std::vector<Seen> seen;
// The parent's reply for a notification code. A code without an entry is answered with 0, which
// lets a selection change happen but refuses a new label.
std::map<int, LRESULT> answers;
std::function<void(HWND control, int code)> during;  // what the handler does besides answering

// Records the list's notifications and replies as the running test has arranged. The code is read
// first through NMHDR, which begins every notification structure, and only then decides which
// larger structure lp is cast to.
LRESULT CALLBACK parentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != WM_NOTIFY) return DefWindowProcW(hwnd, msg, wp, lp);
    auto* header = reinterpret_cast<NMHDR*>(lp);
    Seen s;
    s.code = static_cast<int>(header->code);
    if (s.code == LVN_ITEMCHANGING || s.code == LVN_ITEMCHANGED || s.code == LVN_DELETEITEM) {
        auto* nm = reinterpret_cast<NMLISTVIEW*>(lp);
        s.item = nm->iItem;
        s.oldState = nm->uOldState;
        s.newState = nm->uNewState;
        s.param = nm->lParam;
    }
    if (s.code == LVN_ITEMACTIVATE) {
        auto* nm = reinterpret_cast<NMITEMACTIVATE*>(lp);
        s.item = nm->iItem;
        s.param = nm->lParam;
    }
    if (s.code == LVN_BEGINLABELEDITW || s.code == LVN_ENDLABELEDITW) {
        auto* nm = reinterpret_cast<NMLVDISPINFOW*>(lp);
        s.item = nm->item.iItem;
        s.param = nm->item.lParam;
        // A cancelled edit arrives without text, so both the mask and the pointer are checked
        // before the string is copied.
        s.hasText = (nm->item.mask & LVIF_TEXT) && nm->item.pszText;
        if (s.hasText) s.text = nm->item.pszText;
        // Asked for during the notification, which lets a test prove that the edit control already
        // exists when the parent hears of the edit.
        s.edit = reinterpret_cast<HWND>(SendMessageW(header->hwndFrom, LVM_GETEDITCONTROL, 0, 0));
    }
    // Stored before the extra handler runs, since that handler may change the list and bring in
    // nested notifications, which then land after this one.
    seen.push_back(s);
    if (during) during(header->hwndFrom, s.code);
    auto it = answers.find(s.code);
    return it == answers.end() ? 0 : it->second;
}

// Gives each test a visible parent and an empty, ascending, single-selection list with editable
// labels, plus short wrappers around the list's messages. The tests work with indices in sorted
// order, not in order of insertion.
class ListViewTest : public testing_support::PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        seen.clear();
        answers.clear();
        // A handler left by an earlier test may hold a pointer to that test's destroyed fixture,
        // so it has to go before new windows send anything.
        during = nullptr;
        WNDCLASSW wc{};
        wc.lpfnWndProc = parentProc;
        wc.lpszClassName = u"ListParent";
        RegisterClassW(&wc);
        parent = CreateWindowExW(0, u"ListParent", u"", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
        list = CreateWindowExW(
            0, WC_LISTVIEWW, u"",
            WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                LVS_SORTASCENDING | LVS_EDITLABELS | LVS_NOCOLUMNHEADER,
            0, 0, 240, 268, parent, reinterpret_cast<HMENU>(504), nullptr, nullptr);
        ASSERT_NE(list, nullptr);
    }
    // Asks for a position far past the end and returns the one the item really got; in a sorted
    // list the order of the labels decides it.
    int insert(const char16_t* text, LPARAM param = 0) {
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = 1000;
        item.pszText = const_cast<LPWSTR>(text);
        item.lParam = param;
        return static_cast<int>(
            SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    }
    // The buffer starts zeroed, so the result is empty if the control writes nothing.
    std::u16string textOf(int index) {
        WCHAR buffer[300] = {};
        LVITEMW item{};
        item.pszText = buffer;
        item.cchTextMax = 300;
        SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&item));
        return buffer;
    }
    std::vector<std::u16string> labels() {
        std::vector<std::u16string> out;
        int n = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) out.push_back(textOf(i));
        return out;
    }
    // Searching from -1 includes the first item. The result is -1 when nothing is selected.
    int selected() {
        return static_cast<int>(
            SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    }
    // The mask names the bits to change and the state gives their new values. Returns false when
    // the change doesn't happen, for example because the parent refused it.
    bool select(int index) {
        LVITEMW state{};
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        return SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(index),
                            reinterpret_cast<LPARAM>(&state));
    }
    // The search begins after start, so -1 covers the whole list and 0 leaves out the first item.
    int find(const char16_t* text, UINT flags, int start = -1) {
        LVFINDINFOW info{};
        info.flags = flags;
        info.psz = text;
        return static_cast<int>(SendMessageW(list, LVM_FINDITEMW, static_cast<WPARAM>(start),
                                             reinterpret_cast<LPARAM>(&info)));
    }
    // A point on the item's label in screen coordinates, written as "x y" for a script's tap. It
    // lies 6 pixels in from the left edge, so that it still hits a short label.
    std::string pointOf(int index) {
        RECT r{};
        // The message reads the kind of rectangle wanted from left, then overwrites it with the
        // result.
        r.left = LVIR_LABEL;
        SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&r));
        POINT p{r.left + 6, (r.top + r.bottom) / 2};
        ClientToScreen(list, &p);
        return std::to_string(p.x) + " " + std::to_string(p.y);
    }
    std::vector<int> codes() const {
        std::vector<int> out;
        for (const Seen& s : seen) out.push_back(s.code);
        return out;
    }
    // The newest notification with this code, or null. The pointer leads into seen, so it is good
    // only until the next notification is added or the list is cleared.
    const Seen* last(int code) const {
        for (auto it = seen.rbegin(); it != seen.rend(); ++it)
            if (it->code == code) return &*it;
        return nullptr;
    }
    // Adds five names out of order, each with its first character as data, so "report.txt" carries
    // 'r'. Sorted ascending they are Abc.txt, abd.txt, b.bq, report.txt and 메모.txt, at indices 0
    // to 4.
    void fillFiles() {
        for (const char16_t* name : {u"report.txt", u"b.bq", u"Abc.txt", u"abd.txt", u"메모.txt"})
            insert(name, static_cast<LPARAM>(name[0]));
    }
    HWND parent = nullptr;
    HWND list = nullptr;
};

TEST_F(ListViewTest, ItemsAreKeptInAscendingOrderWithTheirData) {
    EXPECT_EQ(insert(u"report.txt", 1), 0);
    EXPECT_EQ(insert(u"b.bq", 2), 0);
    EXPECT_EQ(insert(u"Abc.txt", 3), 0);
    // "abd.txt" goes between "Abc.txt" and "b.bq", hence index 1.
    EXPECT_EQ(insert(u"abd.txt", 4), 1);
    EXPECT_EQ(insert(u"메모.txt", 5), 4);
    EXPECT_EQ(labels(), (std::vector<std::u16string>{u"Abc.txt", u"abd.txt", u"b.bq", u"report.txt",
                                                     u"메모.txt"}));
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = 2;
    ASSERT_TRUE(SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    // The data moved along with its label: b.bq was inserted at 0 and has been pushed to 2.
    EXPECT_EQ(item.lParam, 2);
    item.iItem = 9;
    EXPECT_FALSE(SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

TEST_F(ListViewTest, AnUnsortedListTakesTheIndexGiven) {
    // The sort style of the fixture's list would override the index, so an unsorted list takes its
    // place. Storing it in the same member keeps the helpers working.
    DestroyWindow(list);
    list = CreateWindowExW(0, WC_LISTVIEWW, u"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 240, 268,
                           parent, nullptr, nullptr, nullptr);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    for (const char16_t* name : {u"z", u"y", u"x"}) {
        item.pszText = const_cast<LPWSTR>(name);
        // The first insertion at 1 finds an empty list and ends up at 0. Then y goes to 1, and x
        // at 1 pushes it to 2, giving z, x, y.
        item.iItem = 1;
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    EXPECT_EQ(labels(), (std::vector<std::u16string>{u"z", u"x", u"y"}));
}

TEST_F(ListViewTest, ADescendingListKeepsItsItemsInDescendingOrder) {
    DestroyWindow(list);
    list = CreateWindowExW(0, WC_LISTVIEWW, u"",
                           WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SORTDESCENDING, 0, 0, 240, 268,
                           parent, nullptr, nullptr, nullptr);
    fillFiles();
    EXPECT_EQ(labels(), (std::vector<std::u16string>{u"메모.txt", u"report.txt", u"b.bq",
                                                     u"abd.txt", u"Abc.txt"}));
}

// One search: start is the index it begins after, and found is the index expected, or -1 for no
// match.
struct FindCase {
    const char16_t* text;
    UINT flags;
    int start;
    int found;
};

TEST_F(ListViewTest, FindingByTheStartOfALabelOrTheWholeOfIt) {
    fillFiles();  // Abc.txt, abd.txt, b.bq, report.txt, 메모.txt
    const FindCase cases[] = {
        {u"ab", LVFI_PARTIAL, -1, 0},  // the first label that begins so, any case
        {u"abd", LVFI_PARTIAL | LVFI_STRING, -1, 1},
        {u"ab", LVFI_PARTIAL, 0, 1},  // the search starts after the index given
        {u"ab", LVFI_PARTIAL, 1, -1},
        {u"ab", LVFI_PARTIAL | LVFI_WRAP, 1, 0},  // unless it wraps
        {u"B.BQ", LVFI_STRING, -1, 2},
        {u"b.b", LVFI_STRING, -1, -1},  // a whole label only
        {u"메", LVFI_PARTIAL, -1, 4},
        {u"zzz", LVFI_PARTIAL, -1, -1},
    };
    int row = 0;
    for (const FindCase& c : cases) EXPECT_EQ(find(c.text, c.flags, c.start), c.found) << row++;
    LVFINDINFOW byData{};
    byData.flags = LVFI_PARAM;
    // The data fillFiles gave "report.txt", which sorts to index 3.
    byData.lParam = u'r';
    EXPECT_EQ(SendMessageW(list, LVM_FINDITEMW, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(&byData)),
              3);
}

TEST_F(ListViewTest, OneSelectionAtATimeAndTheParentHearsEachChange) {
    fillFiles();
    ASSERT_TRUE(select(1));
    // Leaves only the notifications of the second selection, so that the fixed positions used
    // below are right.
    seen.clear();
    MessageRecorder rec(list);
    ASSERT_TRUE(select(3));
    EXPECT_SEQUENCE(rec, {expectedAnyParam(list, LVM_SETITEMSTATE),
                          notified(parent, LVN_ITEMCHANGING), notified(parent, LVN_ITEMCHANGED),
                          notified(parent, LVN_ITEMCHANGING), notified(parent, LVN_ITEMCHANGED)});
    // The old item is deselected before the new one is selected, and each step sends a changing
    // and a changed notification. Positions 1 and 3 are therefore the two changed ones.
    const Seen* off = &seen[1];
    const Seen* on = &seen[3];
    EXPECT_EQ(off->item, 1);
    EXPECT_EQ(off->newState & LVIS_SELECTED, 0u);
    EXPECT_EQ(on->item, 3);
    EXPECT_EQ(on->newState & LVIS_SELECTED, static_cast<UINT>(LVIS_SELECTED));
    EXPECT_EQ(on->param, u'r');
    EXPECT_EQ(selected(), 3);
    // The search starts after item 3, so -1 means that no later item is selected as well.
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, 3, LVNI_SELECTED), -1);
    EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 1);
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMSTATE, 3, LVIS_SELECTED), LVIS_SELECTED);
    // A reply of TRUE to the changing notification vetoes the change.
    answers[LVN_ITEMCHANGING] = TRUE;
    EXPECT_FALSE(select(0));
    EXPECT_EQ(selected(), 3) << "a refused change";
}

TEST_F(ListViewTest, ATapSelectsAndADoubleTapOrEnterActivates) {
    fillFiles();
    runScript("tap " + pointOf(2) + "\n");
    EXPECT_EQ(selected(), 2);
    EXPECT_EQ(GetFocus(), list);
    seen.clear();
    // The pause keeps the earlier tap apart from the double tap.
    runScript("wait 600\ndtap " + pointOf(4) + "\n");
    const Seen* activated = last(LVN_ITEMACTIVATE);
    ASSERT_NE(activated, nullptr);
    EXPECT_EQ(activated->item, 4);
    EXPECT_EQ(activated->param, u'메');
    std::vector<int> got = codes();
    auto dbl = std::find(got.begin(), got.end(), NM_DBLCLK);
    ASSERT_NE(dbl, got.end());
    // Everything from the double click onwards is compared, so an extra activation or the start of
    // a label edit would fail the test.
    EXPECT_EQ(std::vector<int>(dbl, got.end()), (std::vector<int>{NM_DBLCLK, LVN_ITEMACTIVATE}));
    seen.clear();
    // Up moves the selection from 4 to 3, and Enter activates the item selected at that moment.
    runScript("key Up\nkey Enter\n");
    activated = last(LVN_ITEMACTIVATE);
    ASSERT_NE(activated, nullptr);
    EXPECT_EQ(activated->item, 3);
    EXPECT_EQ(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0), 0) << "no edit came of the taps";
}

TEST_F(ListViewTest, CursorKeysMoveTheSelection) {
    fillFiles();
    SetFocus(list);
    // Each key continues from the state the one before left. With nothing selected, the first Down
    // picks item 0; Down on the last item and Up on the first stay put.
    const std::pair<const char*, int> cases[] = {
        {"Down", 0}, {"Down", 1}, {"End", 4}, {"Down", 4}, {"Up", 3}, {"Home", 0}, {"Up", 0},
    };
    for (const auto& [key, index] : cases) {
        runScript(std::string("key ") + key + "\n");
        EXPECT_EQ(selected(), index) << key;
    }
}

TEST_F(ListViewTest, ScrollingKeepsTheSelectionInView) {
    for (int i = 0; i < 200; ++i) {
        // Two letters count upwards, from "memo aa.txt" for 0 through "memo bb.txt" for 27 to
        // "memo hr.txt" for 199. Alphabetical order thus equals insertion order, and item i sits
        // at index i.
        std::u16string name = u"memo " + std::u16string(1, u'a' + i / 26 % 26) +
                              std::u16string(1, u'a' + i % 26) + u".txt";
        insert(name.c_str(), i);
    }
    SetFocus(list);
    int page = static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
    auto inView = [&](int index) {
        int top = static_cast<int>(SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
        return index >= top && index < top + page;
    };
    runScript("key End\n");
    EXPECT_EQ(selected(), 199);
    // The last page is full: the final item stands at the bottom, with no empty rows below it.
    EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 200 - page);
    runScript("key PageUp\n");
    EXPECT_TRUE(inView(selected()));
    // Scrolls the view without moving the selection, so the next check has to bring a distant row
    // into view.
    SendMessageW(list, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 0);
    SendMessageW(list, LVM_ENSUREVISIBLE, 120, FALSE);
    EXPECT_TRUE(inView(120));
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(list, SB_VERT, &info);
    // The bar counts rows, from 0 to 199, and its page is the number of rows that fit.
    EXPECT_EQ(info.nMax, 199);
    EXPECT_EQ(info.nPage, static_cast<UINT>(page));
}

// One way to end an edit: the keys pressed, the parent's reply, whether the closing notification
// carries text, and the label the item should have afterwards.
struct EndCase {
    const char* name;
    const char* keys;
    LRESULT answer;
    bool hasText;
    const char16_t* label;
};

TEST_F(ListViewTest, ALabelEditBeginsAndEndsWithTheParentDeciding) {
    const EndCase cases[] = {
        {"Enter, accepted", "key Enter\n", TRUE, true, u"plan.txt"},
        {"Enter, refused", "key Enter\n", FALSE, true, u"b.bq"},
        {"Escape", "key Escape\n", TRUE, false, u"b.bq"},
    };
    for (const EndCase& c : cases) {
        // Filled again for each case, because an accepted edit renames b.bq at index 2 and the
        // loop ends by emptying the list.
        fillFiles();
        seen.clear();
        answers[LVN_ENDLABELEDITW] = c.answer;
        auto edit = reinterpret_cast<HWND>(SendMessageW(list, LVM_EDITLABELW, 2, 0));
        ASSERT_NE(edit, nullptr) << c.name;
        const Seen* begun = last(LVN_BEGINLABELEDITW);
        ASSERT_NE(begun, nullptr) << c.name;
        // The control handed back by the message is the same one the parent could already reach
        // during the begin notification.
        EXPECT_EQ(begun->edit, edit) << c.name;
        EXPECT_EQ(begun->item, 2) << c.name;
        // Typing replaces the old label completely: the accepted result is "plan.txt", with
        // nothing left of "b.bq".
        runScript(std::string("type plan.txt\n") + c.keys);
        const Seen* ended = last(LVN_ENDLABELEDITW);
        ASSERT_NE(ended, nullptr) << c.name;
        EXPECT_EQ(ended->hasText, c.hasText) << c.name;
        EXPECT_EQ(ended->item, 2) << c.name;
        EXPECT_EQ(textOf(2), c.label) << c.name;
        EXPECT_EQ(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0), 0) << c.name;
        SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    }
}

// A rename handler fills the list again from the disk before it answers.
TEST_F(ListViewTest, AnEndHandlerThatRefillsTheListKeepsTheNewItemsAsTheyAre) {
    fillFiles();
    answers[LVN_ENDLABELEDITW] = TRUE;
    during = [this](HWND control, int code) {
        // Emptying the list sends a notification of its own, which comes back into this handler;
        // the check keeps it from refilling the list again.
        if (code != LVN_ENDLABELEDITW) return;
        SendMessageW(control, LVM_DELETEALLITEMS, 0, 0);
        for (const char16_t* name : {u"b.bq", u"c.txt"}) insert(name);
    };
    ASSERT_TRUE(SendMessageW(list, LVM_EDITLABELW, 0, 0));
    runScript("type changed\nkey Enter\n");
    // The edit began on item 0, which the handler has since replaced by a new "b.bq". Although the
    // reply accepts the text, "changed" must not be written over that new item.
    EXPECT_EQ(labels(), (std::vector<std::u16string>{u"b.bq", u"c.txt"}));
    EXPECT_EQ(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0), 0);
}

TEST_F(ListViewTest, ATapOnTheSelectedLabelStartsAnEdit) {
    fillFiles();
    // The first tap selects. The pause after it keeps the second from counting as a double tap,
    // and the last wait leaves time for the edit to open.
    runScript("tap " + pointOf(1) + "\nwait 600\ntap " + pointOf(1) + "\nwait 700\n");
    EXPECT_NE(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0), 0);
    runScript("key Escape\n");
    EXPECT_EQ(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0), 0);
    EXPECT_EQ(GetFocus(), list);
}

TEST_F(ListViewTest, DeletingAllItemsEmptiesTheList) {
    fillFiles();
    select(2);
    seen.clear();
    ASSERT_TRUE(SendMessageW(list, LVM_DELETEALLITEMS, 0, 0));
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_EQ(selected(), -1);
    // A single notification covers the whole list: none comes for each item, nor for the loss of
    // the selection on item 2.
    EXPECT_EQ(codes(), (std::vector<int>{LVN_DELETEALLITEMS}));
    ASSERT_EQ(insert(u"one.txt"), 0);
    EXPECT_EQ(SendMessageW(list, LVM_DELETEITEM, 0, 0), TRUE);
    // The only item is already gone, so the same index is now refused.
    EXPECT_EQ(SendMessageW(list, LVM_DELETEITEM, 0, 0), FALSE);
}

TEST_F(ListViewTest, DumpListsTheItemsAndTheSelection) {
    insert(u"b.txt");
    insert(u"a.txt");
    // Index 1 is "b.txt", because "a.txt" sorted in before it.
    select(1);
    std::string out = runScript("dump\n");
    EXPECT_NE(out.find("\"items\":[{\"text\":\"a.txt\",\"selected\":false},"
                       "{\"text\":\"b.txt\",\"selected\":true}]"),
              std::string::npos)
        << out;
}

}  // namespace

namespace {
// A label wider than the pane gives the list a horizontal bar; scrolling it moves every row's
// label to the left by as much, and a narrower list of labels takes the bar away again.
TEST_F(ListViewTest, ALongLabelScrollsSideways) {
    insert(u"short");
    SCROLLINFO none{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    UpdateWindow(list);
    // Both outcomes mean there is nothing to scroll: no bar at all, or a range that ends short of
    // the 240-pixel width.
    EXPECT_FALSE(GetScrollInfo(list, SB_HORZ, &none) && none.nMax >= 240);
    // Sorts before "short" and becomes item 0, which is the row measured below.
    insert(u"a label much longer than the two hundred and forty pixels of the pane");
    UpdateWindow(list);
    SCROLLINFO bar{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(list, SB_HORZ, &bar));
    EXPECT_GT(bar.nMax, 240);
    RECT before{LVIR_LABEL, 0, 0, 0};
    SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&before));
    SendMessageW(list, WM_HSCROLL, SB_PAGEDOWN, 0);
    RECT after{LVIR_LABEL, 0, 0, 0};
    SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&after));
    int moved = GetScrollPos(list, SB_HORZ);
    EXPECT_GT(moved, 0);
    // The label moves left by exactly the bar's position, so the bar counts pixels.
    EXPECT_EQ(after.left, before.left - moved);
    SendMessageW(list, LVM_DELETEITEM, 0, 0);  // the long label, sorted first
    UpdateWindow(list);
    // The position has to return to 0 along with the bar, or "short" would stay shifted to the
    // left with no bar to bring it back.
    EXPECT_EQ(GetScrollPos(list, SB_HORZ), 0);
}
}  // namespace
