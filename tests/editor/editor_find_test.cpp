// The find bar in the editor: the room it takes, its buttons and keys, the menu's Find next
// and Find prev, and the wrap questions.
#include <gtest/gtest.h>

#include "resources/program_strings.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "tests/editor/editor_fixture.h"

namespace {

using editor_testing::EditorTest;
using editor_testing::utf8;

// Drives the find bar with scripted taps, keys and menu commands over a memo holding "abc abc",
// and reads the result from the selection, the focus and the height of the edit. The fixture opens
// the memo, turns to the edit and puts the caret at the start, so the tests begin from one
// selection and one measured height. A search goes on from the current selection, so the order of
// the steps in a script decides which occurrence comes next. A wrap question is recognised by its
// text in a dump, which has to be taken while the box is still open.
const std::string kWrapStart = utf8(programString(kFindWrapToStartString));
const std::string kWrapEnd = utf8(programString(kFindWrapToEndString));

int heightOf(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r.bottom - r.top;
}

class FindTest : public EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        ASSERT_TRUE(open(addMemo("a.txt", "abc abc")));
        run("softkey 1\nkey ctrl+Home\n");
        // Measured while the bar is still hidden, so it is the height the edit must return to once
        // the bar goes.
        fullHeight = heightOf(editor.editControl());
    }
    HWND box() const { return GetDlgItem(editor.findBar().window(), kFindTextId); }
    // Opens the bar and types the search text into it.
    void find(const char* text) { run(std::string("menu Menu>Find>Find\ntype ") + text + "\n"); }
    // Builds a tap on the middle of the button from its screen rectangle at the time of the call,
    // so the bar has to be open and laid out before this runs.
    std::string button(int id) {
        RECT r{};
        GetWindowRect(GetDlgItem(editor.findBar().window(), id), &r);
        return "tap " + std::to_string((r.left + r.right) / 2) + " " +
               std::to_string((r.top + r.bottom) / 2) + "\n";
    }
    int fullHeight = 0;
};

TEST_F(FindTest, TheBarTakesItsHeightOnceAndGivesItBack) {
    run("menu Menu>Find>Find\n");
    ASSERT_TRUE(editor.findBar().shown());
    int bar = editor.findBar().height();
    EXPECT_GT(bar, 0);
    EXPECT_EQ(heightOf(editor.editControl()), fullHeight - bar);
    EXPECT_EQ(GetFocus(), box());
    RECT barRect{}, modeRect{};
    GetWindowRect(editor.findBar().window(), &barRect);
    GetWindowRect(editor.window(), &modeRect);
    EXPECT_EQ(barRect.bottom, modeRect.bottom);
    EXPECT_EQ(barRect.right - barRect.left, modeRect.right - modeRect.left);
    run("key ctrl+Home\nmenu Menu>Find>Find\n");  // shown already: only the focus moves
    EXPECT_EQ(GetFocus(), box());
    EXPECT_EQ(heightOf(editor.editControl()), fullHeight - bar);
    run(button(kFindCancelId));
    EXPECT_FALSE(editor.findBar().shown());
    EXPECT_EQ(heightOf(editor.editControl()), fullHeight);
}

TEST_F(FindTest, CloseHidesTheBar) {
    run("menu Menu>Find>Find\nmenu Menu>File>Close\n");
    EXPECT_FALSE(editor.findBar().shown());
    EXPECT_EQ(heightOf(editor.editControl()), fullHeight);
    EXPECT_EQ(record.showBrowser, 1);
}

// The finds give 0 to 3, then 4 to 7. Nothing follows 7, so the third one asks; the dump stands
// before Enter because Enter closes the question and searches again from the start, back to 0 to
// 3.
TEST_F(FindTest, NextFindsEachThenAsksToWrap) {
    find("abc");
    run(button(kFindNextId));
    EXPECT_EQ(sel(), std::make_pair(0, 3));
    EXPECT_EQ(GetFocus(), editor.editControl());
    run("menu Menu>Find>Find next\n");
    EXPECT_EQ(sel(), std::make_pair(4, 7));
    std::string out = run("menu Menu>Find>Find next\ndump\nkey Enter\n");
    EXPECT_NE(out.find(kWrapStart), std::string::npos);
    EXPECT_EQ(sel(), std::make_pair(0, 3));
}

TEST_F(FindTest, PrevFindsBeforeTheSelectionThenAsksToWrap) {
    find("abc");
    // With the second occurrence selected, Find prev looks before 4 and gets 0 to 3. Nothing lies
    // before that, so the next one asks, and OK goes round to the end and finds 4 to 7.
    select(4, 7);
    run(button(kFindPrevId));
    EXPECT_EQ(sel(), std::make_pair(0, 3));
    std::string out = run("menu Menu>Find>Find prev\ndump\nkey Enter\n");
    EXPECT_NE(out.find(kWrapEnd), std::string::npos);
    EXPECT_EQ(sel(), std::make_pair(4, 7));
}

TEST_F(FindTest, CancelOfTheWrapQuestionRestoresTheSelection) {
    find("zzz");
    select(2, 5);
    // Enter accepts the first wrap and the search from the start fails too, so the dump shows the
    // question asked again; Escape then ends it.
    std::string out = run("menu Menu>Find>Find next\nkey Enter\ndump\nkey Escape\n");
    // With no occurrence at all the question comes again after each OK.
    EXPECT_NE(out.find(kWrapStart), std::string::npos);
    EXPECT_EQ(sel(), std::make_pair(0, 0));  // the OK set the selection to the start
    select(2, 5);
    run("menu Menu>Find>Find next\nkey Escape\n");
    EXPECT_EQ(sel(), std::make_pair(2, 5));
    EXPECT_EQ(GetFocus(), editor.editControl());
}

TEST_F(FindTest, TheBarsKeys) {
    find("abc");
    run("key Enter\n");
    EXPECT_EQ(sel(), std::make_pair(0, 3));
    // A find hands the focus to the edit, so Find is chosen again before the next key to bring the
    // focus back to the box. Without that step Enter would go into the memo.
    run("menu Menu>Find>Find\nkey Enter\n");
    EXPECT_EQ(sel(), std::make_pair(4, 7));
    run("menu Menu>Find>Find\nkey shift+Enter\n");
    EXPECT_EQ(sel(), std::make_pair(0, 3));
    run("menu Menu>Find>Find\nkey Tab\n");
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), kFindPrevId);
    run("key Tab\n");
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), kFindNextId);
    run("key shift+Tab shift+Tab\n");
    EXPECT_EQ(GetFocus(), box());
    run("key Escape\n");
    EXPECT_FALSE(editor.findBar().shown());
    EXPECT_EQ(utf8(editText()), "abc abc");  // no key of the bar reached the memo
}

TEST_F(FindTest, SearchingWhileRenderedSelectsInTheHiddenText) {
    run("softkey 1\n");
    ASSERT_FALSE(IsWindowVisible(editor.editControl()));
    // "c a" spans the blank between the two words, from offset 2 up to 5.
    find("c a");
    run("menu Menu>Find>Find next\n");
    EXPECT_EQ(sel(), std::make_pair(2, 5));
    EXPECT_EQ(utf8(document.text), "abc abc");
}

// The edit control is hidden behind the rendered view: keys after a find, found or not, must
// not change the text there, where no one could see it.
TEST_F(FindTest, KeysAfterAFindWhileRenderedNeverReachTheHiddenText) {
    run("softkey 1\nmenu Menu>Find>Find\n");
    ASSERT_FALSE(IsWindowVisible(editor.editControl()));
    struct Case {
        const char16_t* searched;
        const char* script;
    };
    const Case cases[] = {
        {u"abc", "key Enter\nkey Enter\ntype zz\n"},
        {u"abc", "menu Menu>Find>Find next\ntype zz\n"},
        {u"xyz", "key Enter\nkey Escape\ntype zz\nkey Back\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Replaces the search text directly, so a case does not add to what the one before it left
        // in the box.
        SetWindowTextW(box(), c.searched);
        run(std::string("menu Menu>Find>Find\n") + c.script);
        EXPECT_NE(GetFocus(), editor.editControl());
        EXPECT_EQ(utf8(editText()), "abc abc");
        EXPECT_FALSE(editor.modified());
    }
}

TEST_F(FindTest, TheSearchTextIsCutTo255Characters) {
    std::string text(300, 'q');
    find(text.c_str());
    EXPECT_EQ(editor.findBar().text().size(), 255u);
}

}  // namespace
