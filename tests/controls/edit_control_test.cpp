// The "edit" class: what its parent hears, and how it answers messages, keys, the stylus, the
// clipboard and the input method.
#include <cairo.h>
#include <gtest/gtest.h>
#include <unicode/ubrk.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/api/platform.h"
#include "platform/base/text.h"
#include "platform/controls/control_support.h"
#include "platform/core/clipboard.h"
#include "platform/core/input.h"
#include "platform/core/window_manager.h"
#include "platform/gdi/device_context.h"
#include "tests/support/message_recorder.h"
#include "tests/support/platform_test.h"
#include "tests/support/reference_image.h"

namespace {

using testing_support::expected;
using testing_support::expectedAnyParam;
using testing_support::MessageRecorder;
using testing_support::optional;

// Reaches the parent in the low word of the WM_COMMAND parameter, and a dump shows it as the
// control's id.
constexpr int kId = 502;

class EditControlTest : public testing_support::PlatformTest {
  protected:
    // The base class has to run first, since the parent window is created inside the session it
    // sets up.
    void SetUp() override {
        PlatformTest::SetUp();
        parent = makeParentWindow();
    }
    // Makes a child of 240 by 200 and gives it the focus, so script keys go to the control made
    // last. For a child window the menu argument carries the control's id.
    HWND make(DWORD style, const char16_t* text = u"") {
        HWND e = CreateWindowExW(
            0, u"edit", text, WS_CHILD | WS_VISIBLE | WS_BORDER | style, 0, 0, 240, 200, parent,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kId)), nullptr, nullptr);
        SetFocus(e);
        return e;
    }
    HWND memo(const char16_t* text = u"") {
        return make(ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, text);
    }
    // Asks for one unit more than the length for the terminator, then cuts the string to the count
    // actually copied.
    static std::u16string textOf(HWND e) {
        std::u16string buffer(static_cast<size_t>(GetWindowTextLengthW(e)) + 1, u'\0');
        buffer.resize(
            static_cast<size_t>(GetWindowTextW(e, buffer.data(), static_cast<int>(buffer.size()))));
        return buffer;
    }
    // Reads the selection through the two pointers, since the packed return value has just 16 bits
    // for each end. The pair is start and end in text order and does not tell which end the caret
    // is at.
    static std::pair<int, int> selOf(HWND e) {
        DWORD s = 0, t = 0;
        SendMessageW(e, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&t));
        return {static_cast<int>(s), static_cast<int>(t)};
    }
    // Keys pressed from the start of the text, and the selection they leave.
    struct KeysCase {
        std::string keys;
        std::pair<int, int> sel;
    };
    // Each case starts again from position 0, so a list of keys can be read on its own, whatever
    // the case before it did.
    void expectKeysSelect(HWND e, const std::vector<KeysCase>& cases) {
        for (const KeysCase& c : cases) {
            SCOPED_TRACE(c.keys);
            SendMessageW(e, EM_SETSEL, 0, 0);
            runScript(c.keys + "\n");
            EXPECT_EQ(selOf(e), c.sel);
        }
    }
    // The wParam of a notification: the id in the low word and the notification code in the high
    // word.
    WPARAM code(WORD notification) const { return MAKEWPARAM(kId, notification); }
    HWND parent = nullptr;
};

TEST_F(EditControlTest, TypingReplacingAndUndoingRaiseUpdateThenChange) {
    HWND e = memo(u"memo");
    SendMessageW(e, EM_SETSEL, 4, 4);
    struct Case {
        const char* name;
        UINT msg;
        WPARAM wp;
        LPARAM lp;
    };
    static const char16_t kInsert[] = u"2009-11-26 Thursday";
    // The cases run on one control, so their order counts: the replacement with undo leaves the
    // step that the undo case takes back, and text remains for the backspace.
    const Case cases[] = {
        {"typing", WM_CHAR, u'x', 1},
        {"replace without undo", EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(kInsert)},
        {"replace with undo", EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(kInsert)},
        {"undo", EM_UNDO, 0, 0},
        {"backspace", WM_CHAR, u'\b', 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case keeps the notifications of one message apart from those of
        // the next.
        MessageRecorder rec(e);
        SendMessageW(e, c.msg, c.wp, c.lp);
        EXPECT_SEQUENCE(rec, {expectedAnyParam(e, c.msg), optional(WM_TIMER),
                              expected(parent, WM_COMMAND, code(EN_UPDATE)),
                              expected(parent, WM_COMMAND, code(EN_CHANGE))});
    }
}

TEST_F(EditControlTest, AKeyTypedByScriptReachesASubclassedControlThenItsParentHearsIt) {
    HWND e = memo(u"memo");
    MessageRecorder rec(e);
    runScript("type x\n");
    EXPECT_SEQUENCE(rec, {optional(WM_KEYDOWN), expected(e, WM_CHAR, u'x'), optional(WM_TIMER),
                          expected(parent, WM_COMMAND, code(EN_UPDATE)),
                          expected(parent, WM_COMMAND, code(EN_CHANGE)), optional(WM_KEYUP),
                          optional(WM_TIMER)});
    // A new control has its caret at position 0, which is why the letter lands in front.
    EXPECT_EQ(textOf(e), u"xmemo");
}

// Loading a memo must not look like an edit: the parent hears nothing, and the modify flag and the
// undo history are both clear afterwards.
TEST_F(EditControlTest, SettingTheTextOfAMultilineControlIsNotAChange) {
    HWND e = memo();
    MessageRecorder rec(e);
    SetWindowTextW(e, u"loaded memo\r\nsecond line");
    EXPECT_SEQUENCE(rec, {expectedAnyParam(e, WM_SETTEXT)});
    EXPECT_EQ(SendMessageW(e, EM_GETMODIFY, 0, 0), FALSE);
    EXPECT_EQ(SendMessageW(e, EM_CANUNDO, 0, 0), FALSE);
    EXPECT_EQ(textOf(e), u"loaded memo\r\nsecond line");
}

// The same message on a single-line box does notify the parent, so code that fills such a box has
// to expect its own EN_CHANGE.
TEST_F(EditControlTest, SettingTheTextOfASingleLineControlIsReported) {
    HWND e = make(ES_AUTOHSCROLL);
    MessageRecorder rec(e);
    SetWindowTextW(e, u"Heading 1");
    EXPECT_SEQUENCE(rec,
                    {expectedAnyParam(e, WM_SETTEXT), expected(parent, WM_COMMAND, code(EN_UPDATE)),
                     expected(parent, WM_COMMAND, code(EN_CHANGE))});
}

TEST_F(EditControlTest, SelectionMessagesSendNoNotification) {
    HWND e = memo(u"abc abc");
    MessageRecorder rec(e);
    SendMessageW(e, EM_SETSEL, 4, 7);
    SendMessageW(e, EM_SCROLLCARET, 0, 0);
    EXPECT_SEQUENCE(rec, {expected(e, EM_SETSEL, 4), optional(WM_TIMER),
                          expected(e, EM_SCROLLCARET, 0), optional(WM_TIMER)});
    // With null pointers the answer comes packed, the start in the low word and the end in the
    // high word.
    EXPECT_EQ(SendMessageW(e, EM_GETSEL, 0, 0), MAKELRESULT(4, 7));
}

TEST_F(EditControlTest, GetTextCutsAtTheBufferAndAlwaysTerminates) {
    HWND e = memo(u"abcdef");
    // Filled with question marks so that a missing terminator would show. Four units leave room
    // for three characters and the zero, and the return value leaves the zero out.
    WCHAR small[4] = {u'?', u'?', u'?', u'?'};
    EXPECT_EQ(GetWindowTextW(e, small, 4), 3);
    EXPECT_EQ(std::u16string(small), u"abc");
    EXPECT_EQ(GetWindowTextLengthW(e), 6);
}

// With a limit of 10 and 6 units present, 4 of the 6 pasted units fit and 2 are left out. The
// parent hears EN_MAXTEXT before the update and the change.
TEST_F(EditControlTest, LimitCutsAPasteAndReportsMaxText) {
    HWND e = make(ES_AUTOHSCROLL, u"abcdef");
    SendMessageW(e, EM_LIMITTEXT, 10, 0);
    SendMessageW(e, EM_SETSEL, 6, 6);
    platform::setClipboardText(u"123456");
    MessageRecorder rec(e);
    SendMessageW(e, WM_PASTE, 0, 0);
    EXPECT_EQ(textOf(e), u"abcdef1234");
    EXPECT_SEQUENCE(rec, {expected(e, WM_PASTE, 0), optional(WM_TIMER),
                          expected(parent, WM_COMMAND, code(EN_MAXTEXT)),
                          expected(parent, WM_COMMAND, code(EN_UPDATE)),
                          expected(parent, WM_COMMAND, code(EN_CHANGE))});
    EXPECT_EQ(SendMessageW(e, EM_GETLIMITTEXT, 0, 0), 10);
    // The parent can say how much was left out; a key typed into the full box is one unit.
    EXPECT_EQ(SendMessageW(e, EM_GETLEFTOUT, 0, 0), 2);
    runScript("type z\n");
    EXPECT_EQ(textOf(e), u"abcdef1234");
    EXPECT_EQ(SendMessageW(e, EM_GETLEFTOUT, 0, 0), 1);
    // Selecting one character makes room: 10 - 1 + 1 is still 10, so the key goes in and the count
    // of what was left out returns to 0.
    SendMessageW(e, EM_SETSEL, 0, 1);
    runScript("type z\n");
    EXPECT_EQ(SendMessageW(e, EM_GETLEFTOUT, 0, 0), 0);
}

TEST_F(EditControlTest, SingleLinePasteTakesTheFirstLine) {
    HWND e = make(ES_AUTOHSCROLL);
    platform::setClipboardText(u"first\r\nsecond");
    SendMessageW(e, WM_PASTE, 0, 0);
    EXPECT_EQ(textOf(e), u"first");
}

// Works through one text: the copy leaves it alone, the cut takes " world" at 5 to 11, the paste
// puts that in front, and the clear removes it again.
TEST_F(EditControlTest, CutCopyPasteAndClearThroughMessages) {
    HWND e = memo(u"hello world");
    SendMessageW(e, EM_SETSEL, 0, 5);
    SendMessageW(e, WM_COPY, 0, 0);
    EXPECT_EQ(platform::clipboardText(), std::u16string(u"hello"));
    SendMessageW(e, EM_SETSEL, 5, 11);
    SendMessageW(e, WM_CUT, 0, 0);
    EXPECT_EQ(textOf(e), u"hello");
    EXPECT_EQ(platform::clipboardText(), std::u16string(u" world"));
    SendMessageW(e, EM_SETSEL, 0, 0);
    SendMessageW(e, WM_PASTE, 0, 0);
    EXPECT_EQ(textOf(e), u" worldhello");
    SendMessageW(e, EM_SETSEL, 0, 6);
    SendMessageW(e, WM_CLEAR, 0, 0);
    EXPECT_EQ(textOf(e), u"hello");
}

TEST_F(EditControlTest, KeysMoveTheCaretAndShiftSelects) {
    HWND e = memo(u"first line\r\nsecond");
    // The first line ends at 10, its CR and LF take 10 and 11, and the second runs from 12 to 18,
    // so Right from 10 lands on 12. An arrow without shift collapses a selection to its end on
    // that side instead of moving one further.
    expectKeysSelect(e, {
                            {"key End", {10, 10}},
                            {"key End Right", {12, 12}},
                            {"key shift+Right shift+Right shift+Right", {0, 3}},
                            {"key ctrl+End", {18, 18}},
                            {"key ctrl+End shift+Home", {12, 18}},
                            {"key Down End", {18, 18}},
                            {"key ctrl+a", {0, 18}},
                            {"key shift+End Left", {0, 0}},
                            {"key shift+End Right", {10, 10}},
                            {"key PageDown", {18, 18}},
                            {"key ctrl+End PageUp", {0, 0}},
                        });
}

TEST_F(EditControlTest, EndOnALineBrokenInsideAWordTypesAfterItsLastCharacter) {
    std::u16string word(80, u'w');
    HWND e = memo(word.c_str());
    auto second = static_cast<int>(SendMessageW(e, EM_LINEINDEX, 1, 0));
    // The 80 letters have no place to break, so the line is broken inside the word; the assertion
    // makes sure there is a second line at all.
    ASSERT_GT(second, 0);
    runScript("key ctrl+Home End\ntype Y\n");
    std::u16string typed = word;
    // The end of the first line and the start of the second are the same offset, so the letter has
    // to appear exactly there, not one character earlier.
    typed.insert(static_cast<size_t>(second), u"Y");
    EXPECT_EQ(textOf(e), typed);
}

TEST_F(EditControlTest, TypingAndEditingKeysByScript) {
    HWND e = memo();
    // Five Backspaces take off "world", and Delete at the very start takes the H. The single undo
    // that follows brings back the H alone.
    runScript(
        "type Hello, world\nkey Back Back Back Back Back\nkey Enter\ntype 둘째 줄\n"
        "key ctrl+Home Delete\n");
    EXPECT_EQ(textOf(e), u"ello, \r\n둘째 줄");
    runScript("key ctrl+z\n");
    EXPECT_EQ(textOf(e), u"Hello, \r\n둘째 줄");
    EXPECT_EQ(SendMessageW(e, EM_GETMODIFY, 0, 0), TRUE);
}

TEST_F(EditControlTest, SurrogatePairsAreTypedWholeAndNeverSplitByKeys) {
    HWND e = memo();
    // The letter b starts at 3 and the pair fills 1 and 2, so two steps left go from 4 to 3 and
    // then to 1.
    runScript("type a😀b\nkey Left Left\n");
    EXPECT_EQ(textOf(e), u"a\U0001F600b");
    EXPECT_EQ(selOf(e), std::make_pair(1, 1));
    runScript("key shift+Right\n");
    EXPECT_EQ(selOf(e), std::make_pair(1, 3));
    runScript("key Delete\n");
    EXPECT_EQ(textOf(e), u"ab");
    SetWindowTextW(e, u"x\U0001F600");
    // The caret stands after both halves, so one Backspace has to remove two units.
    SendMessageW(e, EM_SETSEL, 3, 3);
    runScript("key Back\n");
    EXPECT_EQ(textOf(e), u"x");
}

// A character beyond the basic plane arrives as two WM_CHARs, one per half: it is one change,
// and a limit with room for one half keeps the text free of a lone half.
TEST_F(EditControlTest, APairTypedAsTwoCharactersGoesInWholeOrNotAtAll) {
    HWND e = memo(u"ab");
    SendMessageW(e, EM_SETSEL, 2, 2);
    {
        // The first half arrives without any notification, and the parent hears one update and one
        // change after the second.
        MessageRecorder rec(e);
        runScript("type 😀\n");
        EXPECT_SEQUENCE(
            rec, {expected(e, WM_CHAR, 0xD83D), optional(WM_TIMER), expected(e, WM_CHAR, 0xDE00),
                  optional(WM_TIMER), expected(parent, WM_COMMAND, code(EN_UPDATE)),
                  expected(parent, WM_COMMAND, code(EN_CHANGE)), optional(WM_TIMER)});
    }
    EXPECT_EQ(textOf(e), u"ab\U0001F600");
    // The text has 4 units, so there is room for one more: the pair needs two and is refused
    // whole, and the x typed later still fits.
    SendMessageW(e, EM_LIMITTEXT, 5, 0);
    {
        MessageRecorder rec(e);
        runScript("type 😀\n");
        EXPECT_SEQUENCE(
            rec, {expected(e, WM_CHAR, 0xD83D), optional(WM_TIMER), expected(e, WM_CHAR, 0xDE00),
                  expected(parent, WM_COMMAND, code(EN_MAXTEXT)), optional(WM_TIMER)});
    }
    EXPECT_EQ(textOf(e), u"ab\U0001F600");
    runScript("type x\n");
    EXPECT_EQ(textOf(e), u"ab\U0001F600x");
    // The emoji and the x go in a single undo: the refused pair between them did not start a new
    // step.
    SendMessageW(e, EM_UNDO, 0, 0);
    EXPECT_EQ(textOf(e), u"ab");
}

// The box is narrower than its text, so typing to the end has to push the start out to a negative
// x, and Home has to bring it back.
TEST_F(EditControlTest, ASingleLineBoxScrollsSidewaysToKeepTheCaretInView) {
    HWND e = make(ES_AUTOHSCROLL);
    MoveWindow(e, 0, 0, 60, 20, TRUE);
    runScript("type a long line that is much wider than the box\n");
    LRESULT end = SendMessageW(e, EM_POSFROMCHAR, 47, 0);
    RECT c;
    GetClientRect(e, &c);
    EXPECT_LE(GET_X_LPARAM(end), c.right);
    EXPECT_GE(GET_X_LPARAM(end), 0);
    LRESULT start = SendMessageW(e, EM_POSFROMCHAR, 0, 0);
    EXPECT_LT(GET_X_LPARAM(start), 0);
    runScript("key Home\n");
    EXPECT_GE(GET_X_LPARAM(SendMessageW(e, EM_POSFROMCHAR, 0, 0)), 0);
}

// Both key sets of this platform family: Ctrl+C, V, X and Ctrl+Insert, Shift+Insert,
// Shift+Delete.
TEST_F(EditControlTest, ClipboardKeysByScript) {
    struct Case {
        std::string copy, paste, cut;
    };
    const Case cases[] = {{"ctrl+c", "ctrl+v", "ctrl+x"},
                          {"ctrl+Insert", "shift+Insert", "shift+Delete"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copy);
        HWND e = memo(u"copy me");
        // Copies all, pastes at the end and cuts everything, printing the clipboard twice: first
        // the original text, then the doubled one.
        std::string out = runScript("key ctrl+a " + c.copy + "\nclip?\nkey End " + c.paste +
                                    "\nkey ctrl+a " + c.cut + "\nclip?\n");
        EXPECT_EQ(out, "\"copy me\"\n\"copy mecopy me\"\n");
        EXPECT_EQ(textOf(e), u"");
        runScript("clip 붙여넣기\nkey " + c.paste + "\n");
        EXPECT_EQ(textOf(e), u"붙여넣기");
        DestroyWindow(e);
    }
}

// The preedit is kept out of the text until the commit: the first dump still shows "ab" while the
// syllable is on screen.
TEST_F(EditControlTest, HangulCompositionShowsAtTheCaretAndCommitsIntoTheText) {
    HWND e = memo(u"ab");
    SendMessageW(e, EM_SETSEL, 1, 1);
    std::string during = runScript("compose ㅎ\ncompose 하\ncompose 한\ndump\n");
    EXPECT_NE(during.find("\"class\":\"edit\",\"id\":502,\"text\":\"ab\""), std::string::npos);
    HIMC context = ImmGetContext(e);
    WCHAR preedit[8] = {};
    // The length is in bytes, so one Hangul syllable counts as 2.
    EXPECT_EQ(ImmGetCompositionStringW(context, GCS_COMPSTR, preedit, sizeof(preedit)), 2);
    EXPECT_EQ(preedit[0], u'한');
    ImmReleaseContext(e, context);
    // The commit puts the syllable between the two letters and leaves the caret after it, at 2.
    std::string after = runScript("compose 한\ncommit\ndump\n");
    EXPECT_NE(after.find("\"text\":\"a한b\""), std::string::npos) << after;
    EXPECT_NE(after.find("\"sel\":[2,2]"), std::string::npos);
}

// The focus leaving in mid-syllable commits the preedit into the box that had it, once: the
// input method's own commit of it, which follows, types nothing into the new focus, and the
// next composition is the new box's.
TEST_F(EditControlTest, ASyllableComposedWhenTheFocusLeavesIsCommittedWhereItWasComposed) {
    struct Case {
        const char* name;
        bool byTap;
    };
    const Case cases[] = {{"a tap on the other box", true}, {"the program moves the focus", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND first = make(ES_AUTOHSCROLL);
        HWND second = make(ES_AUTOHSCROLL);
        // The boxes are placed one above the other without overlap, so that the tap at 100, 80
        // reaches the second.
        MoveWindow(first, 0, 0, 240, 30, TRUE);
        MoveWindow(second, 0, 40, 240, 30, TRUE);
        SetFocus(first);
        if (c.byTap) {
            runScript("compose 한\ntap 100 80\ncommit\n");
        } else {
            runScript("compose 한\n");
            SetFocus(second);
            // Stands for the input method's own late commit; pump then delivers it, so that text
            // typed into the wrong box would be there for the checks below.
            platform::injectCommit(u"한");
            pump();
        }
        EXPECT_EQ(GetFocus(), second);
        EXPECT_EQ(textOf(first), u"한");
        EXPECT_EQ(textOf(second), u"");
        EXPECT_EQ(platform::compositionText(), u"");
        // Shows that no leftover of the first composition blocks or changes a new one in the
        // second box.
        runScript("type a\ncompose 글\ncommit\n");
        EXPECT_EQ(textOf(first), u"한");
        EXPECT_EQ(textOf(second), u"a글");
        DestroyWindow(first);
        DestroyWindow(second);
    }
}

// A box hidden or destroyed in mid-syllable has no place for it: the syllable is dropped, and
// neither the platform nor the input method's late commit types it into the next focus.
TEST_F(EditControlTest, ASyllableWhoseBoxIsHiddenOrDestroyedIsDropped) {
    struct Case {
        const char* name;
        void (*leave)(HWND first);
    };
    const Case cases[] = {
        {"hidden", [](HWND first) { ShowWindow(first, SW_HIDE); }},
        {"destroyed", [](HWND first) { DestroyWindow(first); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made in reverse, because the box made last has the focus and the syllable must be
        // composed in the first one.
        HWND second = make(ES_AUTOHSCROLL);
        HWND first = make(ES_AUTOHSCROLL);
        MoveWindow(first, 0, 0, 240, 30, TRUE);
        MoveWindow(second, 0, 40, 240, 30, TRUE);
        runScript("compose 한\nwait 1\n");
        c.leave(first);
        runScript("tap 100 80\n");
        platform::injectCommit(u"한");
        pump();
        EXPECT_EQ(GetFocus(), second);
        EXPECT_EQ(textOf(second), u"");
        EXPECT_EQ(platform::compositionText(), u"");
        // The hidden box still exists and must have stayed empty; the destroyed one has no text
        // left to ask for.
        if (IsWindow(first)) {
            EXPECT_EQ(textOf(first), u"");
        }
        runScript("compose 글\ncommit\n");
        EXPECT_EQ(textOf(second), u"글");
        DestroyWindow(first);
        DestroyWindow(second);
    }
}

TEST_F(EditControlTest, StylusPlacesTheCaretDragSelectsAndDoubleTapSelectsAWord) {
    HWND e = memo(u"alpha beta gamma");
    POINT p0{}, p6{}, p10{};
    // Gives a point just inside the character, one pixel right and four down from its corner, in
    // the screen coordinates that the script commands take.
    auto at = [&](int index) {
        LRESULT r = SendMessageW(e, EM_POSFROMCHAR, static_cast<WPARAM>(index), 0);
        POINT p{GET_X_LPARAM(r) + 1, GET_Y_LPARAM(r) + 4};
        ClientToScreen(e, &p);
        return p;
    };
    p0 = at(0);
    p6 = at(6);
    p10 = at(10);
    auto xy = [](POINT p) { return std::to_string(p.x) + " " + std::to_string(p.y); };
    runScript("tap " + xy(p6) + "\n");
    EXPECT_EQ(selOf(e), std::make_pair(6, 6));
    // Presses before the first letter and lets go at 10, so the selection covers "alpha beta"; the
    // stop at 6 is a move within the same drag.
    runScript("down " + xy(p0) + "\nmove " + xy(p6) + "\nmove " + xy(p10) + "\nup " + xy(p10) +
              "\n");
    EXPECT_EQ(selOf(e), std::make_pair(0, 10));
    // The pause keeps this tap from being joined to the one before it. Index 7 lies inside "beta",
    // which is 6 to 10.
    runScript("wait 600\ndtap " + xy(at(7)) + "\n");
    EXPECT_EQ(selOf(e), std::make_pair(6, 10));
}

TEST_F(EditControlTest, LongTextWrapsAndTheCaretStaysInView) {
    HWND e = memo();
    std::u16string text;
    for (int i = 0; i < 60; ++i) text += u"line " + platform::fromUtf8(std::to_string(i)) + u"\r\n";
    SetWindowTextW(e, text.c_str());
    EXPECT_EQ(SendMessageW(e, EM_GETLINECOUNT, 0, 0), 61);
    EXPECT_EQ(SendMessageW(e, EM_LINEINDEX, 2, 0), 16);
    EXPECT_EQ(SendMessageW(e, EM_LINEFROMCHAR, 17, 0), 2);
    EXPECT_EQ(SendMessageW(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    SendMessageW(e, EM_SETSEL, static_cast<WPARAM>(text.size()), static_cast<LPARAM>(text.size()));
    EXPECT_EQ(SendMessageW(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0);  // EM_SETSEL does not scroll
    SendMessageW(e, EM_SCROLLCARET, 0, 0);
    LRESULT first = SendMessageW(e, EM_GETFIRSTVISIBLELINE, 0, 0);
    // The bottom of 61 lines is in view now, so the first visible line has to be far down in a box
    // 200 pixels high.
    EXPECT_GT(first, 40);
    std::string out = runScript("dump\n");
    // The scroll bar has to agree with the control: a range of 0 to 60, the last line's index, and
    // the first visible line as its position.
    EXPECT_NE(out.find("\"vscroll\":[0,60," + std::to_string(first) + "]"), std::string::npos)
        << out;
    std::u16string words;
    for (int i = 0; i < 30; ++i) words += u"word ";
    SetWindowTextW(e, words.c_str());
    EXPECT_GT(SendMessageW(e, EM_GETLINECOUNT, 0, 0), 2);
}

// The window's pixels, to compare a partial repaint with a whole one.
std::string pixelsOf(HWND hwnd) {
    // The flush makes cairo finish pending drawing before its memory is read. The result is a
    // copy, so a later repaint does not change it.
    cairo_surface_t* surface = platform::windowOf(hwnd)->surface;
    cairo_surface_flush(surface);
    const auto* data = reinterpret_cast<const char*>(cairo_image_surface_get_data(surface));
    return std::string(data, static_cast<size_t>(cairo_image_surface_get_stride(surface)) *
                                 static_cast<size_t>(cairo_image_surface_get_height(surface)));
}

TEST_F(EditControlTest, PaintingOnlyTheChangedLinesGivesTheSamePictureAsAWholeRepaint) {
    HWND e = memo(
        u"first line\r\nA paragraph long enough to wrap over a few lines of this box "
        u"when it is typed into\r\nthird\r\nfourth line here");
    runScript("wait 1\n");
    // Chosen to move the lines below as well as to change one: a paragraph wraps onto a further
    // line, shrinks again, is split and joined, and a selection over two lines is replaced.
    const char* steps[] = {
        "key ctrl+Home Down Right Right\ntype xxxxxxxxxxxx\n",
        "type  some more words that make the paragraph one line longer than before\n",
        "key Back Back Back Back Back Back Back Back\n",
        "key Enter\n",
        "key Back\n",
        "key ctrl+End\ntype  and more words at the end\n",
        "key Home Delete Delete\n",
        "key ctrl+z\n",
        "key ctrl+Home shift+Down\ntype y\n",
    };
    for (const char* step : steps) {
        SCOPED_TRACE(step);
        runScript(step);
        // Has to be taken before the invalidation, which replaces the partly painted picture with
        // a whole one.
        std::string partial = pixelsOf(e);
        InvalidateRect(e, nullptr, TRUE);
        UpdateWindow(e);
        // Compared as a truth value, so a failure does not print the pixels of two whole windows.
        EXPECT_TRUE(partial == pixelsOf(e));
    }
}

// A tab takes the room it is measured with, so what follows it is drawn where the caret and
// a tap put it.
TEST_F(EditControlTest, TextAfterATabIsDrawnWhereItsPositionsAre) {
    HWND e = memo(u"a\tbbbb");
    runScript("wait 1\n");
    int tabStart = GET_X_LPARAM(SendMessageW(e, EM_POSFROMCHAR, 1, 0));
    int after = GET_X_LPARAM(SendMessageW(e, EM_POSFROMCHAR, 2, 0));
    // The empty check below leaves out 3 pixels of the gap, so a gap this wide keeps it from
    // passing on an empty range.
    ASSERT_GT(after - tabStart, 4);
    // Counts the pixels that are not window background between two columns, in rows 2 to 13 of the
    // first line.
    auto inkIn = [&](int left, int right) {
        HDC hdc = GetDC(e);
        int ink = 0;
        for (int x = left; x < right; ++x)
            for (int y = 2; y < 14; ++y)
                if (GetPixel(hdc, x, y) != GetSysColor(COLOR_WINDOW)) ++ink;
        ReleaseDC(e, hdc);
        return ink;
    };
    // The margins allow for a neighbouring letter reaching slightly over its cell.
    EXPECT_EQ(inkIn(tabStart + 2, after - 1), 0);
    EXPECT_GT(inkIn(after, after + 6), 0);
}

// Pango draws a space in a text in its neighbour's font, which a cluster measured alone cannot
// know; each word is still drawn where the caret before it stands.
TEST_F(EditControlTest, WordsAfterSpacesAreDrawnWhereTheirPositionsAre) {
    LOGFONTW lf{};
    // A negative height asks for a character height of 16 pixels rather than a cell height.
    lf.lfHeight = -16;
    // Copies at most one unit less than the field; the zeroed structure supplies the terminator.
    std::u16string(u"Tahoma").copy(lf.lfFaceName, LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectW(&lf);
    const std::u16string text = u"회의 한국어 문장 길게 쓴 글";
    HWND e = memo(text.c_str());
    SendMessageW(e, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    runScript("wait 1\n");
    // The first inked column from x on, in the rows of the first line.
    auto firstInk = [](HDC hdc, int x, int top) {
        // Goes column by column, so the answer is the leftmost ink whatever its row, or -1 when
        // there is none up to the width of the box.
        for (; x < 240; ++x)
            for (int y = top; y < top + 16; ++y)
                if (GetPixel(hdc, x, y) != RGB(255, 255, 255)) return x;
        return -1;
    };
    size_t word = text.rfind(u' ') + 1;
    LRESULT at = SendMessageW(e, EM_POSFROMCHAR, word, 0);
    // The last word is drawn alone in memory to learn its bearing, the blank columns a glyph has
    // before its ink. Without it, the word's position and its first ink could not be compared.
    HDC alone = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(alone, 240, 20);
    SelectObject(alone, bitmap);
    SelectObject(alone, font);
    RECT r{0, 0, 240, 20};
    DrawTextW(alone, text.c_str() + word, static_cast<int>(text.size() - word), &r, DT_SINGLELINE);
    int bearing = firstInk(alone, 0, 0);
    // The context goes first, because a bitmap still selected into one cannot be deleted.
    DeleteDC(alone);
    DeleteObject(bitmap);
    HDC hdc = GetDC(e);
    // The scan starts 2 pixels before the position, so a word drawn too far left is noticed as
    // well as one too far right.
    EXPECT_EQ(firstInk(hdc, GET_X_LPARAM(at) - 2, GET_Y_LPARAM(at)) - GET_X_LPARAM(at), bearing);
    ReleaseDC(e, hdc);
    // The control is still using the font, which WM_SETFONT does not hand over to it, so the
    // window goes first.
    DestroyWindow(e);
    DeleteObject(font);
}

TEST_F(EditControlTest, TheCaretBlinksOnTheDeviceClock) {
    HWND e = memo(u"");
    // The box is empty, so a black pixel at position 0 can only be the caret.
    auto caretInk = [&]() {
        HDC hdc = GetDC(e);
        LRESULT r = SendMessageW(e, EM_POSFROMCHAR, 0, 0);
        COLORREF c = GetPixel(hdc, GET_X_LPARAM(r), GET_Y_LPARAM(r) + 3);
        ReleaseDC(e, hdc);
        return c == RGB(0, 0, 0);
    };
    // Looks at 10, 510 and 1010 milliseconds, one in each of three successive half-second phases.
    runScript("wait 10\n");
    EXPECT_TRUE(caretInk());
    runScript("wait 500\n");
    EXPECT_FALSE(caretInk());
    runScript("wait 500\n");
    EXPECT_TRUE(caretInk());
}

TEST_F(EditControlTest, ReadOnlyAndDisabledControlsTakeNoTyping) {
    HWND e = memo(u"fixed");
    SendMessageW(e, EM_SETREADONLY, TRUE, 0);
    runScript("type more\n");
    EXPECT_EQ(textOf(e), u"fixed");
    // Read-only is taken off first, so the second half tests the disabled state alone.
    SendMessageW(e, EM_SETREADONLY, FALSE, 0);
    EnableWindow(e, FALSE);
    std::string pos = "tap 100 100\n";
    runScript(pos);
    EXPECT_NE(GetFocus(), e);
}

TEST_F(EditControlTest, ScreenshotWithASelection) {
    HWND e = memo(u"첫 줄 first line\r\nThe selected words are here\r\nlast");
    // The second line starts at 16, so the selection runs from the last letter of "The" to just
    // after the first letter of "are".
    SendMessageW(e, EM_SETSEL, 18, 36);
    testing_support::TempFolder folder;
    const std::string& dir = folder.path();
    runScript("wait 10\nshot " + dir + "/edit.png\n");
    EXPECT_TRUE(
        testing_support::matchesReference(dir + "/edit.png", "tests/controls/reference/edit.png"));
    HDC hdc = GetDC(e);
    LRESULT r = SendMessageW(e, EM_POSFROMCHAR, 20, 0);
    // Position 20 is the s of "selected"; a pixel this close to the cell's corner shows the
    // background and not the letter.
    EXPECT_EQ(GetPixel(hdc, GET_X_LPARAM(r) + 1, GET_Y_LPARAM(r) + 1),
              GetSysColor(COLOR_HIGHLIGHT));
    ReleaseDC(e, hdc);
}

// ---- Writing Korean and Latin text --------------------------------------------------------

// The rows of a screenshot that show a control, leaving out the bottom row of every line,
// where a preedit is underlined.
std::vector<std::string> rowsWithoutUnderlines(const std::string& png, HWND e) {
    cairo_surface_t* shot = cairo_image_surface_create_from_png(png.c_str());
    RECT r{}, box{};
    // The text rectangle is in client coordinates and the picture in screen coordinates, hence the
    // origin fetched below.
    SendMessageW(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    GetWindowRect(e, &box);
    POINT origin{0, 0};
    ClientToScreen(e, &origin);
    TEXTMETRICW tm{};
    HDC hdc = GetDC(e);
    // A control can answer WM_GETFONT with null, so the default font stands in; the line height
    // must be the one the text is drawn with.
    SelectObject(
        hdc, platform::fontOrDefault(reinterpret_cast<HFONT>(SendMessageW(e, WM_GETFONT, 0, 0))));
    GetTextMetricsW(hdc, &tm);
    ReleaseDC(e, hdc);
    const auto* data = reinterpret_cast<const char*>(cairo_image_surface_get_data(shot));
    int stride = cairo_image_surface_get_stride(shot);
    std::vector<std::string> rows;
    for (long y = box.top; y < box.bottom && y < cairo_image_surface_get_height(shot); ++y) {
        long line = y - origin.y - r.top;
        // With lines of 16 pixels this drops rows 15, 31, 47 and so on, counted from the top of
        // the text. Rows above the text have a negative number and are kept.
        if (line >= 0 && line % tm.tmHeight == tm.tmHeight - 1) continue;
        // Copies the control's own columns at 4 bytes a pixel, so other parts of the screen cannot
        // make two pictures differ.
        rows.emplace_back(data + y * stride + box.left * 4,
                          static_cast<size_t>(box.right - box.left) * 4);
    }
    cairo_surface_destroy(shot);
    return rows;
}

int xOf(HWND e, size_t position) {
    return GET_X_LPARAM(SendMessageW(e, EM_POSFROMCHAR, static_cast<WPARAM>(position), 0));
}

// Where a case puts the caret: a position, or -1 for the start of the second line, or -2 for
// the last position the box shows before it has to scroll.
size_t caretSpot(HWND e, int spot) {
    // The special values depend on the layout, so the box must already have its final size when
    // this is called.
    if (spot >= 0) return static_cast<size_t>(spot);
    if (spot == -1) return static_cast<size_t>(SendMessageW(e, EM_LINEINDEX, 1, 0));
    RECT box;
    GetClientRect(e, &box);
    auto length = static_cast<size_t>(GetWindowTextLengthW(e));
    // Steps on while the next position stays more than 4 pixels from the right edge; a text that
    // fits whole gives its length.
    size_t p = 0;
    while (p < length && xOf(e, p + 1) < box.right - 4) ++p;
    return p;
}

// A box about to be composed into: a memo or a single line, with the caret or a selection.
struct PreeditScene {
    const char* name;
    // Chooses the height and width of the box in placeScene as well as the style a test creates it
    // with.
    bool single;
    std::u16string text;
    int selStart, selEnd;  // as caretSpot reads them
};

HWND placeScene(HWND e, const PreeditScene& c, int scale) {
    // The size comes before the caret, because a new width moves the start of the second line.
    MoveWindow(e, 4 * scale, 30 * scale, (c.single ? 120 : 200) * scale,
               (c.single ? 20 : 80) * scale, TRUE);
    SendMessageW(e, EM_SETSEL, caretSpot(e, c.selStart),
                 static_cast<LPARAM>(caretSpot(e, c.selEnd)));
    // Setting the selection does not scroll, so the caret has to be brought into view on its own.
    SendMessageW(e, EM_SCROLLCARET, 0, 0);
    return e;
}

// While composing, the control shows what the commit will give: the preedit once, where the
// committed text goes, in place of a selection, and scrolled into view.
TEST_F(EditControlTest, WhatAPreeditShowsIsWhatItsCommitGives) {
    // The first selection is "def", and the second runs from "def" over the line break into "ghi",
    // so the preedit has to join two lines as the commit will.
    const PreeditScene cases[] = {
        {"at a soft wrap", false, u"abc " + std::u16string(60, u'w'), -1, -1},
        {"over a selection", false, u"abc def ghi\r\nnext line", 4, 7},
        {"over a selection of two lines", false, u"abc def\r\nghi jkl", 4, 11},
        {"at the edge of a single-line box", true, u"a single line wider than its box", -2, -2},
    };
    std::string dir = testing_support::makeTempDir();
    for (const PreeditScene& c : cases) {
        SCOPED_TRACE(c.name);
        HWND e = placeScene(c.single ? make(ES_AUTOHSCROLL, c.text.c_str()) : memo(c.text.c_str()),
                            c, 1);
        // One script composes, takes a picture, commits and takes another; the waits let the
        // control paint before each picture.
        runScript("compose 한\nwait 1\nshot " + dir + "/composing.png\ncommit\nwait 1\nshot " +
                  dir + "/committed.png\n");
        EXPECT_TRUE(rowsWithoutUnderlines(dir + "/composing.png", e) ==
                    rowsWithoutUnderlines(dir + "/committed.png", e));
        DestroyWindow(e);
    }
    std::filesystem::remove_all(dir);
}

// What the box shows while composing follows a change of its width or its text made before the
// commit: it is what the commit will give, scroll bar included.
TEST_F(EditControlTest, APreeditFollowsAResizeOrANewTextBeforeItsCommit) {
    struct Case {
        const char* name;
        void (*change)(HWND);
    };
    // Both changes arrive while the syllable is still a preedit: one moves the wraps around it,
    // the other replaces the text it was to go into.
    const Case cases[] = {
        {"resized", [](HWND e) { MoveWindow(e, 4, 30, 120, 80, TRUE); }},
        {"new text",
         [](HWND e) { SetWindowTextW(e, u"다른 글이 들어왔다 wwwwwwwwwwwwwwwwwwwwwwwwwwwwww"); }},
    };
    std::string dir = testing_support::makeTempDir();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND e = memo((u"abc " + std::u16string(60, u'w')).c_str());
        MoveWindow(e, 4, 30, 200, 80, TRUE);
        SendMessageW(e, EM_SETSEL, 40, 40);
        runScript("compose 한\nwait 1\n");
        c.change(e);
        runScript("wait 1\nshot " + dir + "/composing.png\n");
        // Committed by hand: a script's commit belongs to the script that composed.
        platform::injectChar(u'한');
        // Ends the composition after the character went in; otherwise the second picture would
        // still have a preedit beside the committed syllable.
        platform::injectComposition(u"");
        runScript("wait 1\nshot " + dir + "/committed.png\n");
        EXPECT_TRUE(rowsWithoutUnderlines(dir + "/composing.png", e) ==
                    rowsWithoutUnderlines(dir + "/committed.png", e));
        DestroyWindow(e);
    }
    std::filesystem::remove_all(dir);
}

// Korean without spaces wraps inside a word; End leaves the caret at the end of its own line.
TEST_F(EditControlTest, EndOnALineWrappedInsideAWordKeepsTheCaretOnThatLine) {
    std::u16string text;
    for (int i = 0; i < 40; ++i) text += u"가나다라";
    HWND e = memo(text.c_str());
    auto l1 = static_cast<int>(SendMessageW(e, EM_LINEINDEX, 1, 0));
    auto l2 = static_cast<int>(SendMessageW(e, EM_LINEINDEX, 2, 0));
    ASSERT_GT(l1, 0);
    ASSERT_GT(l2, l1);
    // A wrap offset belongs to two lines, and shift+Home shows which one the caret is on: after
    // End it selects from 0 to l1, not an empty range at l1. Up and Down from such a place have to
    // keep to line ends too.
    expectKeysSelect(e, {
                            {"key End shift+Home", {0, l1}},
                            {"key End Home", {0, 0}},
                            {"key Down End shift+Home", {l1, l2}},
                            {"key End Down shift+Home", {l1, l2}},
                            {"key Down End Up shift+Home", {0, l1}},
                            {"key End End shift+Left", {l1 - 1, l1}},
                        });
}

TEST_F(EditControlTest, ConsecutiveDeletionsInOneDirectionUndoAsOneStep) {
    struct Case {
        int caret;
        std::string keys;
        std::u16string deleted, undone;
    };
    // In the third case two Backspaces remove "he" and two Deletes remove "re"; the change of
    // direction starts a new step, so one undo returns "re" alone. In the last, the deletions run
    // past the typed letters into the old text and are still undone without undoing the typing.
    const Case cases[] = {
        {14, "key Back Back Back", u"memo text h", u"memo text here"},
        {10, "key Delete Delete Delete", u"memo text e", u"memo text here"},
        {12, "key Back Back Delete Delete", u"memo text ", u"memo text re"},
        {14, "type ab\nkey Back Back Back", u"memo text her", u"memo text hereab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        HWND e = memo(u"memo text here");
        SendMessageW(e, EM_SETSEL, static_cast<WPARAM>(c.caret), c.caret);
        runScript(c.keys + "\n");
        EXPECT_EQ(textOf(e), c.deleted);
        runScript("key ctrl+z\n");
        EXPECT_EQ(textOf(e), c.undone);
        DestroyWindow(e);
    }
}

// Measures with the control's own font, so the width can be compared directly with the control's
// positions.
int extentOf(HWND e, std::u16string_view text) {
    HDC hdc = GetDC(e);
    SelectObject(
        hdc, platform::fontOrDefault(reinterpret_cast<HFONT>(SendMessageW(e, WM_GETFONT, 0, 0))));
    SIZE size{};
    GetTextExtentPoint32W(hdc, text.data(), static_cast<int>(text.size()), &size);
    ReleaseDC(e, hdc);
    return size.cx;
}

// Where each line starts, as the control reports it.
std::vector<LRESULT> linesOf(HWND e) {
    // Two controls with equal lists break their lines at the same places, which is how the tests
    // compare layouts.
    std::vector<LRESULT> starts;
    LRESULT count = SendMessageW(e, EM_GETLINECOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i)
        starts.push_back(SendMessageW(e, EM_LINEINDEX, static_cast<WPARAM>(i), 0));
    return starts;
}

// A base with its marks, and Hangul stored as conjoining letters, are measured as the GDI
// draws them and moved over whole; Backspace takes off their last code point only.
TEST_F(EditControlTest, ClustersAreMeasuredAndMovedWholeAndBackspaceTakesTheirLastCodePoint) {
    struct Case {
        const char* name;
        std::u16string cluster;
        std::u16string backspaced;
    };
    const Case cases[] = {
        {"e with a combining acute", u"e\u0301", u"e"},
        {"conjoining Hangul letters", u"\u1112\u1161\u11AB", u"\u1112\u1161"},
        {"a base with two marks", u"a\u0323\u0302", u"a\u0323"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::u16string text = u"x" + c.cluster + u"y";
        HWND e = memo(text.c_str());
        size_t n = c.cluster.size();
        int width = extentOf(e, c.cluster);
        // The cluster must be as wide as when it is drawn in one piece, not the sum of its code
        // points.
        EXPECT_EQ(xOf(e, 1 + n) - xOf(e, 1), width);
        SendMessageW(e, EM_SETSEL, 0, 0);
        // The first Right passes the x and the second the whole cluster, so for e with an acute
        // the caret goes from 1 to 3.
        runScript("key Right Right\n");
        EXPECT_EQ(selOf(e), std::make_pair(static_cast<int>(1 + n), static_cast<int>(1 + n)));
        runScript("key Left\n");
        EXPECT_EQ(selOf(e), std::make_pair(1, 1));
        // Asks for each position inside the cluster; the control has to move to one of its two
        // edges, with both ends of the selection together.
        for (size_t inside = 2; inside <= n; ++inside) {
            SendMessageW(e, EM_SETSEL, inside, static_cast<LPARAM>(inside));
            auto [start, end] = selOf(e);
            EXPECT_TRUE(start == 1 || start == static_cast<int>(1 + n)) << start;
            EXPECT_EQ(start, end);
        }
        // Points just left of the cluster's middle, where an answer by code point would fall
        // inside it.
        LRESULT mid = SendMessageW(
            e, EM_CHARFROMPOS, 0,
            MAKELPARAM(static_cast<WORD>(xOf(e, 1) + width / 2 - 1), static_cast<WORD>(4)));
        EXPECT_TRUE(LOWORD(mid) == 1 || LOWORD(mid) == 1 + n) << LOWORD(mid);
        SendMessageW(e, EM_SETSEL, 1, 1);
        // Delete takes the cluster whole and one undo returns it, while the Backspace below
        // removes its last code point.
        runScript("key Delete\n");
        EXPECT_EQ(textOf(e), u"xy");
        runScript("key ctrl+z\n");
        EXPECT_EQ(textOf(e), text);
        SendMessageW(e, EM_SETSEL, 1 + n, static_cast<LPARAM>(1 + n));
        runScript("key Back\n");
        EXPECT_EQ(textOf(e), u"x" + c.backspaced + u"y");
        DestroyWindow(e);
    }
}

TEST_F(EditControlTest, TheCaretNeverRestsInsideACrLfPair) {
    struct Case {
        const char* name;
        std::u16string text;
        int selStart, selEnd;
        std::u16string with;
        std::u16string result;
        int caret;
    };
    // In the first case the inserted CR ends at 2, between CR and LF, so the caret goes on to 3.
    // In the last, removing the X joins the two, and the caret goes back to 1 instead.
    const Case cases[] = {
        {"a CR put before an LF", u"a\nb", 1, 1, u"\r", u"a\r\nb", 3},
        {"a CR replacing what stood before an LF", u"ab\ncd", 1, 2, u"\r", u"a\r\ncd", 3},
        {"an LF put after a CR", u"a\rb", 2, 2, u"\n", u"a\r\nb", 3},
        {"a delete between a CR and an LF", u"a\rX\nb", 2, 3, u"", u"a\r\nb", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND e = memo(c.text.c_str());
        SendMessageW(e, EM_SETSEL, static_cast<WPARAM>(c.selStart), c.selEnd);
        SendMessageW(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(c.with.c_str()));
        EXPECT_EQ(textOf(e), c.result);
        EXPECT_EQ(selOf(e), std::make_pair(c.caret, c.caret));
        // A control loaded with the result lays it out in one go, so stale line starts around the
        // joined pair would show as a difference.
        HWND loaded = memo(c.result.c_str());
        EXPECT_EQ(linesOf(e), linesOf(loaded));
        DestroyWindow(loaded);
        DestroyWindow(e);
    }
}

TEST_F(EditControlTest, CtrlArrowsMoveByWordsAndShiftSelects) {
    // 첫째 0-2, 줄은 3-5, 한국어 6-9, "," 9, don't 11-16, stop 17-21, "." 21, end 22
    HWND e = memo(u"첫째 줄은 한국어, don't stop.");
    // Moves to the right stop at word starts and at the comma at 9, then pass the comma and the
    // space together to 11. With shift the anchor stays where the shift began, so the
    // fourth-to-last kind of stop becomes one end of the selection.
    expectKeysSelect(e,
                     {
                         {"key ctrl+Right", {3, 3}},
                         {"key ctrl+Right ctrl+Right", {6, 6}},
                         {"key ctrl+Right ctrl+Right ctrl+Right", {9, 9}},
                         {"key ctrl+Right ctrl+Right ctrl+Right ctrl+Right", {11, 11}},
                         {"key ctrl+Right ctrl+Right ctrl+Right ctrl+Right ctrl+Right", {17, 17}},
                         {"key ctrl+End ctrl+Left", {21, 21}},
                         {"key ctrl+End ctrl+Left ctrl+Left", {17, 17}},
                         {"key ctrl+End ctrl+Left ctrl+Left ctrl+Left", {11, 11}},
                         {"key ctrl+Right shift+ctrl+Right", {3, 6}},
                         {"key ctrl+End shift+ctrl+Left shift+ctrl+Left", {17, 22}},
                     });
}

TEST_F(EditControlTest, DoubleTapSelectsAWordByItsBoundaries) {
    HWND e = memo(u"첫째 줄은 한국어, don't stop.");
    struct Case {
        int at;
        std::pair<int, int> word;
    };
    // 12 and 13 both lie in "don't" and select 11 to 16: the apostrophe does not split the word.
    // At 7 the comma after the Hangul word stays out.
    const Case cases[] = {{7, {6, 9}}, {13, {11, 16}}, {12, {11, 16}}, {18, {17, 21}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        LRESULT r = SendMessageW(e, EM_POSFROMCHAR, static_cast<WPARAM>(c.at), 0);
        POINT p{GET_X_LPARAM(r) + 1, GET_Y_LPARAM(r) + 4};
        ClientToScreen(e, &p);
        runScript("wait 600\ndtap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n");
        EXPECT_EQ(selOf(e), c.word);
    }
}

// Whether a position of text is a boundary of ICU's characters: never inside a pair, a CR LF
// or a base with its marks.
bool isClusterBoundary(const std::u16string& text, int position) {
    UErrorCode status = U_ZERO_ERROR;
    // The iterator reads the text in place, so it is closed here before the caller can change the
    // string.
    UBreakIterator* it = ubrk_open(UBRK_CHARACTER, "", reinterpret_cast<const UChar*>(text.data()),
                                   static_cast<int32_t>(text.size()), &status);
    bool boundary = ubrk_isBoundary(it, position);
    ubrk_close(it);
    return boundary;
}

// Random edits of every kind: after each, the caret and the anchor sit on cluster boundaries
// and the lines laid out step by step are those of the same text laid out at once.
TEST_F(EditControlTest, RandomEditsKeepTheCaretOnBoundariesAndTheLayoutWhole) {
    HWND e = memo(u"첫 줄 first line\r\nA paragraph long enough to wrap over a few lines\r\nend");
    // Picked to join with what stands beside them: a lone CR or LF can complete a pair, the acute
    // attaches to the letter before it, and the final jamo to an open syllable.
    const std::u16string pieces[] = {u"\r",     u"\n",           u"\r\n",
                                     u"\u0301", u"\u1112\u1161", u"\u11AB",
                                     u"word ",  u"\U0001F600",   u"한글 문장이 길게 "};
    const char* keys[] = {"key Back", "key Delete", "key ctrl+z", "key Left",       "key Right",
                          "key End",  "key Down",   "key Up",     "key ctrl+Right", "type e"};
    // A fixed seed, so the same build goes through the same edits each time.
    std::mt19937 rng(11);
    for (int step = 0; step < 400; ++step) {
        std::u16string text = textOf(e);
        // Gives 0 to n - 1 and needs n to be at least 1, which is why a position is picked from
        // size + 1.
        auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
        std::string what;
        switch (pick(4)) {
            case 0: {
                // The range covers 0 to 2 units and is cut at the end of the text; it may start or
                // end inside a cluster on purpose, for the control to adjust.
                size_t a = pick(text.size() + 1), b = std::min(text.size(), a + pick(3));
                const std::u16string& with = pieces[pick(std::size(pieces))];
                what = "replace " + std::to_string(a) + "-" + std::to_string(b) + " with " +
                       platform::toUtf8(with);
                SendMessageW(e, EM_SETSEL, a, static_cast<LPARAM>(b));
                SendMessageW(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(with.c_str()));
                break;
            }
            case 1:
                what = "compose";
                runScript("compose ㅎ\ncompose 하\ncompose 한\ncommit\n");
                break;
            case 2:
                what = "undo";
                SendMessageW(e, EM_UNDO, 0, 0);
                break;
            default:
                what = keys[pick(std::size(keys))];
                runScript(what + "\n");
        }
        SCOPED_TRACE(std::to_string(step) + ": " + what);
        text = textOf(e);
        auto [start, end] = selOf(e);
        // Asserted and not just expected, because later steps would build on a state that is
        // already wrong.
        ASSERT_TRUE(isClusterBoundary(text, start)) << start;
        ASSERT_TRUE(isClusterBoundary(text, end)) << end;
        HWND loaded = memo(text.c_str());
        ASSERT_EQ(linesOf(e), linesOf(loaded));
        DestroyWindow(loaded);
        // Creating the comparison control took the focus, and the next script has to type into
        // this one.
        SetFocus(e);
    }
}

// The small and the large screen, for pictures of the preedit.
class EditScreenshotTest : public EditControlTest, public ::testing::WithParamInterface<int> {
  protected:
    // Size and resolution grow by the same factor, so the larger screen shows the same scene with
    // more pixels.
    platform::SessionOptions sessionOptions() const override {
        platform::SessionOptions o = EditControlTest::sessionOptions();
        o.width *= GetParam();
        o.height *= GetParam();
        o.dpi *= GetParam();
        return o;
    }
};

TEST_P(EditScreenshotTest,
       ThePreeditAtAWrapOverASelectionInAScrolledLineAndBesideConjoiningLetters) {
    // Positions 10 to 13 in the second scene are "def". The third puts the preedit at the very
    // start of a text that holds conjoining letters.
    const PreeditScene scenes[] = {
        {"wrap", false, u"첫 줄은 " + std::u16string(40, u'w'), -1, -1},
        {"selection", false, u"고친 글: abc def ghi\r\n다음 줄", 10, 13},
        {"jamo", false, u"한글 \u1112\u1161\u11AB\u1100\u1173\u11AF 한글", 0, 0},
        {"single", true, u"한 줄짜리 상자에 쓴 글은 끝이 보이도록 옆으로 밀린다", -2, -2},
    };
    std::string dir = testing_support::makeTempDir();
    // With the variable set, the pictures go to that folder and stay; otherwise they go to the
    // temporary one removed at the end.
    const char* keep = getenv("BRENQUIL_SHOTS");
    int scale = GetParam();
    for (const PreeditScene& c : scenes) {
        SCOPED_TRACE(c.name);
        HWND e = c.single ? make(ES_AUTOHSCROLL, c.text.c_str()) : memo(c.text.c_str());
        placeScene(e, c, scale);
        // Read before composing, because the committed syllable moves the text after it. The
        // commit adds one unit, hence at + 1 below.
        size_t at = caretSpot(e, c.selStart);
        std::string name =
            std::string("edit_preedit_") + c.name + "_" + std::to_string(scale) + "x.png";
        std::string path = (keep ? std::string(keep) : dir) + "/" + name;
        runScript("compose 한\nwait 1\nshot " + path + "\ncommit\n");
        // Checks merely that a picture was written; the layout is judged by the caret's position.
        EXPECT_GT(testing_support::readFile(path).size(), 100u);
        // The caret, after the committed text, is inside the box.
        RECT box;
        GetClientRect(e, &box);
        EXPECT_LT(xOf(e, at + 1), box.right);
        DestroyWindow(e);
    }
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Screens, EditScreenshotTest, ::testing::Values(1, 2));

}  // namespace

namespace {
// A high surrogate that no low one follows is a character of its own: it takes its own room
// only, and the letter after it is measured once.
TEST_F(EditControlTest, ALoneHighSurrogateTakesOnlyItsOwnRoom) {
    // Gives text cells a fixed width of 8 pixels, so the expected distances are exact numbers. The
    // setting outlives the control and is taken back at the end.
    platform::setFixedCellText(8);
    HWND e = memo(u"");
    const char16_t lone[] = {u'a', char16_t(0xD83D), u'b', u'c', 0};
    SetWindowTextW(e, lone);
    auto x = [&](WPARAM at) { return GET_X_LPARAM(SendMessageW(e, EM_POSFROMCHAR, at, 0)); };
    // The first distance is the lone half itself and the second the b after it, which would be off
    // if the two had been measured as a pair.
    EXPECT_EQ(x(2) - x(1), 8);
    EXPECT_EQ(x(3) - x(2), 8);
    platform::setFixedCellText(0);
}
}  // namespace

namespace {
// The turn is signed and travels in the high word; going through short and WORD keeps -120 as
// 0xFF88 without touching the low word.
WPARAM wheelTurn(int delta) {
    return MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(delta)));
}

// A notch scrolls three lines; a touchpad's finer turns add up, a line per third of a notch,
// and a turn the other way does not spend what the first direction had gathered.
TEST_F(EditControlTest, TheWheelScrollsThreeLinesANotchAndAddsUpFinerTurns) {
    std::u16string text;
    for (int i = 0; i < 60; ++i) text += u"line\r\n";
    HWND e = memo(text.c_str());
    struct Step {
        int delta;
        LRESULT firstLine;
    };
    // A line is worth 40 units, a third of a notch. Two turns of -20 make one line; the -30
    // gathered next is dropped when the direction changes, so +30 does nothing and +15 brings it
    // to 45, one line back. The last turn of -40 is a line by itself.
    const Step steps[] = {{-WHEEL_DELTA, 3},
                          {-2 * WHEEL_DELTA, 9},
                          {WHEEL_DELTA, 6},
                          {-20, 6},
                          {-20, 7},
                          {-30, 7},
                          {30, 7},
                          {15, 6},
                          {-WHEEL_DELTA / 3, 7}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.delta);
        SendMessageW(e, WM_MOUSEWHEEL, wheelTurn(s.delta), 0);
        EXPECT_EQ(SendMessageW(e, EM_GETFIRSTVISIBLELINE, 0, 0), s.firstLine);
    }
}
}  // namespace

namespace {
// The keys and messages of the undo history, each from its own fresh memo.
TEST_F(EditControlTest, UndoAndRedoGoAStepAtATimeByKeysAndMessages) {
    struct Case {
        const char* what;
        std::string script;
        std::u16string text;
        LRESULT canUndo, canRedo;
    };
    // Typing "one two" makes two steps, "one " and "two", so one undo leaves "one ". In the cut
    // and paste case the text goes from "ab" to empty, "ab" and "abab", and the undo takes back
    // the second paste alone.
    const Case cases[] = {
        {"Ctrl+Z twice goes back two words", "type one two\nkey Ctrl+Z Ctrl+Z\n", u"", FALSE, TRUE},
        {"Ctrl+Y goes forward again", "type one two\nkey Ctrl+Z Ctrl+Z Ctrl+Y\n", u"one ", TRUE,
         TRUE},
        {"Ctrl+Shift+Z goes forward too", "type one two\nkey Ctrl+Z Ctrl+Shift+Z\n", u"one two",
         TRUE, FALSE},
        {"the control's own cut and paste stay undoable",
         "type ab\nkey Shift+Home Ctrl+X End Ctrl+V Ctrl+V Ctrl+Z\n", u"ab", TRUE, TRUE},
        {"and undo back to the typing", "type ab\nkey Shift+Home Ctrl+X Ctrl+Z Ctrl+Z\n", u"",
         FALSE, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh control for each script, so no history is carried over from the last.
        HWND e = memo();
        runScript(c.script);
        EXPECT_EQ(textOf(e), c.text);
        EXPECT_EQ(SendMessageW(e, EM_CANUNDO, 0, 0), c.canUndo);
        EXPECT_EQ(SendMessageW(e, EM_CANREDO, 0, 0), c.canRedo);
        DestroyWindow(e);
    }
}

TEST_F(EditControlTest, MessagesWalkTheHistoryAndAReplacementWithoutUndoEmptiesIt) {
    HWND e = memo();
    runScript("type one two\n");
    EXPECT_EQ(SendMessageW(e, WM_UNDO, 0, 0), TRUE);
    EXPECT_EQ(SendMessageW(e, EM_UNDO, 0, 0), TRUE);
    // The two typed words are two steps, so the third undo has nothing left and answers FALSE.
    EXPECT_EQ(SendMessageW(e, EM_UNDO, 0, 0), FALSE);
    EXPECT_EQ(SendMessageW(e, EM_REDO, 0, 0), TRUE);
    EXPECT_EQ(textOf(e), u"one ");
    // Without undo the replacement is not recorded, and the older steps on both sides are dropped,
    // since they no longer fit the text.
    SendMessageW(e, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(u"!"));
    EXPECT_EQ(SendMessageW(e, EM_CANUNDO, 0, 0), FALSE);
    EXPECT_EQ(SendMessageW(e, EM_CANREDO, 0, 0), FALSE);
    // Typing and undoing leaves one step to redo, which gives the next message a history to empty.
    runScript("type x\n");
    SendMessageW(e, EM_UNDO, 0, 0);
    EXPECT_EQ(SendMessageW(e, EM_CANREDO, 0, 0), TRUE);
    SendMessageW(e, EM_EMPTYUNDOBUFFER, 0, 0);
    EXPECT_EQ(SendMessageW(e, EM_CANUNDO, 0, 0), FALSE);
    EXPECT_EQ(SendMessageW(e, EM_CANREDO, 0, 0), FALSE);
    // Emptying the history leaves the text as it was after the undo.
    EXPECT_EQ(textOf(e), u"one !");
}
}  // namespace

namespace {
// After the window grows (a maximise), the lines above come into view: the last line stays at
// the bottom or everything shows from the top, and the scroll bar follows.
TEST_F(EditControlTest, GrowingKeepsTheFirstLineWithinTheNewRange) {
    std::u16string text;
    for (int i = 0; i < 60; ++i) text += u"line\r\n";
    HWND e = memo(text.c_str());
    // Scrolls to the end first, because a first visible line near the bottom is what a taller box
    // would push out of range.
    SendMessageW(e, EM_SETSEL, text.size(), static_cast<LPARAM>(text.size()));
    SendMessageW(e, EM_SCROLLCARET, 0, 0);
    LRESULT bottom = SendMessageW(e, EM_GETFIRSTVISIBLELINE, 0, 0);
    ASSERT_GT(bottom, 0);
    SetWindowPos(e, nullptr, 0, 0, 240, 400, SWP_NOZORDER | SWP_NOMOVE);
    LRESULT taller = SendMessageW(e, EM_GETFIRSTVISIBLELINE, 0, 0);
    EXPECT_LT(taller, bottom);
    SendMessageW(e, WM_VSCROLL, SB_BOTTOM, 0);
    // Scrolling to the bottom changes nothing, so the growth alone had already put the first line
    // at the end of the new range.
    EXPECT_EQ(SendMessageW(e, EM_GETFIRSTVISIBLELINE, 0, 0), taller);
    // Tall enough for all 61 lines, so the first line has to return to 0.
    SetWindowPos(e, nullptr, 0, 0, 240, 4000, SWP_NOZORDER | SWP_NOMOVE);
    EXPECT_EQ(SendMessageW(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    // The position starts at -1, so a call that filled in nothing would not pass for 0.
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, -1, 0};
    GetScrollInfo(e, SB_VERT, &si);
    EXPECT_EQ(si.nPos, 0);
}
}  // namespace
