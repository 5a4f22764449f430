// The tree view on the real control: items and their links, selection, expansion, keys,
// scrolling, label editing and deletion, with the notifications in their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/api/platform.h"
#include "platform/base/text.h"
#include "platform/core/input.h"
#include "platform/core/primary_selection.h"
#include "tests/support/message_recorder.h"
#include "tests/support/platform_test.h"

namespace {

using testing_support::expectedAnyParam;
using testing_support::MessageRecorder;
using testing_support::notified;
using testing_support::optional;

// What the parent saw of one notification, read while it was sent.
struct Seen {
    // The raw notification code. The fields below are filled only for the codes that carry them
    // and otherwise keep their defaults.
    int code = 0;
    UINT action = 0;
    LPARAM oldParam = 0;
    // Also holds the item's lParam for the two label-edit codes, whose structure has a single item
    // and no old and new pair.
    LPARAM newParam = 0;
    HTREEITEM caret = nullptr;  // the selection the control reported from inside the handler
    // Tells a cancelled edit, whose notification brings no text, from one that ended with a text,
    // even an empty one.
    bool hasText = false;
    std::u16string text;
    // The edit box as the handler could reach it at that moment; the control may have destroyed it
    // by the time the test looks.
    HWND edit = nullptr;
    std::u16string editText;
};

// At file scope because the window procedure is a plain function with no way to the fixture. SetUp
// empties it before each test, and tests clear it midway to drop what their preparation caused.
std::vector<Seen> seen;
// Notification code to the value the parent returns for it. A code without an entry gets 0, which
// lets a selection change, an expansion or the start of an edit go ahead but refuses the new text
// when an edit ends.
std::map<int, LRESULT> answers;

// Holds 299 characters and the terminator, enough for the longest label an edit gives back here,
// MAX_PATH - 1 = 259.
std::u16string editText(HWND edit) {
    WCHAR buffer[300] = {};
    GetWindowTextW(edit, buffer, 300);
    return buffer;
}

// Records every WM_NOTIFY and then returns the answer the test prepared. It questions the control
// while the notification is still being sent, so the record shows the state a real handler would
// meet; those questions are why the expected sequences allow an optional TVM_GETNEXTITEM after
// each notification.
LRESULT CALLBACK parentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != WM_NOTIFY) return DefWindowProcW(hwnd, msg, wp, lp);
    auto* header = reinterpret_cast<NMHDR*>(lp);
    Seen s;
    s.code = static_cast<int>(header->code);
    s.caret =
        reinterpret_cast<HTREEITEM>(SendMessageW(header->hwndFrom, TVM_GETNEXTITEM, TVGN_CARET, 0));
    // Every notification starts with NMHDR, but what follows depends on the code, so lParam is
    // cast to the larger structure only after the code is known.
    if (s.code == TVN_SELCHANGINGW || s.code == TVN_SELCHANGEDW || s.code == TVN_ITEMEXPANDINGW ||
        s.code == TVN_ITEMEXPANDEDW || s.code == TVN_DELETEITEMW) {
        auto* nm = reinterpret_cast<NMTREEVIEWW*>(lp);
        s.action = nm->action;
        s.oldParam = nm->itemOld.lParam;
        s.newParam = nm->itemNew.lParam;
    }
    if (s.code == TVN_BEGINLABELEDITW || s.code == TVN_ENDLABELEDITW) {
        auto* nm = reinterpret_cast<NMTVDISPINFOW*>(lp);
        s.newParam = nm->item.lParam;
        // Both the mask and the pointer must agree that there is text; a cancelled edit sends a
        // null pointer, which must not reach the string assignment below.
        s.hasText = (nm->item.mask & TVIF_TEXT) && nm->item.pszText;
        if (s.hasText) s.text = nm->item.pszText;
        s.edit = reinterpret_cast<HWND>(SendMessageW(header->hwndFrom, TVM_GETEDITCONTROL, 0, 0));
        if (s.edit) s.editText = editText(s.edit);
    }
    // Growing the vector may move its elements, so a pointer got from find() does not outlive the
    // next notification.
    seen.push_back(s);
    auto it = answers.find(s.code);
    return it == answers.end() ? 0 : it->second;
}

class TreeViewTest : public testing_support::PlatformTest {
  protected:
    // The base fixture goes first, since the windows below need the platform it sets up. The two
    // globals are cleared before the windows exist, so nothing from an earlier test is left in
    // them.
    void SetUp() override {
        PlatformTest::SetUp();
        seen.clear();
        answers.clear();
        WNDCLASSW wc{};
        wc.lpfnWndProc = parentProc;
        wc.lpszClassName = u"TreeParent";
        RegisterClassW(&wc);
        parent = CreateWindowExW(0, u"TreeParent", u"", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
        // The 240 by 268 size matters: the scrolling tests need a hundred rows to overflow the
        // height, and the sideways test compares the scroll range with the width of 240.
        // TVS_EDITLABELS is what permits label editing.
        tree =
            CreateWindowExW(0, WC_TREEVIEWW, u"",
                            WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES |
                                TVS_LINESATROOT | TVS_EDITLABELS | TVS_SHOWSELALWAYS,
                            0, 0, 240, 268, parent, reinterpret_cast<HMENU>(503), nullptr, nullptr);
        ASSERT_NE(tree, nullptr);
    }
    // Appends by default; pass TVI_FIRST or a sibling as the last argument to place the item
    // elsewhere. Returns null when the control refuses the parent. Some callers pass the text of a
    // temporary string, so the control has to copy it before the message returns.
    HTREEITEM insert(HTREEITEM under, const char16_t* text, LPARAM param = 0,
                     HTREEITEM after = TVI_LAST) {
        TVINSERTSTRUCTW in{};
        in.hParent = under;
        in.hInsertAfter = after;
        in.item.mask = TVIF_TEXT | TVIF_PARAM;
        in.item.pszText = const_cast<LPWSTR>(text);
        in.item.lParam = param;
        return reinterpret_cast<HTREEITEM>(
            SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&in)));
    }
    // The item matters for relations such as next, parent and child; the root, the caret and the
    // first visible row are asked for without one.
    HTREEITEM next(UINT code, HTREEITEM item = nullptr) {
        return reinterpret_cast<HTREEITEM>(
            SendMessageW(tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
    }
    HTREEITEM caret() { return next(TVGN_CARET); }
    // Returns "?" when the control does not know the handle, which the deletion tests use as the
    // sign of a dead item. No item may therefore be labelled "?" in these tests.
    std::u16string textOf(HTREEITEM item) {
        WCHAR buffer[300] = {};
        TVITEMW get{};
        get.mask = TVIF_TEXT;
        get.hItem = item;
        get.pszText = buffer;
        get.cchTextMax = 300;
        if (!SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&get))) return u"?";
        return buffer;
    }
    // Asks for every state bit, so callers must mask the result with the TVIS_ flag they mean.
    UINT stateOf(HTREEITEM item) {
        TVITEMW get{};
        get.mask = TVIF_STATE;
        get.hItem = item;
        get.stateMask = ~0u;
        SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&get));
        return get.state;
    }
    // Selects as a program does, by message and not by mouse or key. False means that the handle
    // was not accepted or the parent refused the change.
    bool select(HTREEITEM item) {
        return SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    }
    // The code is TVE_EXPAND or TVE_COLLAPSE. False means the branch was left as it was.
    bool expand(HTREEITEM item, UINT code) {
        return SendMessageW(tree, TVM_EXPAND, code, reinterpret_cast<LPARAM>(item));
    }
    // In client coordinates. With textOnly the rectangle covers the label, without it the whole
    // row. The message's result is not looked at, so the item must be in an open branch for the
    // rectangle to mean anything.
    RECT rectOf(HTREEITEM item, bool textOnly = true) {
        RECT r{};
        // TVM_GETITEMRECT reads the handle from the start of the rectangle and then overwrites it
        // with the answer. Copying the bytes avoids writing a handle through a RECT pointer.
        std::memcpy(&r, &item, sizeof(item));  // the item travels in the rectangle
        SendMessageW(tree, TVM_GETITEMRECT, textOnly, reinterpret_cast<LPARAM>(&r));
        return r;
    }
    // Turns a client point into the "x y" text of a script command, in screen coordinates.
    std::string at(POINT p) {
        ClientToScreen(tree, &p);
        return std::to_string(p.x) + " " + std::to_string(p.y);
    }
    // Four pixels inside the label's left edge and halfway down the row. Ask for it only once the
    // item is shown, and again after anything that moves the rows.
    std::string labelPoint(HTREEITEM item) {
        RECT r = rectOf(item);
        return at(POINT{r.left + 4, (r.top + r.bottom) / 2});
    }
    // The +/- button sits in the indent column just left of the label.
    std::string buttonPoint(HTREEITEM item) {
        // Taking the label's rectangle as the base makes the point follow the item's depth, since
        // each level shifts label and button together.
        RECT r = rectOf(item);
        return at(POINT{r.left - 11, (r.top + r.bottom) / 2});
    }
    // The codes in the order of arrival, for tests that check the whole sequence and so also that
    // nothing extra was sent.
    std::vector<int> codes() const {
        std::vector<int> out;
        for (const Seen& s : seen) out.push_back(s.code);
        return out;
    }
    // Gives the first match, not the latest, so tests clear the record when an earlier
    // notification of the same code would hide the one they want. The pointer is good until the
    // record changes.
    const Seen* find(int code) const {
        for (const Seen& s : seen)
            if (s.code == code) return &s;
        return nullptr;
    }
    // A folder A with a1 (holding a1x) and a2, then a folder B: a small tree to walk.
    void fillSmallTree() {
        // The lParams tell the items apart in the notifications: 1 and 2 at the root, 11 and 12
        // under A, 111 for a1x. Both folders start closed. The handles are overwritten on each
        // call, so a test that loops must empty the tree before filling it again.
        a = insert(TVI_ROOT, u"A", 1);
        a1 = insert(a, u"a1", 11);
        a1x = insert(a1, u"a1x", 111);
        a2 = insert(a, u"a2", 12);
        b = insert(TVI_ROOT, u"B", 2);
    }
    HWND parent = nullptr;
    HWND tree = nullptr;
    HTREEITEM a = nullptr, a1 = nullptr, a1x = nullptr, a2 = nullptr, b = nullptr;
};

TEST_F(TreeViewTest, ItemsLinkAsInsertedAndTheRelationsAreWalked) {
    fillSmallTree();
    // Inserted last but placed first, so the root level reads First, A, B; the next insertion
    // makes A's children a1, between, a2.
    HTREEITEM first = insert(TVI_ROOT, u"First", 0, TVI_FIRST);
    HTREEITEM between = insert(a, u"between", 0, a1);
    EXPECT_EQ(next(TVGN_ROOT), first);
    EXPECT_EQ(next(TVGN_NEXT, first), a);
    EXPECT_EQ(next(TVGN_NEXT, a), b);
    EXPECT_EQ(next(TVGN_NEXT, b), nullptr);
    EXPECT_EQ(next(TVGN_PREVIOUS, a), first);
    EXPECT_EQ(next(TVGN_PREVIOUS, first), nullptr);
    EXPECT_EQ(next(TVGN_CHILD, a), a1);
    EXPECT_EQ(next(TVGN_NEXT, a1), between);
    EXPECT_EQ(next(TVGN_NEXT, between), a2);
    EXPECT_EQ(next(TVGN_PARENT, a1x), a1);
    // A root item has no parent: the answer is null, not TVI_ROOT.
    EXPECT_EQ(next(TVGN_PARENT, a), nullptr);
    EXPECT_EQ(next(TVGN_CHILD, a2), nullptr);
    EXPECT_EQ(next(TVGN_CARET), nullptr);
    // Five items from the small tree and two more. Items inside closed branches count too.
    EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 7);
    EXPECT_EQ(textOf(a1x), u"a1x");
}

TEST_F(TreeViewTest, GetAndSetItemFields) {
    fillSmallTree();
    // Just room for "a1" and its terminator, as cchTextMax counts the terminator as well.
    WCHAR small[3] = {};
    TVITEMW get{};
    get.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN;
    get.hItem = a1;
    get.pszText = small;
    get.cchTextMax = 3;
    ASSERT_TRUE(SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&get)));
    EXPECT_EQ(std::u16string(small), u"a1");
    EXPECT_EQ(get.lParam, 11);
    EXPECT_EQ(get.cChildren, 1);
    TVITEMW set{};
    // TVIF_PARAM is left out while set.lParam is 0, so a control that ignored the mask would wipe
    // the item's 11. The last check of this test relies on that.
    set.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    set.hItem = a1;
    set.pszText = const_cast<LPWSTR>(u"renamed folder");
    set.iImage = 2;
    set.iSelectedImage = 2;
    ASSERT_TRUE(SendMessageW(tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&set)));
    EXPECT_EQ(textOf(a1), u"renamed folder");
    TVITEMW image{};
    image.mask = TVIF_IMAGE | TVIF_PARAM;
    image.hItem = a1;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&image));
    EXPECT_EQ(image.iImage, 2);
    EXPECT_EQ(image.lParam, 11) << "fields outside the mask stay";
}

TEST_F(TreeViewTest, SelectingTellsTheParentBeforeAndAfterAndBeforeItReturns) {
    fillSmallTree();
    // Created after the tree is filled, so the insertions are not in the recorded sequence.
    MessageRecorder rec(tree);
    ASSERT_TRUE(select(a));
    // The handler's own questions to the control come between.
    EXPECT_SEQUENCE(rec, {expectedAnyParam(tree, TVM_SELECTITEM),
                          notified(parent, TVN_SELCHANGINGW), optional(TVM_GETNEXTITEM),
                          notified(parent, TVN_SELCHANGEDW), optional(TVM_GETNEXTITEM)});
    // Exact count: selecting a visible root item must cause no expansion or other notification.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].newParam, 1);
    EXPECT_EQ(seen[0].caret, nullptr) << "changing: the selection is still the old one";
    EXPECT_EQ(seen[1].caret, a) << "changed: the new selection is in place";
    // A selection made by message reports neither mouse nor keyboard as its cause.
    EXPECT_EQ(seen[1].action, static_cast<UINT>(TVC_UNKNOWN));
    seen.clear();
    ASSERT_TRUE(select(b));
    ASSERT_EQ(seen.size(), 2u);
    // The change from A to B carries both items: A's lParam 1 as the old one and B's 2 as the new
    // one.
    EXPECT_EQ(seen[1].oldParam, 1);
    EXPECT_EQ(seen[1].newParam, 2);
    EXPECT_TRUE(stateOf(b) & TVIS_SELECTED);
    EXPECT_FALSE(stateOf(a) & TVIS_SELECTED);
}

TEST_F(TreeViewTest, ARefusedChangeKeepsTheSelection) {
    fillSmallTree();
    select(a);
    seen.clear();
    // A nonzero answer to the "changing" notification forbids the change.
    answers[TVN_SELCHANGINGW] = TRUE;
    EXPECT_FALSE(select(b));
    EXPECT_EQ(caret(), a);
    // The refused change stops after the question; no "changed" notification may follow.
    EXPECT_EQ(codes(), (std::vector<int>{TVN_SELCHANGINGW}));
}

TEST_F(TreeViewTest, SelectingAHiddenItemOpensItsBranch) {
    fillSmallTree();
    // a1x lies two levels down, so both A and a1 have to open for it to be seen.
    ASSERT_TRUE(select(a1x));
    EXPECT_TRUE(stateOf(a) & TVIS_EXPANDED);
    EXPECT_TRUE(stateOf(a1) & TVIS_EXPANDED);
}

TEST_F(TreeViewTest, ExpandingTellsTheParentBeforeAndAfter) {
    fillSmallTree();
    MessageRecorder rec(tree);
    ASSERT_TRUE(expand(a, TVE_EXPAND));
    EXPECT_SEQUENCE(rec, {expectedAnyParam(tree, TVM_EXPAND), notified(parent, TVN_ITEMEXPANDINGW),
                          optional(TVM_GETNEXTITEM), notified(parent, TVN_ITEMEXPANDEDW),
                          optional(TVM_GETNEXTITEM)});
    EXPECT_TRUE(stateOf(a) & TVIS_EXPANDED);
    EXPECT_EQ(seen[0].action, static_cast<UINT>(TVE_EXPAND));
    EXPECT_EQ(seen[0].newParam, 1);
    // This runs while the parent still lets expansions through, so the failure comes from the
    // missing children and not from a refusal.
    EXPECT_FALSE(expand(a2, TVE_EXPAND)) << "an item without children does not open";
    answers[TVN_ITEMEXPANDINGW] = TRUE;
    EXPECT_FALSE(expand(a, TVE_COLLAPSE));
    EXPECT_TRUE(stateOf(a) & TVIS_EXPANDED) << "the parent refused";
}

TEST_F(TreeViewTest, CollapsingMovesAHiddenSelectionToTheBranch) {
    fillSmallTree();
    // Opens A and a1 on the way, which is what gives the next step a branch to close over the
    // selection.
    select(a1x);
    seen.clear();
    ASSERT_TRUE(expand(a, TVE_COLLAPSE));
    EXPECT_EQ(caret(), a);
    // The order is part of the contract: the branch is reported closed first, and only then does
    // the selection move up to A.
    EXPECT_EQ(codes(), (std::vector<int>{TVN_ITEMEXPANDINGW, TVN_ITEMEXPANDEDW, TVN_SELCHANGINGW,
                                         TVN_SELCHANGEDW}));
}

TEST_F(TreeViewTest, TappingTheButtonTogglesTheBranchAndTappingALabelSelects) {
    fillSmallTree();
    runScript("tap " + buttonPoint(a) + "\n");
    EXPECT_TRUE(stateOf(a) & TVIS_EXPANDED);
    EXPECT_EQ(caret(), nullptr) << "the button does not select";
    // The pause keeps this tap from pairing with the one before it as a double tap. The point for
    // a2 is computed here, after A has opened, because a2 has no place on screen before that.
    runScript("wait 600\ntap " + labelPoint(a2) + "\n");
    EXPECT_EQ(caret(), a2);
    const Seen* changed = find(TVN_SELCHANGEDW);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->action, static_cast<UINT>(TVC_BYMOUSE));
    // A button tap closes the branch around the selected a2, so the caret moves to A although the
    // tap itself selects nothing.
    runScript("wait 600\ntap " + buttonPoint(a) + "\n");
    EXPECT_FALSE(stateOf(a) & TVIS_EXPANDED);
    EXPECT_EQ(caret(), a) << "the selection left the closed branch";
}

TEST_F(TreeViewTest, ADoubleTapTellsTheParentAndTogglesTheBranch) {
    fillSmallTree();
    MessageRecorder rec(tree);
    runScript("dtap " + labelPoint(a) + "\n");
    std::vector<int> got = rec.notifyCodes();
    // The first tap of the pair sends notifications of its own, such as those for the selection.
    // The comparison starts at NM_DBLCLK to leave them out.
    auto dbl = std::find(got.begin(), got.end(), NM_DBLCLK);
    ASSERT_NE(dbl, got.end());
    EXPECT_EQ(std::vector<int>(dbl, got.end()),
              (std::vector<int>{NM_DBLCLK, TVN_ITEMEXPANDINGW, TVN_ITEMEXPANDEDW}));
    EXPECT_TRUE(stateOf(a) & TVIS_EXPANDED);
    // A nonzero answer to NM_DBLCLK means the parent has dealt with it, so the control must not
    // toggle. A is open at this point and would otherwise close.
    answers[NM_DBLCLK] = TRUE;
    runScript("wait 600\ndtap " + labelPoint(a) + "\n");
    EXPECT_TRUE(stateOf(a) & TVIS_EXPANDED) << "the parent took the double tap";
}

// One step of a key walk: the keys to press, then the label selected and the state of A expected
// after them.
struct KeyCase {
    const char* keys;
    const char16_t* selected;
    bool aExpanded;
};

TEST_F(TreeViewTest, CursorKeysMoveTheSelectionAndOpenAndCloseBranches) {
    // Each step starts from the state the one before it left, so the steps cannot be reordered or
    // removed singly. In the third, Up goes from B back to A and Right then opens it.
    const KeyCase cases[] = {
        {"Down", u"A", false},     // nothing selected: the first row
        {"Down", u"B", false},     // A is closed: its children are passed over
        {"Up Right", u"A", true},  // Right opens
        {"Right", u"a1", true},    // Right on an open branch enters it
        {"Down", u"a2", true},     // a1 is closed, so a1x is passed over
        {"Left", u"A", true},      // Left on a leaf goes to the parent
        {"Left", u"A", false},     // Left on an open branch closes it
        {"End", u"B", false},      // End and Home: the last and first rows
        {"Home", u"A", false},
    };
    fillSmallTree();
    // Scripted keys go to the window with the focus, so the tree must have it.
    SetFocus(tree);
    for (const KeyCase& c : cases) {
        runScript(std::string("key ") + c.keys + "\n");
        EXPECT_EQ(textOf(caret()), c.selected) << c.keys;
        EXPECT_EQ((stateOf(a) & TVIS_EXPANDED) != 0, c.aExpanded) << c.keys;
    }
    // This is the first selection change on record, the one made by the first Down.
    const Seen* changed = find(TVN_SELCHANGEDW);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->action, static_cast<UINT>(TVC_BYKEYBOARD));
}

TEST_F(TreeViewTest, EnterTellsTheParent) {
    fillSmallTree();
    select(a);
    SetFocus(tree);
    seen.clear();
    runScript("key Enter\n");
    // Enter is reported twice, as a plain key and as NM_RETURN; the test does not fix which comes
    // first.
    EXPECT_NE(find(NM_RETURN), nullptr);
    EXPECT_NE(find(TVN_KEYDOWN), nullptr);
}

TEST_F(TreeViewTest, ScrollingKeepsTheSelectionInView) {
    std::vector<HTREEITEM> items;
    // The labels repeat after ten items, so the checks compare handles and not texts.
    for (int i = 0; i < 100; ++i)
        items.push_back(insert(TVI_ROOT, (u"item " + std::u16string(1, u'0' + i % 10)).c_str(), i));
    SetFocus(tree);
    RECT client;
    GetClientRect(tree, &client);
    // True when the whole row lies within the client area; a row cut at the top or bottom edge
    // does not count.
    auto inView = [&](HTREEITEM item) {
        RECT r = rectOf(item, false);
        return r.top >= client.top && r.bottom <= client.bottom;
    };
    runScript("key End\n");
    EXPECT_EQ(caret(), items.back());
    EXPECT_TRUE(inView(items.back()));
    EXPECT_NE(next(TVGN_FIRSTVISIBLE), items.front());
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(tree, SB_VERT, &info);
    int page = static_cast<int>(SendMessageW(tree, TVM_GETVISIBLECOUNT, 0, 0));
    // The range is counted in rows, 0 to 99, and the page is the number of rows that fit whole.
    EXPECT_EQ(info.nMax, 99);
    EXPECT_EQ(info.nPage, static_cast<UINT>(page));
    // At the very end the last row sits at the bottom. Were the page 16 rows, the top row would be
    // 84 and the last one shown 84 + 15 = 99.
    EXPECT_EQ(info.nPos, 100 - page);
    runScript("key PageUp\n");
    EXPECT_TRUE(inView(caret()));
    EXPECT_NE(caret(), items.back());
    // Item 3 lies above the rows shown, so the tree scrolls up just far enough to make it the top
    // row. The page-down check below counts from there.
    ASSERT_TRUE(select(items[3]));
    EXPECT_TRUE(inView(items[3])) << "a selection by message is scrolled to as well";
    SendMessageW(tree, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(next(TVGN_FIRSTVISIBLE), items[static_cast<size_t>(3 + page)]);
    ASSERT_TRUE(SendMessageW(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(items[60])));
    EXPECT_TRUE(inView(items[60]));
}

// Another program's new or deleted file changes the tree above what the user looks at.
TEST_F(TreeViewTest, ItemsAddedOrDeletedAboveTheFirstShownLeaveItAtTheTop) {
    std::vector<HTREEITEM> items;
    for (int i = 0; i < 100; ++i) items.push_back(insert(TVI_ROOT, u"item", i));
    // Two pages down put items 0, 1 and 2 well above the first row shown, where the insertions and
    // the deletion below take place.
    SendMessageW(tree, WM_VSCROLL, SB_PAGEDOWN, 0);
    SendMessageW(tree, WM_VSCROLL, SB_PAGEDOWN, 0);
    HTREEITEM shown = next(TVGN_FIRSTVISIBLE);
    ASSERT_NE(shown, items.front());
    insert(TVI_ROOT, u"new", 0, TVI_FIRST);
    // Two rows are now added above the view. With a page of 16 the item shown first would move
    // from row 32 to row 34, and the scroll position must follow; the deletion below takes it back
    // to 33.
    insert(TVI_ROOT, u"newer", 0, items[1]);
    EXPECT_EQ(next(TVGN_FIRSTVISIBLE), shown);
    SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(items[2]));
    EXPECT_EQ(next(TVGN_FIRSTVISIBLE), shown);
    // An item added at the end lies below the view, so here the position must not be adjusted.
    insert(TVI_ROOT, u"below", 0, TVI_LAST);
    EXPECT_EQ(next(TVGN_FIRSTVISIBLE), shown);
}

TEST_F(TreeViewTest, ALabelEditBeginsWithTheEditBoxInPlace) {
    fillSmallTree();
    select(a);
    MessageRecorder rec(tree);
    auto edit =
        reinterpret_cast<HWND>(SendMessageW(tree, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(a)));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(tree, TVM_GETEDITCONTROL, 0, 0)), edit);
    const Seen* begun = find(TVN_BEGINLABELEDITW);
    ASSERT_NE(begun, nullptr);
    // Holds only if the control creates the edit box before it sends the begin notification, which
    // lets a handler adjust the box.
    EXPECT_EQ(begun->edit, edit) << "the handler can reach the edit box";
    EXPECT_EQ(begun->editText, u"A");
    EXPECT_EQ(begun->text, u"A");
    EXPECT_EQ(begun->newParam, 1);
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(GetParent(edit), tree);
    // EM_GETSEL packs the start into the low word and the end into the high word; for the
    // one-letter label "A" that is 0 and 1.
    DWORD sel = static_cast<DWORD>(SendMessageW(edit, EM_GETSEL, 0, 0));
    EXPECT_EQ(LOWORD(sel), 0);
    EXPECT_EQ(HIWORD(sel), 1) << "the label is all selected";
}

TEST_F(TreeViewTest, ARefusedBeginLeavesNoEditBox) {
    fillSmallTree();
    // For this notification a nonzero answer means no edit. The control must then take down the
    // box it had already prepared.
    answers[TVN_BEGINLABELEDITW] = TRUE;
    EXPECT_EQ(SendMessageW(tree, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(a)), 0);
    EXPECT_EQ(SendMessageW(tree, TVM_GETEDITCONTROL, 0, 0), 0);
    // An edit that was refused never began, so it has no end to report.
    EXPECT_EQ(find(TVN_ENDLABELEDITW), nullptr);
}

struct EndCase {
    const char* name;
    const char* script;  // after "type plan"
    // What the parent returns at the end of the edit: TRUE lets the control take the new text,
    // FALSE keeps the old label.
    LRESULT answer;
    // False for Escape: the end is still reported, but without a text, and then even the answer
    // TRUE changes nothing.
    bool hasText;
    const char16_t* label;
};

TEST_F(TreeViewTest, ALabelEditEndsByEnterFocusOrEscape) {
    const EndCase cases[] = {
        {"Enter, accepted", "key Enter\n", TRUE, true, u"plan"},
        {"Enter, refused", "key Enter\n", FALSE, true, u"A"},
        {"Escape", "key Escape\n", TRUE, false, u"A"},
        {"focus leaves", "", TRUE, true, u"plan"},
    };
    // Each round fills an empty tree and empties it at the bottom, so a case does not depend on
    // the label the one before it left.
    for (const EndCase& c : cases) {
        fillSmallTree();
        select(a);
        seen.clear();
        answers[TVN_ENDLABELEDITW] = c.answer;
        ASSERT_TRUE(SendMessageW(tree, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(a))) << c.name;
        // The edit starts with the whole label selected, so the typed text replaces "A" and the
        // result is "plan", not "Aplan".
        runScript(std::string("type plan\n") + c.script);
        // An empty script marks the case in which moving the focus to the parent ends the edit.
        if (!*c.script) SetFocus(parent);
        const Seen* ended = find(TVN_ENDLABELEDITW);
        ASSERT_NE(ended, nullptr) << c.name;
        EXPECT_EQ(ended->hasText, c.hasText) << c.name;
        if (c.hasText) {
            EXPECT_EQ(ended->text, u"plan") << c.name;
        }
        EXPECT_EQ(ended->newParam, 1) << c.name;
        EXPECT_EQ(textOf(a), c.label) << c.name;
        EXPECT_EQ(SendMessageW(tree, TVM_GETEDITCONTROL, 0, 0), 0) << c.name;
        // Ending by key hands the focus back to the tree. The focus case is left out because there
        // the test itself gave the focus to the parent.
        if (*c.script) {
            EXPECT_EQ(GetFocus(), tree) << c.name;
        }
        int ends = 0;
        // Closing the box on Enter or Escape also takes its focus away, which is an end of its
        // own; the two must not both be reported.
        for (const Seen& s : seen) ends += s.code == TVN_ENDLABELEDITW;
        EXPECT_EQ(ends, 1) << c.name << ": one end only";
        SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    }
}

// A middle click in the label's box pastes the desktop's primary selection there, its first
// line only, and the edit goes on to end as typed text does.
TEST_F(TreeViewTest, AMiddleClickPastesThePrimarySelectionIntoTheLabelEdit) {
    fillSmallTree();
    select(a);
    answers[TVN_ENDLABELEDITW] = TRUE;
    platform::HostPrimarySelection host;
    // Two lines, so that the check for "Aplan" also shows the second one was dropped.
    host.fetch = [] { return std::optional<std::u16string>(u"plan\r\nsecond line"); };
    platform::setHostPrimarySelection(std::move(host));
    auto edit =
        reinterpret_cast<HWND>(SendMessageW(tree, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(a)));
    ASSERT_NE(edit, nullptr);
    RECT box;
    GetWindowRect(edit, &box);
    // A click near the right edge puts the caret behind the "A" and drops the initial selection,
    // so the paste is added to the label and does not replace it.
    platform::injectMiddleClick(POINT{box.right - 2, (box.top + box.bottom) / 2});
    // The click must be handled before the next line takes the selection source away.
    pump();
    // The source is set for the whole platform and not for this tree, so it is put back before any
    // check can end the test.
    platform::setHostPrimarySelection({});
    EXPECT_EQ(GetFocus(), edit) << "the click leaves the edit open";
    runScript("key Enter\n");
    const Seen* ended = find(TVN_ENDLABELEDITW);
    ASSERT_NE(ended, nullptr);
    EXPECT_EQ(ended->text, u"Aplan");
    EXPECT_EQ(textOf(a), u"Aplan");
}

TEST_F(TreeViewTest, AnEditEndedFromTheEndHandlerIsNotEndedTwice) {
    fillSmallTree();
    answers[TVN_ENDLABELEDITW] = FALSE;
    SendMessageW(tree, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(a));
    // The handler's message box takes the focus away from the edit box, as a failed rename does.
    WNDPROC previous = reinterpret_cast<WNDPROC>(GetWindowLongW(parent, GWL_WNDPROC));
    // A lambda must capture nothing to become a window procedure, so the procedure to call next is
    // kept in a static.
    static WNDPROC chained;
    chained = previous;
    SetWindowLongW(parent, GWL_WNDPROC,
                   reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                       // The original procedure records the notification first. Then the focus
                       // moves while the control is still waiting for the answer, just when a
                       // second end could start from within the first.
                       LRESULT r = CallWindowProcW(chained, h, m, w, l);
                       if (m == WM_NOTIFY &&
                           static_cast<int>(reinterpret_cast<NMHDR*>(l)->code) == TVN_ENDLABELEDITW)
                           SetFocus(h);
                       return r;
                   }));
    runScript("key Enter\n");
    int ends = 0;
    for (const Seen& s : seen) ends += s.code == TVN_ENDLABELEDITW;
    // The loss of focus inside the handler must find the edit already ending and add no second
    // notification.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(SendMessageW(tree, TVM_GETEDITCONTROL, 0, 0), 0);
}

// A label or an edit box holding more than an edit allows still reaches the handler cut and
// terminated, within the room the notification gives.
TEST_F(TreeViewTest, OverlongLabelsReachTheHandlerCutAndTerminated) {
    // 400 characters against the MAX_PATH - 1 = 259 that fit beside the terminator.
    const std::u16string longName(400, u'x');
    HTREEITEM item = insert(TVI_ROOT, longName.c_str());
    auto edit = reinterpret_cast<HWND>(
        SendMessageW(tree, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(item)));
    ASSERT_NE(edit, nullptr);
    const Seen* begun = find(TVN_BEGINLABELEDITW);
    ASSERT_NE(begun, nullptr);
    EXPECT_EQ(begun->text.size(), static_cast<size_t>(MAX_PATH - 1));
    // Sets the text directly and not by typing, so the box can hold more than the edit would
    // accept from the keyboard.
    SetWindowTextW(edit, std::u16string(500, u'y').c_str());
    answers[TVN_ENDLABELEDITW] = TRUE;
    runScript("key Enter\n");
    const Seen* ended = find(TVN_ENDLABELEDITW);
    ASSERT_NE(ended, nullptr);
    // Handler and tree must agree: both get the first 259 of the 500 characters.
    EXPECT_EQ(ended->text, std::u16string(MAX_PATH - 1, u'y'));
    EXPECT_EQ(textOf(item), std::u16string(MAX_PATH - 1, u'y'));
}

TEST_F(TreeViewTest, ATapOnTheSelectedLabelStartsAnEditUnlessASecondTapFollows) {
    fillSmallTree();
    SetFocus(tree);
    // The item has to be selected before the tap, because only a tap on an already selected label
    // starts an edit.
    select(b);
    runScript("tap " + labelPoint(b) + "\nwait 300\n");
    EXPECT_EQ(SendMessageW(tree, TVM_GETEDITCONTROL, 0, 0), 0) << "not before the double-tap time";
    // 700 ms have now passed since the tap, so no second tap can turn it into a double tap and the
    // edit opens.
    runScript("wait 400\n");
    auto edit = reinterpret_cast<HWND>(SendMessageW(tree, TVM_GETEDITCONTROL, 0, 0));
    ASSERT_NE(edit, nullptr);
    EXPECT_NE(find(TVN_BEGINLABELEDITW), nullptr);
    // The final 700 ms give an edit wrongly left pending by the first tap the time to show itself.
    // B has no children, so the double tap toggles nothing.
    runScript("key Escape\nwait 600\ndtap " + labelPoint(b) + "\nwait 700\n");
    EXPECT_EQ(SendMessageW(tree, TVM_GETEDITCONTROL, 0, 0), 0) << "a double tap edits nothing";
    runScript("wait 600\ntap " + labelPoint(a) + "\nwait 700\n");
    EXPECT_EQ(SendMessageW(tree, TVM_GETEDITCONTROL, 0, 0), 0)
        << "a tap on another item only selects it";
}

struct DeleteCase {
    const char* name;
    int deleted;   // 0 A, 1 a1, 2 a2
    int selected;  // before: 0 A, 1 a1, 2 a2, 3 a1x, 4 B
    const char16_t* after;
};

TEST_F(TreeViewTest, DeletingABranchTakesItsChildrenAndMovesTheSelection) {
    const DeleteCase cases[] = {
        {"branch with the selection inside, to the next sibling", 0, 3, u"B"},
        {"first child, to the next sibling", 1, 1, u"a2"},
        {"last child, to the previous sibling", 2, 2, u"a1"},
        {"selection elsewhere stays", 1, 4, u"B"},
    };
    for (const DeleteCase& c : cases) {
        fillSmallTree();
        // The order must match the numbers in DeleteCase, for both the deleted and the selected
        // item.
        HTREEITEM items[] = {a, a1, a2, a1x, b};
        select(items[c.selected]);
        seen.clear();
        ASSERT_TRUE(
            SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(items[c.deleted])))
            << c.name;
        EXPECT_EQ(textOf(caret()), c.after) << c.name;
        int deletions = 0;
        for (const Seen& s : seen) deletions += s.code == TVN_DELETEITEMW;
        // Deleting A removes A, a1, a1x and a2; deleting a1 removes a1 and a1x; a2 goes alone.
        // Each removed item is reported, not just the top of the branch.
        int removed = c.deleted == 0 ? 4 : c.deleted == 1 ? 2 : 1;
        EXPECT_EQ(deletions, removed) << c.name;
        EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 5 - removed) << c.name;
        EXPECT_EQ(textOf(items[c.deleted]), u"?") << c.name << ": the handle is dead";
        // TVI_ROOT empties the tree for the next round. The notifications this causes are cleared
        // there before anything is counted.
        SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
        EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 0);
    }
}

TEST_F(TreeViewTest, AHandleStaysDeadWhenANewItemTakesItsPlace) {
    HTREEITEM old = insert(TVI_ROOT, u"old");
    ASSERT_TRUE(SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(old)));
    HTREEITEM fresh = insert(TVI_ROOT, u"fresh");
    // The handle must differ even if the new item reuses the old one's storage, or a caller
    // holding the old handle would act on the wrong item.
    EXPECT_NE(fresh, old);
    EXPECT_EQ(textOf(old), u"?");
    EXPECT_EQ(textOf(fresh), u"fresh");
    EXPECT_FALSE(SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(old)));
    EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 1) << "the new item is not deleted";
}

TEST_F(TreeViewTest, LabelsStayWhileOthersAreDeletedAndRelabelled) {
    // Enough labels, most of them given up, that the tree makes its label storage again.
    constexpr int kItems = 3000;
    std::vector<HTREEITEM> items;
    auto label = [](int i) { return u"label " + platform::fromUtf8(std::to_string(i)); };
    for (int i = 0; i < kItems; ++i) items.push_back(insert(TVI_ROOT, label(i).c_str()));
    TVITEMW set{};
    set.mask = TVIF_HANDLE | TVIF_TEXT;
    set.hItem = items[0];
    for (int round = 0; round < 2000; ++round) {
        std::u16string relabelled = u"relabelled " + platform::fromUtf8(std::to_string(round));
        // The text lives only for this round, so the tree must keep a copy of it.
        set.pszText = relabelled.data();
        SendMessageW(tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&set));
    }
    for (int i = 1; i < kItems; ++i) {
        if (i % 3) SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(items[i]));
    }
    EXPECT_EQ(textOf(items[0]), u"relabelled 1999");
    // Compares each survivor with its own label, which catches labels that were mixed up or lost
    // when the storage was rebuilt.
    for (int i = 3; i < kItems; i += 3) ASSERT_EQ(textOf(items[i]), label(i)) << i;
    EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), kItems / 3);
}

TEST_F(TreeViewTest, DeletingTheOnlyItemOfAFolderSelectsTheFolder) {
    HTREEITEM folder = insert(TVI_ROOT, u"folder");
    HTREEITEM only = insert(folder, u"only");
    select(only);
    ASSERT_TRUE(SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(only)));
    // With no sibling to go to, the selection moves up to the parent.
    EXPECT_EQ(caret(), folder);
    EXPECT_EQ(next(TVGN_CHILD, folder), nullptr);
}

TEST_F(TreeViewTest, AFailedDeletionSetsTheLastError) {
    fillSmallTree();
    SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(a1x));
    // Reset first, so that the error read below can only come from the second, failing deletion.
    SetLastError(0);
    EXPECT_FALSE(SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(a1x)));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 4);
}

TEST_F(TreeViewTest, DeletingTheEditedItemEndsTheEditAsCancelled) {
    fillSmallTree();
    expand(a, TVE_EXPAND);
    ASSERT_TRUE(SendMessageW(tree, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(a1)));
    // Deletes the folder around the edited item and not the item itself; the edit must end all the
    // same, as its item goes with the branch.
    SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(a));
    const Seen* ended = find(TVN_ENDLABELEDITW);
    ASSERT_NE(ended, nullptr);
    EXPECT_FALSE(ended->hasText);
    EXPECT_EQ(SendMessageW(tree, TVM_GETEDITCONTROL, 0, 0), 0);
}

TEST_F(TreeViewTest, DumpListsEveryItemInTreeOrder) {
    fillSmallTree();
    // a2 starts hidden, so selecting it opens A. That is why the dump shows A expanded.
    select(a2);
    expand(a1, TVE_COLLAPSE);
    std::string out = runScript("dump\n");
    // The dump lists a1x although a1 is closed. The text runs from the opening to the closing
    // bracket, so an extra, missing or misplaced item fails the match.
    EXPECT_NE(
        out.find("\"items\":[{\"text\":\"A\",\"depth\":0,\"selected\":false,\"expanded\":true},"
                 "{\"text\":\"a1\",\"depth\":1,\"selected\":false,\"expanded\":false},"
                 "{\"text\":\"a1x\",\"depth\":2,\"selected\":false,\"expanded\":false},"
                 "{\"text\":\"a2\",\"depth\":1,\"selected\":true,\"expanded\":false},"
                 "{\"text\":\"B\",\"depth\":0,\"selected\":false,\"expanded\":false}]"),
        std::string::npos)
        << out;
}

TEST_F(TreeViewTest, TheImageListIsSwappedAndRefusedHandlesAreNotFollowed) {
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24, 1, 0);
    // Setting a list returns the one before it, and a new tree has none.
    EXPECT_EQ(SendMessageW(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(list)),
              0);
    EXPECT_EQ(SendMessageW(tree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0),
              reinterpret_cast<LRESULT>(list));
    fillSmallTree();
    // A value the tree never gave out as a handle must be looked up and refused, not used as an
    // address.
    EXPECT_EQ(insert(reinterpret_cast<HTREEITEM>(0x12345), u"orphan"), nullptr);
    EXPECT_FALSE(select(reinterpret_cast<HTREEITEM>(0x12345)));
    // The list is taken off the tree before it is destroyed, so the tree is not left holding a
    // dead one.
    SendMessageW(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, 0);
    ImageList_Destroy(list);
}

}  // namespace

namespace {
// A row wider than the pane gives the tree a horizontal bar; scrolling it moves the rows to
// the left, the label edit box with them.
TEST_F(TreeViewTest, ALongRowScrollsSideways) {
    HTREEITEM root = insert(TVI_ROOT, u"ROOT");
    HTREEITEM child = insert(root, u"a name much longer than the two hundred and forty pixels");
    // The long child counts toward the width only while its row is shown.
    expand(root, TVE_EXPAND);
    UpdateWindow(tree);
    SCROLLINFO bar{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(tree, SB_HORZ, &bar));
    EXPECT_GT(bar.nMax, 240);
    RECT before = rectOf(child);
    SendMessageW(tree, WM_HSCROLL, SB_LINEDOWN, 0);
    SendMessageW(tree, WM_HSCROLL, SB_LINEDOWN, 0);
    // The size of one step is not fixed here; the rectangle is compared with the distance really
    // scrolled.
    int moved = GetScrollPos(tree, SB_HORZ);
    EXPECT_GT(moved, 0);
    EXPECT_EQ(rectOf(child).left, before.left - moved);
    SendMessageW(tree, WM_HSCROLL, SB_BOTTOM, 0);
    // The largest position leaves the last page in view. With a range up to 399 and a page of 240
    // it would be 399 - 240 + 1 = 160.
    EXPECT_EQ(GetScrollPos(tree, SB_HORZ), bar.nMax - static_cast<int>(bar.nPage) + 1);
    // With the long label gone the rows fit again. The position must fall back to 0, or they would
    // stay shifted to the left.
    TVITEMW shorter{};
    shorter.mask = TVIF_TEXT;
    shorter.hItem = child;
    shorter.pszText = const_cast<LPWSTR>(u"short");
    SendMessageW(tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&shorter));
    UpdateWindow(tree);
    EXPECT_EQ(GetScrollPos(tree, SB_HORZ), 0);
}
}  // namespace
