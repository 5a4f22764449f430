// The edit control's text model: selection ends, replacement with and without undo, the limit
// and characters that are never split.
#include "platform/controls/edit_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/text.h"

namespace {

using platform::EditText;

// setText leaves nothing to undo, so each test starts from a model whose undo state comes from its
// own edits.
EditText withText(const std::u16string& text) {
    EditText t;
    t.setText(text);
    return t;
}

TEST(EditText, SetSelectionOrdersClampsAndSnapsItsEnds) {
    struct Case {
        std::u16string text;
        // Signed, because -1 is a value of its own: as the end it stands for the end of the text.
        long long start, end;
        size_t selStart, selEnd, caret;
    };
    // The caret follows the end argument, not the larger offset: 5, 0 selects 0 to 5 with the
    // caret at 0. Offsets past the text clamp to its length, 11. The emoji fills units 1 and 2, so
    // an offset of 2 falls inside the pair and snaps back to 1; likewise 3 in "ab\r\ncd" lies
    // between \r and \n and becomes 2.
    const Case cases[] = {
        {u"hello world", 0, 5, 0, 5, 5},      {u"hello world", 5, 0, 0, 5, 0},
        {u"hello world", 3, 100, 3, 11, 11},  {u"hello world", 0, -1, 0, 11, 11},
        {u"hello world", 20, 30, 11, 11, 11}, {u"hello world", 7, 7, 7, 7, 7},
        {u"a\U0001F600b", 2, 2, 1, 1, 1},     {u"a\U0001F600b", 0, 2, 0, 1, 1},
        {u"ab\r\ncd", 3, 5, 2, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.text) + " " + std::to_string(c.start) + "," +
                     std::to_string(c.end));
        EditText t = withText(c.text);
        t.setSelection(c.start, c.end);
        EXPECT_EQ(t.selectionStart(), c.selStart);
        EXPECT_EQ(t.selectionEnd(), c.selEnd);
        EXPECT_EQ(t.caret(), c.caret);
    }
}

TEST(EditText, MinusOneAsStartDropsTheSelectionAndKeepsTheCaret) {
    EditText t = withText(u"hello");
    t.setSelection(1, 4);
    // With -1 as the start the end argument is ignored: the caret stays at 4, where the first call
    // left it, and does not go to 0.
    t.setSelection(-1, 0);
    EXPECT_FALSE(t.hasSelection());
    EXPECT_EQ(t.caret(), 4u);
}

TEST(EditText, ReplaceWithAndWithoutUndoThenUndo) {
    struct Case {
        std::u16string text;
        long long start, end;
        std::u16string with;
        bool canUndo;
        std::u16string after;
        bool undoable;
        std::u16string afterUndo;  // and after a redo: after
    };
    const Case cases[] = {
        {u"hello world", 6, 11, u"there", true, u"hello there", true, u"hello world"},
        {u"hello world", 5, 5, u",", true, u"hello, world", true, u"hello world"},
        {u"hello world", 0, 6, u"", true, u"world", true, u"hello world"},
        {u"hello world", 6, 11, u"there", false, u"hello there", false, u"hello there"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.with));
        EditText t = withText(c.text);
        t.setSelection(c.start, c.end);
        bool truncated = true;
        t.replaceSelection(c.with, c.canUndo, false, truncated);
        EXPECT_FALSE(truncated);
        EXPECT_EQ(t.text(), c.after);
        EXPECT_EQ(t.caret(), static_cast<size_t>(c.start) + c.with.size());
        EXPECT_EQ(t.canUndo(), c.undoable);
        t.undo();
        EXPECT_EQ(t.text(), c.afterUndo);
        if (!c.undoable) continue;
        // A second undo finds no step left; the redo brings the change back.
        EXPECT_FALSE(t.canUndo());
        t.undo();
        EXPECT_EQ(t.text(), c.afterUndo);
        EXPECT_TRUE(t.canRedo());
        t.redo();
        EXPECT_EQ(t.text(), c.after);
        EXPECT_FALSE(t.canRedo());
    }
}

namespace {
void typeInto(EditText& t, std::u16string_view typed) {
    bool truncated = false;
    for (char16_t c : typed) t.replaceSelection(std::u16string(1, c), true, true, truncated);
}
}  // namespace

// Typing goes back a word at a time, with the blanks after it; undo goes back step by step and
// redo forward again, until a new change ends what could be redone.
TEST(EditText, UndoGoesBackAWordAtATimeAndRedoForward) {
    EditText t = withText(u"");
    typeInto(t, u"one two  three");
    const std::u16string back[] = {u"one two  ", u"one ", u""};
    for (const std::u16string& want : back) {
        t.undo();
        EXPECT_EQ(t.text(), want);
    }
    EXPECT_FALSE(t.canUndo());
    t.redo();
    t.redo();
    EXPECT_EQ(t.text(), u"one two  ");
    EXPECT_EQ(t.caret(), 9u);
    typeInto(t, u"x");
    EXPECT_FALSE(t.canRedo());
    EXPECT_EQ(t.text(), u"one two  x");
    t.undo();
    EXPECT_EQ(t.text(), u"one two  ");
    t.undo();
    EXPECT_EQ(t.text(), u"one ");
}

TEST(EditText, BackspacesUndoAsOneStepAfterTheTypingBeforeThem) {
    EditText t = withText(u"");
    typeInto(t, u"abc");
    bool truncated = false;
    t.deleteCharacter(false);
    t.deleteCharacter(false);
    t.replaceSelection(u"!", true, false, truncated);
    const std::u16string back[] = {u"a", u"abc", u""};
    for (const std::u16string& want : back) {
        t.undo();
        EXPECT_EQ(t.text(), want);
    }
}

// The oldest steps go so the history stays bounded; the newest are kept.
TEST(EditText, TheHistoryKeepsTheNewestStepsWithinItsBound) {
    EditText t = withText(u"");
    t.setLimit(0);
    bool truncated = false;
    for (int i = 0; i < 1500; ++i) {
        t.replaceSelection(u"ab", true, false, truncated);
    }
    int steps = 0;
    while (t.canUndo()) {
        t.undo();
        ++steps;
    }
    EXPECT_EQ(steps, 1000);
    EXPECT_EQ(t.text().size(), 1000u);
}

TEST(EditText, AReplacementWithoutUndoForgetsEarlierTyping) {
    EditText t = withText(u"");
    bool truncated = false;
    t.replaceSelection(u"a", true, true, truncated);
    t.replaceSelection(u"b", true, true, truncated);
    EXPECT_TRUE(t.canUndo());
    // An edit made without undo must also drop the record of "a" and "b". Kept, that record would
    // describe a text that no longer exists once "!" has been added.
    t.replaceSelection(u"!", false, false, truncated);
    EXPECT_FALSE(t.canUndo());
    EXPECT_EQ(t.text(), u"ab!");
}

TEST(EditText, TypingRunsUndoAsOneStep) {
    EditText t = withText(u"x");
    t.setSelection(1, 1);
    bool truncated = false;
    // Each character arrives in a call of its own, as from the keyboard, with the third argument
    // true to mark it as typing. Such calls join into one step, so a single undo takes away all of
    // "abc".
    for (char16_t c : std::u16string(u"abc"))
        t.replaceSelection(std::u16string(1, c), true, true, truncated);
    EXPECT_EQ(t.text(), u"xabc");
    t.undo();
    EXPECT_EQ(t.text(), u"x");
}

TEST(EditText, TheLimitCutsAnInsertWithoutSplittingAPair) {
    struct Case {
        size_t limit;
        std::u16string with;
        std::u16string after;
        bool truncated;
    };
    // The limit counts UTF-16 units of the whole text. With six units present, a limit of 9 leaves
    // room for three, but "12" and the emoji need four: a plain cut would keep half the pair, so
    // the pair goes as a whole and the text ends at eight units. \r\n is treated the same way. At
    // a limit of 6 nothing fits, and that too is reported as truncated.
    const Case cases[] = {
        {10, u"123456", u"abcdef1234", true},
        {10, u"1234", u"abcdef1234", false},
        {9, u"12\U0001F600", u"abcdef12", true},
        {10, u"12\U0001F600", u"abcdef12\U0001F600", false},
        {9, u"12\r\n", u"abcdef12", true},
        {6, u"x", u"abcdef", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.with) + " limit " + std::to_string(c.limit));
        EditText t = withText(u"abcdef");
        t.setLimit(c.limit);
        t.setSelection(6, 6);
        bool truncated = false;
        t.replaceSelection(c.with, true, false, truncated);
        EXPECT_EQ(t.text(), c.after);
        EXPECT_EQ(truncated, c.truncated);
    }
}

TEST(EditText, SetTextIgnoresTheLimitAndClearsUndo) {
    EditText t = withText(u"");
    t.setLimit(3);
    bool truncated = false;
    t.replaceSelection(u"ab", true, false, truncated);
    // The limit of 3 holds back insertions, not a text set as a whole: all 18 characters stay, and
    // the step recorded for "ab" is gone.
    t.setText(u"a much longer text");
    EXPECT_EQ(t.length(), 18u);
    EXPECT_FALSE(t.canUndo());
}

TEST(EditText, DeletingStepsOverPairsAndLineEnds) {
    struct Case {
        std::u16string text;
        size_t caret;
        bool forwards;
        std::u16string after;
    };
    // Backwards from 3 the emoji in units 1 and 2 goes in one step, and so does \r\n when deleted
    // from either side. At the start going backwards, and at the end going forwards, there is
    // nothing to delete and the text stays as it is.
    const Case cases[] = {
        {u"a\U0001F600b", 3, false, u"ab"}, {u"a\U0001F600b", 1, true, u"ab"},
        {u"ab\r\ncd", 4, false, u"abcd"},   {u"ab\r\ncd", 2, true, u"abcd"},
        {u"abc", 0, false, u"abc"},         {u"abc", 3, true, u"abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.text));
        EditText t = withText(c.text);
        // Equal ends give an empty selection, so the deletion works on the character beside the
        // caret.
        t.setSelection(static_cast<long long>(c.caret), static_cast<long long>(c.caret));
        t.deleteCharacter(c.forwards);
        EXPECT_EQ(t.text(), c.after);
    }
}

TEST(EditText, WordAtAPosition) {
    EditText t = withText(u"alpha  beta, 메모장");
    struct Case {
        size_t at;
        size_t start, end;
    };
    // A run of blanks counts as a word of its own: 5 gives the two spaces, 5 to 7. The comma at 11
    // stands alone, without the space after it. The Hangul word fills 13 to 16, and 16, the end of
    // the text, still gives that last word.
    const Case cases[] = {{0, 0, 5},    {3, 0, 5},    {5, 5, 7},   {8, 7, 11},
                          {11, 11, 12}, {14, 13, 16}, {16, 13, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        size_t s = 0, e = 0;
        t.wordAt(c.at, s, e);
        EXPECT_EQ(s, c.start);
        EXPECT_EQ(e, c.end);
    }
}

}  // namespace
