// A save never changes a memo's encoding unasked: a character the file's code page cannot hold,
// or a file no encoding gives back exactly, asks first (UTF-8, or Cancel); the file that opens
// inexactly shows a notice over the edit, without a modal box; so does a memo that is full.
#include <gtest/gtest.h>

#include "tests/editor/editor_fixture.h"
#include "tests/support/program_text.h"

namespace {

using editor_testing::EditorTest;
using editor_testing::utf8;

const std::string kFailed = testing_support::programText(kSaveFailedString);

// Whether a visible child of parent shows text: the notice laid over a pane.
bool showsText(HWND parent, std::u16string_view text) {
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        WCHAR shown[512] = {};
        GetWindowTextW(c, shown, 512);
        if (IsWindowVisible(c) && std::u16string_view(shown) == text) return true;
    }
    return false;
}

struct Case {
    const char* name;
    std::string bytes;
    const char* typed;
    StringId question;
    std::string savedAsUtf8;
};

const Case kCases[] = {
    {"code page 949 and an emoji", "\xC7\xD1", "\xF0\x9F\x98\x80", kCannotHoldQuestionString,
     "\xF0\x9F\x98\x80\xED\x95\x9C"},
    {"UTF-16 with an odd byte", std::string("\xFF\xFE\x41\x00\x42", 5), "x",
     kNotExactQuestionString, "xA"},
};

TEST_F(EditorTest, ASaveThatWouldChangeTheEncodingAsksAndCancelKeepsTheFile) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(open(addMemo("a.txt", c.bytes)));
        std::string out = run(std::string("softkey 1\nkey Home\ntype ") + c.typed +
                              "\nmenu Menu>File>Save\ndump\nkey Escape\n");
        EXPECT_NE(out.find(testing_support::programText(c.question)), std::string::npos) << out;
        EXPECT_NE(out.find("\"text\":\"Warning\""), std::string::npos) << out;
        EXPECT_EQ(out.find(kFailed), std::string::npos) << out;
        EXPECT_EQ(fileText("a.txt"), c.bytes);
        EXPECT_TRUE(editor.modified());
        out = run("menu Menu>File>Save\nkey Enter\ndump\n");
        EXPECT_EQ(out.find(kFailed), std::string::npos) << out;
        EXPECT_FALSE(editor.modified());
        EXPECT_EQ(fileText("a.txt").substr(0, c.savedAsUtf8.size()), c.savedAsUtf8);
    }
}

TEST_F(EditorTest, AFileThatIsNotReadExactlyOpensWithANoticeThatGoesAtTheNextKey) {
    const std::u16string notice(programString(kNotExactNotice));
    ASSERT_TRUE(open(addMemo("odd.txt", std::string("\xFF\xFE\x41\x00\x42", 5))));
    EXPECT_TRUE(showsText(GetParent(editor.editControl()), notice));
    run("softkey 1\ntype x\n");
    EXPECT_FALSE(showsText(GetParent(editor.editControl()), notice));
    ASSERT_TRUE(open(addMemo("plain.txt", "abc")));
    EXPECT_FALSE(showsText(GetParent(editor.editControl()), notice));
}

}  // namespace

namespace {

// The memo keeps its limit, and says so: how much of a paste was left out (still on the
// clipboard), or that a key was refused; a notice over the edit, no box to answer.
TEST_F(EditorTest, AFullMemoSaysWhatItLeftOut) {
    struct Case {
        const char* name;
        const char* script;
        std::u16string notice;
    };
    const Case cases[] = {
        {"paste", "clip vwxyz\nmenu Menu>Edit>Paste\n",
         std::u16string(programString(kPasteLeftOutNotice)) + u" 3"},
        {"key", "type xyz\n", std::u16string(programString(kMemoFullNotice))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(open(addMemo("a.txt", std::string(kMemoTextLimit - 2, 'a'))));
        std::string out = run(std::string("softkey 1\nkey ctrl+End\n") + c.script + "dump\n");
        EXPECT_EQ(editText().size(), static_cast<std::size_t>(kMemoTextLimit));
        EXPECT_TRUE(showsText(GetParent(editor.editControl()), c.notice));
        EXPECT_EQ(out.find("\"text\":\"Warning\""), std::string::npos) << "no box to answer";
        run("key Back\n");
        EXPECT_FALSE(showsText(GetParent(editor.editControl()), c.notice));
    }
}

}  // namespace
