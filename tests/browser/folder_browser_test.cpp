// The folder tree on the real tree control: which nodes get items, renames by label editing,
// deleting the selected item and opening a memo.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/browser/browser_fixture.h"

namespace {

using browser_testing::BrowserTest;
using browser_testing::openedMemos;

// Drives the folder tree through its real window. A test first writes its files and folders, then
// calls start with a layout name, which fills the tree; after that it acts by selecting items,
// sending window messages or running key scripts. Results are read back in three places that must
// agree: the tree's text, the node in the store and the disk. A label edit works on the selected
// item, so select comes before editLabel, which opens the edit, sets the text and lets the
// script's key end it.
class FolderBrowserTest : public BrowserTest {
  protected:
    HWND tree() const { return browser.folderBrowser().window(); }
    // The control is asked anew at each call because the box exists only while a label is being
    // edited. Null therefore also serves as proof that an edit has ended.
    HWND editBox() const {
        return reinterpret_cast<HWND>(SendMessageW(tree(), TVM_GETEDITCONTROL, 0, 0));
    }
    // A failed ASSERT leaves only this helper, not the test that called it, which then goes on
    // with the old selection.
    void select(std::u16string_view label) {
        HTREEITEM item = itemNamed(label);
        ASSERT_NE(item, nullptr);
        browser.folderBrowser().selectItem(item);
    }
    // Edits the selected item's label to text and ends the edit with the key; gives what the
    // script printed (a dump taken while a message box is up, when asked).
    std::string editLabel(std::u16string_view text, const std::string& then = "key Enter\n") {
        browser.folderBrowser().beginRename();
        HWND edit = editBox();
        // ASSERT_NE needs a function returning void, so the failure is recorded here and the next
        // line leaves by hand.
        EXPECT_NE(edit, nullptr);
        if (!edit) return "";
        // A string_view need not end in a null, which SetWindowTextW needs, so the text is copied
        // into a string first.
        std::u16string copy(text);
        SetWindowTextW(edit, copy.c_str());
        return runScript(then);
    }
    std::pair<DWORD, DWORD> editSelection() const {
        DWORD start = 0, end = 0;
        // The message fills both numbers through the pointers. The end is the position after the
        // last selected character, so {0, 4} means the first four.
        SendMessageW(editBox(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
};

struct ShowFilesCase {
    std::u16string_view layout;
    // The expected dump: two spaces of indent for each level, and a star after the selected item.
    const char* tree;
};

class ShowFilesTest : public FolderBrowserTest,
                      public ::testing::WithParamInterface<ShowFilesCase> {};

// B is made before A, yet A is expected first, and folders come before files. The last row differs
// from the first only in a capital letter: the name is then unknown, and the tree lists folders
// alone.
TEST_P(ShowFilesTest, TheTreeListsFilesOnlyWhereNoFileListHasRoom) {
    makeFolder("B");
    makeFolder("A");
    writeMemo("a.txt");
    writeMemo("A/inner.txt");
    start(GetParam().layout);
    EXPECT_EQ(treeText(), GetParam().tree);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ShowFilesTest,
    ::testing::Values(ShowFilesCase{u"treeOnly", "ROOT *\n  A\n    inner.txt\n  B\n  a.txt\n"},
                      ShowFilesCase{u"treePreview", "ROOT *\n  A\n    inner.txt\n  B\n  a.txt\n"},
                      ShowFilesCase{u"treeFile", "ROOT *\n  A\n  B\n"},
                      ShowFilesCase{u"all", "ROOT *\n  A\n  B\n"},
                      ShowFilesCase{u"fileOnlyNormal", "ROOT *\n  A\n  B\n"},
                      ShowFilesCase{u"TreeOnly", "ROOT *\n  A\n  B\n"}));

TEST_F(FolderBrowserTest, AttachSelectsAndExpandsTheRootAndMakesItCurrent) {
    makeFolder("A");
    start();
    HTREEITEM root = browser.folderBrowser().rootItem();
    EXPECT_EQ(browser.folderBrowser().selectedItem(), root);
    EXPECT_EQ(store.current(), store.root);
    TVITEMW tvi{};
    tvi.mask = TVIF_HANDLE | TVIF_STATE;
    tvi.hItem = root;
    // Limits the answer to the expanded bit, the one state checked below.
    tvi.stateMask = TVIS_EXPANDED;
    SendMessageW(tree(), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tvi));
    EXPECT_TRUE(tvi.state & TVIS_EXPANDED);
}

struct RenameCase {
    const char* what;
    std::string file;  // made as a folder when it ends in '/'
    std::u16string typed;
    // The name expected on disk, in the tree and in the node, which may differ from the typed one.
    std::string renamed;
};

// A memo typed without its extension gets it back: "report" becomes "report.txt". The comparison
// ignores case, so "summary.TXT" stays as typed, while "notes.old" ends in something else and
// becomes "notes.old.txt". A folder takes the typed name whole.
TEST_F(FolderBrowserTest, ALabelEditRenamesByTheRulesOfTheKind) {
    const RenameCase cases[] = {
        {"memo", "a.txt", u"report", "report.txt"},
        {"memo, extension in other case", "b.txt", u"summary.TXT", "summary.TXT"},
        {"memo, other extension", "c.txt", u"notes.old", "notes.old.txt"},
        {"bq memo keeps bq", "d.bq", u"old.bq", "old.bq"},
        {"folder as typed", "Plans/", u"plan.txt", "plan.txt"},
    };
    // Everything is made before start so that the tree already holds each item when its turn
    // comes.
    for (const RenameCase& c : cases) {
        if (c.file.back() == '/') {
            makeFolder(c.file);
        } else {
            writeMemo(c.file, "text");
        }
    }
    start(u"treeOnly");
    for (const RenameCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the slash that marks a folder: "Plans/" is looked up as "Plans".
        std::string file = c.file.back() == '/' ? c.file.substr(0, c.file.size() - 1) : c.file;
        // Widening byte by byte is correct only because the names in the table are plain ASCII.
        std::u16string label(file.begin(), file.end());
        select(label);
        editLabel(c.typed);
        std::u16string renamed(c.renamed.begin(), c.renamed.end());
        EXPECT_TRUE(existsOnDisk(c.renamed));
        EXPECT_FALSE(existsOnDisk(file));
        EXPECT_NE(itemNamed(renamed), nullptr) << treeText();
        EXPECT_EQ(browser.folderBrowser().selectedNode()->name, renamed);
    }
}

// The selection stops at the last dot, for a folder too: "plan.txt" gives {0, 4}, and "new file
// (2).txt", 16 characters long, gives {0, 12}.
TEST_F(FolderBrowserTest, AnEditSelectsTheNameBeforeTheExtension) {
    makeFolder("plan.txt");
    writeMemo("new file (2).txt");
    makeFolder("Plans");
    start(u"treeOnly");
    const std::pair<std::u16string_view, std::pair<DWORD, DWORD>> cases[] = {
        {u"plan.txt", {0, 4}},
        {u"new file (2).txt", {0, 12}},
    };
    for (const auto& [label, selection] : cases) {
        select(label);
        browser.folderBrowser().beginRename();
        EXPECT_EQ(editSelection(), selection);
        // Ends the edit without renaming, so the next round starts with no box open.
        runScript("key Escape\n");
    }
}

TEST_F(FolderBrowserTest, ACancelledEditChangesNothing) {
    writeMemo("a.txt", "text");
    start(u"treeOnly");
    select(u"a.txt");
    editLabel(u"other", "key Escape\n");
    EXPECT_TRUE(existsOnDisk("a.txt"));
    EXPECT_FALSE(existsOnDisk("other.txt"));
    EXPECT_EQ(labelOf(browser.folderBrowser().selectedItem()), u"a.txt");
    EXPECT_EQ(editBox(), nullptr);
}

// The typed "b" gets its extension back and so meets the existing b.txt. Both contents are
// compared afterwards, since a rename that overwrote the sibling would still leave a file of that
// name.
TEST_F(FolderBrowserTest, ASiblingsNameIsRefusedWithTheErrorBox) {
    writeMemo("a.txt", "first");
    writeMemo("b.txt", "second");
    start(u"treeOnly");
    select(u"a.txt");
    // Taken before the edit so that the same node can be checked for its old name afterwards.
    MemoNode* node = browser.folderBrowser().selectedNode();
    // The first Enter ends the edit and brings up the error box, the dump records it while it is
    // up, and the second Enter closes it.
    std::string out = editLabel(u"b", "key Enter\ndump\nkey Enter\n");
    EXPECT_NE(out.find("\"text\":\"Can not change file name\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"text\":\"Error\""), std::string::npos) << out;
    EXPECT_EQ(testing_support::readFile(hostOf("a.txt")), "first");
    EXPECT_EQ(testing_support::readFile(hostOf("b.txt")), "second");
    EXPECT_EQ(node->name, u"a.txt");
    EXPECT_EQ(labelOf(browser.folderBrowser().selectedItem()), u"a.txt");
}

// Covers path separators, empty names, the two dot names and a name of 300 characters, longer than
// MAX_PATH. A refused name leaves the label as it was, which is why the same item can be selected
// again in the next row.
TEST_F(FolderBrowserTest, NamesTheStoreRefusesFailWithTheErrorBox) {
    writeMemo("a.txt", "text");
    makeFolder("F");
    start(u"treeOnly");
    const std::pair<std::u16string_view, std::u16string> cases[] = {
        {u"a.txt", u"x\\y"},
        {u"a.txt", u"x/y"},
        {u"a.txt", u""},
        {u"F", u".."},
        {u"F", u"."},
        {u"F", u""},
        {u"a.txt", std::u16string(300, u'n')},
    };
    for (const auto& [label, typed] : cases) {
        SCOPED_TRACE(std::string(typed.begin(), typed.end()));
        select(label);
        std::string out = editLabel(typed, "key Enter\ndump\nkey Enter\n");
        EXPECT_NE(out.find("Can not change file name"), std::string::npos) << out;
        EXPECT_EQ(labelOf(browser.folderBrowser().selectedItem()), label);
    }
    EXPECT_TRUE(existsOnDisk("a.txt"));
    EXPECT_TRUE(existsOnDisk("F"));
}

// The edit box does open on the root, but Enter changes nothing. The label ROOT is not the
// folder's name on disk, which is "My Documents", so both are checked.
TEST_F(FolderBrowserTest, TheRootKeepsItsLabel) {
    start(u"treeOnly");
    browser.folderBrowser().selectItem(browser.folderBrowser().rootItem());
    editLabel(u"Renamed");
    EXPECT_EQ(labelOf(browser.folderBrowser().rootItem()), u"ROOT");
    EXPECT_EQ(store.root->name, u"ROOT");
    EXPECT_TRUE(std::filesystem::exists(root + "/My Documents"));
    EXPECT_FALSE(std::filesystem::exists(root + "/Renamed"));
}

// f1 has no sibling before it, so the selection goes to the parent F; f3 has f2 before it. The
// callbacks only report Done and remove nothing, so the node of f3 can still be looked up at the
// end.
TEST_F(FolderBrowserTest, DeletingSelectsThePreviousSiblingOrTheParent) {
    makeFolder("F/f1");
    makeFolder("F/f2");
    makeFolder("F/f3");
    start(u"treeOnly");
    select(u"f1");
    browser.folderBrowser().deleteSelected([](MemoNode*) {
        DeleteResult done;
        done.outcome = DeleteResult::Outcome::Done;
        return done;
    });
    EXPECT_EQ(labelOf(browser.folderBrowser().selectedItem()), u"F");
    select(u"f3");
    std::vector<MemoNode*> freed;
    // The callback is where a node would be freed, so by then the tree must have dropped both the
    // selection and the item that point to it.
    browser.folderBrowser().deleteSelected([&](MemoNode* node) {
        freed.push_back(node);
        EXPECT_EQ(browser.folderBrowser().selectedItem(), nullptr) << "nothing may stay selected";
        EXPECT_EQ(itemNamed(u"f3"), nullptr) << "no item may carry the node";
        DeleteResult done;
        done.outcome = DeleteResult::Outcome::Done;
        return done;
    });
    EXPECT_EQ(labelOf(browser.folderBrowser().selectedItem()), u"f2");
    EXPECT_EQ(freed, std::vector<MemoNode*>{nodeNamed(u"f3")});
    EXPECT_EQ(treeText(), "ROOT\n  F\n    f2 *\n");
}

// The preview is filled by a.txt, with its line feed shown as CR LF, and is left standing when the
// folder F is selected after it.
TEST_F(FolderBrowserTest, SelectingAMemoPreviewsItAndAFolderOnlyChangesTheCurrentNode) {
    writeMemo("a.txt", "= Title\nbody");
    makeFolder("F");
    start(u"treePreview");
    select(u"a.txt");
    EXPECT_EQ(store.current(), nodeNamed(u"a.txt"));
    EXPECT_EQ(previewText(), u"= Title\r\nbody");
    EXPECT_EQ(std::u16string(document.path), u"\\My Documents\\a.txt");
    select(u"F");
    EXPECT_EQ(store.current(), nodeNamed(u"F"));
    EXPECT_EQ(previewText(), u"= Title\r\nbody");
}

// The folder is tried first, while the record of opened memos is still empty, so one entry at the
// end can come only from a.txt.
TEST_F(FolderBrowserTest, EnterOnAMemoOpensItAndOnAFolderDoesNothing) {
    writeMemo("a.txt", "text");
    makeFolder("F");
    start(u"treeOnly");
    select(u"F");
    runScript("key Enter\n");
    EXPECT_TRUE(openedMemos().empty());
    select(u"a.txt");
    runScript("key Enter\n");
    EXPECT_EQ(openedMemos(), std::vector<MemoNode*>{nodeNamed(u"a.txt")});
}

}  // namespace
