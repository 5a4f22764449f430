// The "edit" class: what its parent hears, and how it answers messages, keys, the stylus, the
// clipboard and the input method.
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/api/platform.h"
#include "platform/base/text.h"
#include "platform/core/clipboard.h"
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

constexpr int kId = 502;

class EditControlTest : public testing_support::PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        parent = makeParentWindow();
    }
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
    static std::u16string textOf(HWND e) {
        WCHAR buffer[512] = {};
        GetWindowTextW(e, buffer, 512);
        return buffer;
    }
    static std::pair<int, int> selOf(HWND e) {
        DWORD s = 0, t = 0;
        SendMessageW(e, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&t));
        return {static_cast<int>(s), static_cast<int>(t)};
    }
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
    const Case cases[] = {
        {"typing", WM_CHAR, u'x', 1},
        {"replace without undo", EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(kInsert)},
        {"replace with undo", EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(kInsert)},
        {"undo", EM_UNDO, 0, 0},
        {"backspace", WM_CHAR, u'\b', 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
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
    EXPECT_EQ(textOf(e), u"xmemo");
}

TEST_F(EditControlTest, SettingTheTextOfAMultilineControlIsNotAChange) {
    HWND e = memo();
    MessageRecorder rec(e);
    SetWindowTextW(e, u"loaded memo\r\nsecond line");
    EXPECT_SEQUENCE(rec, {expectedAnyParam(e, WM_SETTEXT)});
    EXPECT_EQ(SendMessageW(e, EM_GETMODIFY, 0, 0), FALSE);
    EXPECT_EQ(SendMessageW(e, EM_CANUNDO, 0, 0), FALSE);
    EXPECT_EQ(textOf(e), u"loaded memo\r\nsecond line");
}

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
    EXPECT_EQ(SendMessageW(e, EM_GETSEL, 0, 0), MAKELRESULT(4, 7));
}

TEST_F(EditControlTest, GetTextCutsAtTheBufferAndAlwaysTerminates) {
    HWND e = memo(u"abcdef");
    WCHAR small[4] = {u'?', u'?', u'?', u'?'};
    EXPECT_EQ(GetWindowTextW(e, small, 4), 3);
    EXPECT_EQ(std::u16string(small), u"abc");
    EXPECT_EQ(GetWindowTextLengthW(e), 6);
}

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
}

TEST_F(EditControlTest, SingleLinePasteTakesTheFirstLine) {
    HWND e = make(ES_AUTOHSCROLL);
    platform::setClipboardText(u"first\r\nsecond");
    SendMessageW(e, WM_PASTE, 0, 0);
    EXPECT_EQ(textOf(e), u"first");
}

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
    struct Case {
        std::string keys;
        std::pair<int, int> sel;
    };
    const Case cases[] = {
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        SendMessageW(e, EM_SETSEL, 0, 0);
        runScript(c.keys + "\n");
        EXPECT_EQ(selOf(e), c.sel);
    }
}

TEST_F(EditControlTest, EndOnALineBrokenInsideAWordTypesAfterItsLastCharacter) {
    std::u16string word(80, u'w');
    HWND e = memo(word.c_str());
    auto second = static_cast<int>(SendMessageW(e, EM_LINEINDEX, 1, 0));
    ASSERT_GT(second, 0);
    runScript("key ctrl+Home End\ntype Y\n");
    std::u16string typed = word;
    typed.insert(static_cast<size_t>(second), u"Y");
    EXPECT_EQ(textOf(e), typed);
}

TEST_F(EditControlTest, TypingAndEditingKeysByScript) {
    HWND e = memo();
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
    runScript("type a😀b\nkey Left Left\n");
    EXPECT_EQ(textOf(e), u"a\U0001F600b");
    EXPECT_EQ(selOf(e), std::make_pair(1, 1));
    runScript("key shift+Right\n");
    EXPECT_EQ(selOf(e), std::make_pair(1, 3));
    runScript("key Delete\n");
    EXPECT_EQ(textOf(e), u"ab");
    SetWindowTextW(e, u"x\U0001F600");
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
        MessageRecorder rec(e);
        runScript("type 😀\n");
        EXPECT_SEQUENCE(
            rec, {expected(e, WM_CHAR, 0xD83D), optional(WM_TIMER), expected(e, WM_CHAR, 0xDE00),
                  optional(WM_TIMER), expected(parent, WM_COMMAND, code(EN_UPDATE)),
                  expected(parent, WM_COMMAND, code(EN_CHANGE)), optional(WM_TIMER)});
    }
    EXPECT_EQ(textOf(e), u"ab\U0001F600");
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
    SendMessageW(e, EM_UNDO, 0, 0);
    EXPECT_EQ(textOf(e), u"ab");
}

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

TEST_F(EditControlTest, ClipboardKeysByScript) {
    HWND e = memo(u"copy me");
    std::string out = runScript(
        "key ctrl+a ctrl+c\nclip?\nkey End\nkey ctrl+v\n"
        "key ctrl+a ctrl+x\nclip?\n");
    EXPECT_EQ(out, "\"copy me\"\n\"copy mecopy me\"\n");
    EXPECT_EQ(textOf(e), u"");
    runScript("clip 붙여넣기\nkey ctrl+v\n");
    EXPECT_EQ(textOf(e), u"붙여넣기");
}

TEST_F(EditControlTest, HangulCompositionShowsAtTheCaretAndCommitsIntoTheText) {
    HWND e = memo(u"ab");
    SendMessageW(e, EM_SETSEL, 1, 1);
    std::string during = runScript("compose ㅎ\ncompose 하\ncompose 한\ndump\n");
    EXPECT_NE(during.find("\"class\":\"edit\",\"id\":502,\"text\":\"ab\""), std::string::npos);
    HIMC context = ImmGetContext(e);
    WCHAR preedit[8] = {};
    EXPECT_EQ(ImmGetCompositionStringW(context, GCS_COMPSTR, preedit, sizeof(preedit)), 2);
    EXPECT_EQ(preedit[0], u'한');
    ImmReleaseContext(e, context);
    std::string after = runScript("compose 한\ncommit\ndump\n");
    EXPECT_NE(after.find("\"text\":\"a한b\""), std::string::npos) << after;
    EXPECT_NE(after.find("\"sel\":[2,2]"), std::string::npos);
}

TEST_F(EditControlTest, StylusPlacesTheCaretDragSelectsAndDoubleTapSelectsAWord) {
    HWND e = memo(u"alpha beta gamma");
    POINT p0{}, p6{}, p10{};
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
    runScript("down " + xy(p0) + "\nmove " + xy(p6) + "\nmove " + xy(p10) + "\nup " + xy(p10) +
              "\n");
    EXPECT_EQ(selOf(e), std::make_pair(0, 10));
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
    EXPECT_GT(first, 40);
    std::string out = runScript("dump\n");
    EXPECT_NE(out.find("\"vscroll\":[0,60," + std::to_string(first) + "]"), std::string::npos)
        << out;
    std::u16string words;
    for (int i = 0; i < 30; ++i) words += u"word ";
    SetWindowTextW(e, words.c_str());
    EXPECT_GT(SendMessageW(e, EM_GETLINECOUNT, 0, 0), 2);
}

// The window's pixels, to compare a partial repaint with a whole one.
std::string pixelsOf(HWND hwnd) {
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
        std::string partial = pixelsOf(e);
        InvalidateRect(e, nullptr, TRUE);
        UpdateWindow(e);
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
    ASSERT_GT(after - tabStart, 4);
    auto inkIn = [&](int left, int right) {
        HDC hdc = GetDC(e);
        int ink = 0;
        for (int x = left; x < right; ++x)
            for (int y = 2; y < 14; ++y)
                if (GetPixel(hdc, x, y) != GetSysColor(COLOR_WINDOW)) ++ink;
        ReleaseDC(e, hdc);
        return ink;
    };
    EXPECT_EQ(inkIn(tabStart + 2, after - 1), 0);
    EXPECT_GT(inkIn(after, after + 6), 0);
}

TEST_F(EditControlTest, TheCaretBlinksOnTheDeviceClock) {
    HWND e = memo(u"");
    auto caretInk = [&]() {
        HDC hdc = GetDC(e);
        LRESULT r = SendMessageW(e, EM_POSFROMCHAR, 0, 0);
        COLORREF c = GetPixel(hdc, GET_X_LPARAM(r), GET_Y_LPARAM(r) + 3);
        ReleaseDC(e, hdc);
        return c == RGB(0, 0, 0);
    };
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
    SendMessageW(e, EM_SETREADONLY, FALSE, 0);
    EnableWindow(e, FALSE);
    std::string pos = "tap 100 100\n";
    runScript(pos);
    EXPECT_NE(GetFocus(), e);
}

TEST_F(EditControlTest, ScreenshotWithASelection) {
    HWND e = memo(u"첫 줄 first line\r\nThe selected words are here\r\nlast");
    SendMessageW(e, EM_SETSEL, 18, 36);
    std::string dir = testing_support::makeTempDir();
    runScript("wait 10\nshot " + dir + "/edit.png\n");
    EXPECT_TRUE(
        testing_support::matchesReference(dir + "/edit.png", "tests/controls/reference/edit.png"));
    HDC hdc = GetDC(e);
    LRESULT r = SendMessageW(e, EM_POSFROMCHAR, 20, 0);
    EXPECT_EQ(GetPixel(hdc, GET_X_LPARAM(r) + 1, GET_Y_LPARAM(r) + 1),
              GetSysColor(COLOR_HIGHLIGHT));
    ReleaseDC(e, hdc);
}

}  // namespace

namespace {
// A high surrogate that no low one follows is a character of its own: it takes its own room
// only, and the letter after it is measured once.
TEST_F(EditControlTest, ALoneHighSurrogateTakesOnlyItsOwnRoom) {
    platform::setFixedCellText(8);
    HWND e = memo(u"");
    const char16_t lone[] = {u'a', char16_t(0xD83D), u'b', u'c', 0};
    SetWindowTextW(e, lone);
    auto x = [&](WPARAM at) { return GET_X_LPARAM(SendMessageW(e, EM_POSFROMCHAR, at, 0)); };
    EXPECT_EQ(x(2) - x(1), 8);
    EXPECT_EQ(x(3) - x(2), 8);
    platform::setFixedCellText(0);
}
}  // namespace
