// A delete that does not go as asked keeps its item and says so: an immutable memo (a warning
// naming it and why), a folder that also holds what the tree does not show (its memos go, the
// folder stays with a notice).
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/base/text.h"
#include "resources/program_strings.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "tests/browser/browser_fixture.h"
#include "tests/support/immutable_file.h"

namespace {

using browser_testing::BrowserTest;

std::string tableText(StringId id) {
    return platform::toUtf8(programString(id));
}

using testing_support::Immutable;

// Whether a child of parent shows text: the notice laid over a pane.
bool showsText(HWND parent, std::u16string_view text) {
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        WCHAR shown[512] = {};
        GetWindowTextW(c, shown, 512);
        if (IsWindowVisible(c) && std::u16string_view(shown) == text) return true;
    }
    return false;
}

class DeleteOutcomeTest : public BrowserTest {
  protected:
    std::string deleteAnswered(std::u16string_view label, std::string_view script) {
        HTREEITEM item = itemNamed(label);
        EXPECT_NE(item, nullptr) << treeText();
        browser.folderBrowser().selectItem(item);
        return runDuring(script, [&] { browser.command(WM_COMMAND, kCmdDelete, 0); });
    }
};

TEST_F(DeleteOutcomeTest, AnImmutableMemoStaysAndTheWarningNamesItAndWhy) {
    writeMemo("a.txt", "keep");
    writeMemo("b.txt");
    start(u"treeOnly");
    Immutable lock(hostOf("a.txt"));
    std::string out = deleteAnswered(u"a.txt", "key Enter\ndump\nkey Enter\n");
    EXPECT_NE(out.find(tableText(kDeleteFailedString)), std::string::npos) << out;
    EXPECT_NE(out.find("a.txt"), std::string::npos) << out;
    EXPECT_NE(out.find(tableText(kErrorDeniedString)), std::string::npos) << out;
    EXPECT_NE(out.find("\"text\":\"Warning\""), std::string::npos) << out;
    EXPECT_TRUE(existsOnDisk("a.txt"));
    EXPECT_EQ(treeText(), "ROOT\n  a.txt *\n  b.txt\n");
}

TEST_F(DeleteOutcomeTest, AFolderWithAnEntryTheTreeDoesNotShowKeepsItAndLosesItsMemos) {
    writeMemo("F/m1.txt", "one");
    writeMemo("F/G/m2.txt", "two");
    writeMemo("F/G/other.dat", "not a memo");
    writeMemo("P/m3.txt", "three");
    ASSERT_EQ(mkfifo(hostOf("P/pipe").c_str(), 0600), 0);
    start(u"treeOnly");
    deleteAnswered(u"F", "key Enter\n");
    EXPECT_FALSE(existsOnDisk("F/m1.txt"));
    EXPECT_FALSE(existsOnDisk("F/G/m2.txt"));
    EXPECT_TRUE(existsOnDisk("F/G/other.dat"));
    EXPECT_EQ(treeText(), "ROOT\n  F *\n    G\n  P\n    m3.txt\n");
    EXPECT_TRUE(showsText(GetParent(browser.folderBrowser().window()),
                          programString(kDeleteMemosOnlyNotice)));
    deleteAnswered(u"P", "key Enter\n");
    EXPECT_FALSE(existsOnDisk("P/m3.txt"));
    EXPECT_TRUE(existsOnDisk("P/pipe"));
    EXPECT_EQ(treeText(), "ROOT\n  F\n    G\n  P *\n");
}

// A file system of its own whose top holds a file where its Trash would go, with the desktop's
// Trash on another: no Trash can take what is deleted there.
TEST_F(DeleteOutcomeTest, WhereNoTrashCanTakeItASecondQuestionComesBeforeDeletingForGood) {
    makeFolder("T");
    std::string top = hostOf("T");
    if (mount("tmpfs", top.c_str(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    }
    writeMemo("T/a.txt", "keep");
    writeMemo("T/.Trash-" + std::to_string(getuid()), "not a folder");
    start(u"treeOnly");
    std::string out = deleteAnswered(u"a.txt", "key Enter\ndump\nkey Tab Enter\n");
    EXPECT_NE(out.find(tableText(kNoTrashQuestionString)), std::string::npos) << out;
    EXPECT_NE(out.find("\"text\":\"Warning\""), std::string::npos) << out;
    EXPECT_TRUE(existsOnDisk("T/a.txt")) << "No keeps it";
    EXPECT_EQ(treeText(), "ROOT\n  T\n    a.txt *\n");
    deleteAnswered(u"a.txt", "key Enter\nkey Enter\n");
    EXPECT_FALSE(existsOnDisk("T/a.txt")) << "Yes deletes it for good";
    EXPECT_EQ(treeText(), "ROOT\n  T *\n");
    EXPECT_EQ(umount(top.c_str()), 0);
}

}  // namespace
