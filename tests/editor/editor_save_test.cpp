// Save against a disk that changes under it: another program's change, a folder taken away,
// and text typed before any memo was opened. Two scripts run on one editor with the disk
// changed between them.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/editor/editor_fixture.h"
#include "tests/support/program_text.h"

namespace {

using editor_testing::EditorTest;
using editor_testing::utf8;

// Saves while the disk is changed directly through the device's host folder, behind the editor's
// back. A script first makes an edit, the test then alters or removes the file, and a second
// script saves and answers the questions. What counts afterwards is that the file, the edit's text
// and the modified flag agree with the answer given. Text with no memo behind it is covered too:
// its save has to make one.
const std::string kChanged = testing_support::programText(kChangedOnDiskString);
const std::string kFailed = testing_support::programText(kSaveFailedString);

TEST_F(EditorTest, AChangeByAnotherProgramIsOverwrittenOnlyWhenTheUserSaysSo) {
    struct Case {
        const char* answer;
        const char* file;
        bool modified;
    };
    // Tab moves to the button that declines, so the other program's text stays and the edit keeps
    // its unsaved change. Enter alone accepts and overwrites the file.
    const Case cases[] = {{"key Tab Enter\n", "theirs", true}, {"key Enter\n", "xabc", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ASSERT_TRUE(open(addMemo("a.txt", "abc")));
        run("softkey 1\nkey Home\ntype x\n");
        device.writeHostFile("My Documents/a.txt", "theirs");
        std::string out = run(std::string("menu Menu>File>Save\ndump\n") + c.answer);
        EXPECT_NE(out.find(kChanged), std::string::npos);
        EXPECT_EQ(fileText("a.txt"), c.file);
        EXPECT_EQ(editor.modified(), c.modified);
        EXPECT_EQ(utf8(editText()), "xabc");
    }
}

TEST_F(EditorTest, AnUnchangedFileIsSavedWithoutAQuestion) {
    ASSERT_TRUE(open(addMemo("a.txt", "one\ntwo")));
    // The second save checks that the editor does not take its own first save for a change by
    // another program.
    std::string out =
        run("softkey 1\ntype x\nmenu Menu>File>Save\ndump\ntype y\n"
            "menu Menu>File>Save\ndump\n");
    EXPECT_EQ(out.find(kChanged), std::string::npos);
    EXPECT_EQ(fileText("a.txt"), "xyone\r\ntwo");
}

TEST_F(EditorTest, ASaveThatFailsSaysSoAndKeepsTheChanges) {
    struct Case {
        const char* name;
        const char* command;
        const char* answers;  // to the changed-on-disk question, then the unsaved one
    };
    // A removed file counts as changed on disk, so even a plain Save has a question to pass before
    // it fails. Close has the unsaved question as well, hence two Enters.
    const Case cases[] = {
        {"Save", "menu Menu>File>Save\n", "key Enter\n"},
        {"Save  Close", "menu Menu>File>Save  Close\n", "key Enter\n"},
        {"Close answered Yes", "menu Menu>File>Close\n", "key Enter\nkey Enter\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record = {};
        ASSERT_TRUE(open(addMemo("sub/a.txt", "abc")));
        run("softkey 1\nkey Home\ntype x\n");
        std::filesystem::remove_all(device.hostOf("My Documents/sub"));
        // The dump is taken with the failure message open; the last Enter dismisses it.
        std::string out = run(std::string(c.command) + c.answers + "dump\nkey Enter\n");
        EXPECT_NE(out.find(kFailed), std::string::npos);
        EXPECT_TRUE(editor.modified());
        EXPECT_EQ(title(), "Brenquil-* a.txt");
        EXPECT_EQ(record.showBrowser, 0);
        EXPECT_EQ(utf8(editText()), "xabc");
    }
}

TEST_F(EditorTest, TextTypedBeforeAnyMemoIsSavedIntoANewMemo) {
    MemoNode* made = nullptr;
    editor.setNewMemoListener([&](MemoNode* node) { made = node; });
    run("type hello\n");
    EXPECT_EQ(title(), "Brenquil-* ");
    run("menu Menu>Edit>Insert macro 1\nmenu Menu>File>Save\n");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(store.current(), made);
    EXPECT_EQ(made->parent, store.root);
    EXPECT_EQ(fileText(utf8(made->name)), "hello");
    EXPECT_EQ(title(), "Brenquil-" + utf8(made->name));
    EXPECT_FALSE(editor.modified());
}

TEST_F(EditorTest, FolderTokenIsEmptyBeforeAnyMemo) {
    std::u16string pattern = u"<[FOLDER]>";
    pattern.copy(settings.macroDate, pattern.size());
    // copy() writes no terminator, so the zero is set by hand after the pattern.
    settings.macroDate[pattern.size()] = 0;
    run("menu Menu>Edit>Insert Date\n");
    EXPECT_EQ(utf8(editText()), "<>");
    ASSERT_TRUE(open(addMemo("sub/a.txt", "")));
    run("menu Menu>Edit>Insert Date\n");
    EXPECT_EQ(utf8(editText()), "<sub>");
}

}  // namespace
