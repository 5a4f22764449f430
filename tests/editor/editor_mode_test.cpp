// The editor's views, change tracking, Save and the ways out of it, in-process.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/editor/editor_fixture.h"
#include "tests/support/program_text.h"

namespace {

using editor_testing::EditorTest;
using editor_testing::utf8;

// Runs the editor through its menu, softkey and keys and checks the four places a memo's text can
// be: the edit control, the rendered document, the file and the clipboard. Typing changes only the
// edit; the first softkey switches views and hands the text to the document when it renders, while
// Save writes the edit's text to the file. The modified flag and the star in the title follow the
// edit. Tests that leave a memo count calls in the record, and look for a question in a dump
// placed between the command and the keys that answer it.
const std::string kUnsaved = testing_support::programText(kUnsavedQuestionString);

bool visible(HWND hwnd) {
    return IsWindowVisible(hwnd) != FALSE;
}

TEST_F(EditorTest, OpensInTheViewThatSuitsTheText) {
    struct Case {
        const char* bytes;
        bool editShown;
    };
    // The empty memo opens in the edit, ready for typing; the one with text opens rendered. The
    // view that is shown also has the focus.
    const Case cases[] = {{"", true}, {"= Title\r\nbody", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        ASSERT_TRUE(open(addMemo("a.txt", c.bytes)));
        EXPECT_EQ(visible(editor.editControl()), c.editShown);
        EXPECT_EQ(visible(editor.renderedView().window()), !c.editShown);
        HWND focused = c.editShown ? editor.editControl() : editor.renderedView().window();
        EXPECT_EQ(GetFocus(), focused);
        EXPECT_FALSE(editor.modified());
        EXPECT_EQ(title(), "Brenquil-a.txt");
    }
}

TEST_F(EditorTest, SmartSwitchesAndRendersTheChange) {
    ASSERT_TRUE(open(addMemo("a.txt", "abc")));
    run("softkey 1\n");
    EXPECT_TRUE(visible(editor.editControl()));
    EXPECT_EQ(GetFocus(), editor.editControl());
    run("key Home\ntype x\n");
    EXPECT_TRUE(editor.modified());
    EXPECT_EQ(title(), "Brenquil-* a.txt");
    EXPECT_EQ(utf8(document.text), "abc");  // the document takes the text only when rendered
    run("softkey 1\n");
    EXPECT_TRUE(visible(editor.renderedView().window()));
    EXPECT_EQ(utf8(document.text), "xabc");
    EXPECT_NE(document.firstRun, nullptr);
    // Rendering passes the change to the document only; the file keeps the old text until a save.
    EXPECT_EQ(fileText("a.txt"), "abc");
}

// With no memo open there is nothing to render, so the softkey leaves the edit in place and no
// next view is set.
TEST_F(EditorTest, SmartBeforeAnyMemoDoesNothing) {
    run("softkey 1\n");
    EXPECT_EQ(editor.nextView(), ModeEditor::View::None);
    EXPECT_TRUE(visible(editor.editControl()));
    EXPECT_FALSE(visible(editor.renderedView().window()));
}

TEST_F(EditorTest, SaveWritesTheEditTextAndRestoresTheTitle) {
    ASSERT_TRUE(open(addMemo("a.txt", "line one\nline two")));
    run("softkey 1\nkey ctrl+End\ntype !\nmenu Menu>File>Save\n");
    // The memo was written with a bare LF, and the save gives it back as CR LF, although the user
    // changed only the end of the text.
    EXPECT_EQ(fileText("a.txt"), "line one\r\nline two!");
    EXPECT_FALSE(editor.modified());
    EXPECT_EQ(title(), "Brenquil-a.txt");
    EXPECT_EQ(record.showBrowser, 0);
    // Save changes neither the document nor the rendered view.
    EXPECT_EQ(utf8(document.text), "line one\r\nline two");
}

TEST_F(EditorTest, CloseAsksOnlyAboutUnsavedChanges) {
    struct Case {
        const char* name;
        bool change;
        const char* answer;  // the keys that answer the question
        bool asked;
        const char* file;
        int showBrowser;
        bool modified;
        const char* title;
    };
    const Case cases[] = {
        {"unchanged", false, "", false, "abc", 1, false, "Brenquil-a.txt"},
        {"No", true, "key Tab Enter\n", true, "abc", 1, false, "Brenquil-* a.txt"},
        {"Cancel", true, "key Escape\n", true, "abc", 0, true, "Brenquil-* a.txt"},
        {"Yes", true, "key Enter\n", true, "xabc", 1, false, "Brenquil-a.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record counts calls, so it is cleared for each case; otherwise showBrowser would
        // carry over from the case before.
        record = {};
        ASSERT_TRUE(open(addMemo("a.txt", "abc")));
        run(std::string("softkey 1\nkey Home\n") + (c.change ? "type x\nkey Left\n" : ""));
        std::pair<int, int> before = sel();
        std::string out = run(std::string("menu Menu>File>Close\ndump\n") + c.answer);
        EXPECT_EQ(out.find(kUnsaved) != std::string::npos, c.asked);
        EXPECT_EQ(fileText("a.txt"), c.file);
        EXPECT_EQ(record.showBrowser, c.showBrowser);
        EXPECT_EQ(editor.modified(), c.modified);
        // Only a close that was cancelled stays on the memo, so the title, selection and text are
        // compared for that case alone. The selection must be the one from before the question.
        if (c.showBrowser == 0) {
            EXPECT_EQ(title(), c.title);
            EXPECT_EQ(sel(), before);
            EXPECT_EQ(utf8(editText()), "xabc");
        }
    }
}

TEST_F(EditorTest, SaveCloseSavesAndLeavesWithoutAsking) {
    ASSERT_TRUE(open(addMemo("a.txt", "abc")));
    std::string out = run("menu Menu>File>Save  Close\ndump\n");
    EXPECT_EQ(out.find(kUnsaved), std::string::npos);
    EXPECT_EQ(record.showBrowser, 1);
    EXPECT_EQ(fileText("a.txt"), "abc");
    ASSERT_TRUE(open(addMemo("b.txt", "abc")));
    // No key moves the caret after the memo opens, so y lands at the start and the file reads
    // "yabc". The count is 2 here because the record still holds the first close.
    run("softkey 1\ntype y\nmenu Menu>File>Save  Close\n");
    EXPECT_EQ(record.showBrowser, 2);
    EXPECT_EQ(fileText("b.txt"), "yabc");
}

TEST_F(EditorTest, ExitAsksOnceThenClosesTheMainWindow) {
    struct Case {
        const char* name;
        bool change;
        const char* answer;
        int closes;
        const char* file;
    };
    const Case cases[] = {
        {"unchanged", false, "", 1, "abc"},
        {"No", true, "key Tab Enter\n", 1, "abc"},
        {"Cancel", true, "key Escape\n", 0, "abc"},
        {"Yes", true, "key Enter\n", 1, "xabc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record = {};
        ASSERT_TRUE(open(addMemo("a.txt", "abc")));
        run(std::string("softkey 1\nkey Home\n") + (c.change ? "type x\n" : ""));
        // The first dump catches the question while it is open; the second, taken after the
        // answer, would show it again if leaving asked twice. The search from first + 1 looks for
        // that repeat.
        std::string out = run(std::string("menu Menu>Exit\ndump\n") + c.answer + "dump\n");
        std::size_t first = out.find(kUnsaved);
        EXPECT_EQ(first != std::string::npos, c.change);
        if (first != std::string::npos) {
            EXPECT_EQ(out.find(kUnsaved, first + 1), std::string::npos);
        }
        EXPECT_EQ(record.closes, c.closes);
        EXPECT_EQ(fileText("a.txt"), c.file);
        // A close that goes ahead leaves the main window nothing to ask about.
        EXPECT_EQ(editor.modified(), c.closes == 0);
    }
}

TEST_F(EditorTest, InsertsExpandAtTheSelection) {
    settings.macros[2][0] = 0;
    ASSERT_TRUE(open(addMemo("a.txt", "")));
    // Left puts the caret before the closing bracket and shift+Left selects the x, so the date
    // replaces it. The caret then stands after the date, which is why the time follows it with
    // nothing between.
    run("type [x]\nkey Left shift+Left\n");
    run("menu Menu>Edit>Insert Date\n");
    EXPECT_EQ(utf8(editText()), "[2009-11-26 Thursday]");
    run("menu Menu>Edit>Insert Time\n");
    EXPECT_EQ(utf8(editText()), "[2009-11-26 Thursday14:05:09]");
    EXPECT_TRUE(editor.modified());
    EXPECT_EQ(title(), "Brenquil-* a.txt");
}

TEST_F(EditorTest, InsertWhileRenderedChangesTheHiddenText) {
    ASSERT_TRUE(open(addMemo("a.txt", "abc")));
    run("menu Menu>Edit>Insert Time\n");
    EXPECT_EQ(utf8(editText()), "14:05:09abc");
    EXPECT_EQ(utf8(document.text), "abc");
    // The first press goes to the edit and the second back to the rendered view; only that second
    // step gives the document the inserted time.
    run("softkey 1\nsoftkey 1\n");
    EXPECT_EQ(utf8(document.text), "14:05:09abc");
}

TEST_F(EditorTest, TheDefaultEmptyMacroDeletesTheSelection) {
    ASSERT_TRUE(open(addMemo("a.txt", "")));
    // The selection is the final c. Inserting an empty macro replaces it with nothing, so "ab" is
    // left and the memo counts as modified.
    run("type abc\nkey shift+Left\nmenu Menu>Edit>Insert macro 1\n");
    EXPECT_EQ(utf8(editText()), "ab");
    EXPECT_TRUE(editor.modified());
}

TEST_F(EditorTest, SaveMacroWithoutSelectionEmptiesTheSlot) {
    ASSERT_TRUE(open(addMemo("a.txt", "abc")));
    run("softkey 1\nmenu Menu>Edit>Save macro>Save macro 2\nmenu Menu>Edit>Insert macro 2\n");
    // The menu counts macros from 1 and macro() from 0, so slot 2 is macro(1). Inserting the empty
    // slot with nothing selected changes no text and leaves the memo unmodified.
    EXPECT_FALSE(editor.macro(1).has_value());
    EXPECT_EQ(utf8(editText()), "abc");
    EXPECT_FALSE(editor.modified());
}

TEST_F(EditorTest, ASavedMacroInsertsAtMostSixtyThreeCharacters) {
    std::string hundred;
    for (int i = 0; i < 100; ++i) hundred += static_cast<char>('a' + i % 26);
    ASSERT_TRUE(open(addMemo("a.txt", hundred)));
    run("softkey 1\nkey ctrl+Home ctrl+shift+End\nmenu Menu>Edit>Save macro>Save macro 3\n");
    ASSERT_TRUE(editor.macro(2).has_value());
    EXPECT_EQ(editor.macro(2)->size(), 100u);
    // ctrl+End drops the selection first; otherwise the macro would replace the whole text instead
    // of following it. The slot holds all 100 characters but only the first 63 go in, making 163.
    run("key ctrl+End\nmenu Menu>Edit>Insert macro 3\n");
    EXPECT_EQ(utf8(editText()), hundred + hundred.substr(0, 63));
}

TEST_F(EditorTest, ClipboardCommands) {
    ASSERT_TRUE(open(addMemo("a.txt", "one two")));
    run("softkey 1\n");
    select(0, 3);
    // The comparison is with the whole output, so the menu command itself must print nothing
    // before the quoted clipboard text.
    EXPECT_EQ(run("menu Menu>Edit>Copy\nclip?\n"), "\"one\"\n");
    EXPECT_FALSE(editor.modified());
    select(3, 7);
    EXPECT_EQ(run("menu Menu>Edit>Cut\nclip?\n"), "\" two\"\n");
    EXPECT_EQ(utf8(editText()), "one");
    EXPECT_TRUE(editor.modified());
    // The clipboard still holds " two" from the cut, so pasting at the start gives " twoone".
    // Deleting the blank leaves "twoone", the text that Undo must come back to after the z.
    run("key Home\nmenu Menu>Edit>Paste\n");
    EXPECT_EQ(utf8(editText()), " twoone");
    select(0, 1);
    run("menu Menu>Edit>Delete\n");
    EXPECT_EQ(utf8(editText()), "twoone");
    run("key End\ntype z\nmenu Menu>Edit>Undo\n");
    EXPECT_EQ(utf8(editText()), "twoone");
}

TEST_F(EditorTest, PasteWithAnEmptyClipboardChangesNothing) {
    ASSERT_TRUE(open(addMemo("a.txt", "abc")));
    run("softkey 1\n");
    // The b is selected so that a paste which first removed the selection would show up as "ac".
    select(1, 2);
    run("menu Menu>Edit>Paste\n");
    EXPECT_EQ(utf8(editText()), "abc");
    EXPECT_FALSE(editor.modified());
    EXPECT_EQ(title(), "Brenquil-a.txt");
}

TEST_F(EditorTest, APasteBeyondTheLimitIsCutToWhatFits) {
    // Leaves room for two characters, so of the pasted xyz only x and y go in, and the file ends
    // at exactly the limit.
    std::string full(kMemoTextLimit - 2, 'a');
    ASSERT_TRUE(open(addMemo("a.txt", full)));
    run("softkey 1\nkey ctrl+End\nclip xyz\nmenu Menu>Edit>Paste\nmenu Menu>File>Save\n");
    EXPECT_EQ(editText().size(), static_cast<std::size_t>(kMemoTextLimit));
    EXPECT_EQ(fileText("a.txt"), full + "xy");
}

TEST_F(EditorTest, OptionOpensTheOptionsDialog) {
    std::string out = run("menu Menu>Option\ndump\nclose\n");
    EXPECT_NE(out.find("\"class\":\"SysTabControl32\""), std::string::npos);
    // The second dump shows that the dialog was closed and did not stay over the editor.
    EXPECT_EQ(run("dump\n").find("SysTabControl32"), std::string::npos);
}

}  // namespace
