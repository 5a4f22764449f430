// The browser's commands, its preview and the file list, on the real controls.
#include <gtest/gtest.h>

#include <filesystem>

#include "browser/browser_layout.h"
#include "platform/base/text.h"
#include "resources/program_strings.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "tests/browser/browser_fixture.h"

namespace {

using browser_testing::BrowserTest;
using browser_testing::openedMemos;

// A text of the string table as the dumps show it.
std::string tableText(StringId id) {
    // The dumps are searched as UTF-8 bytes, so the table's text is converted before it is looked
    // for.
    return platform::toUtf8(programString(id));
}

// Sends the browser the commands its menu would send and reads the result from the tree, the list,
// the preview, the store and the disk. Files are written before start unless a test is about
// changes made behind the browser's back. A command that opens a message box must go through
// commandAnswered; one that opens a label edit returns at once, and a script run afterwards ends
// the edit.
class ModeBrowserTest : public BrowserTest {
  protected:
    // Gives 0 when the browser takes the command and -1 when it does not.
    int command(int id) { return browser.command(WM_COMMAND, static_cast<WPARAM>(id), 0); }
    // Runs the command while the script answers what it asks; gives what the script printed.
    std::string commandAnswered(int id, std::string_view script) {
        // A message box holds the command until it is answered, so the script has to run while the
        // command does; one started after it would come too late.
        return runDuring(script, [&] { command(id); });
    }
    void select(std::u16string_view label) {
        HTREEITEM item = itemNamed(label);
        ASSERT_NE(item, nullptr) << treeText();
        browser.folderBrowser().selectItem(item);
    }
    void selectInList(std::u16string_view name) {
        browser.fileBrowser().selectNode(nodeNamed(name));
    }
    // Layout "all" with the folder F's a.txt and b.txt listed, a.txt selected, the list focused.
    void startWithAOfFFocusedInTheList() {
        writeMemo("F/a.txt");
        writeMemo("F/b.txt");
        start(u"all");
        select(u"F");
        selectInList(u"a.txt");
        // Delete and Rename work on the pane that has the keys, so the focus decides that the
        // list's a.txt is meant and not the folder F selected in the tree.
        browser.fileBrowser().focus();
    }
    // Null when no label is being edited in the tree; listEdit does the same for the list.
    HWND treeEdit() const {
        return reinterpret_cast<HWND>(
            SendMessageW(browser.folderBrowser().window(), TVM_GETEDITCONTROL, 0, 0));
    }
    HWND listEdit() const {
        return reinterpret_cast<HWND>(
            SendMessageW(browser.fileBrowser().window(), LVM_GETEDITCONTROL, 0, 0));
    }
    static std::u16string textOf(HWND edit) {
        // Holds 259 characters and the ending null; a longer label would be cut off.
        WCHAR text[260] = {};
        GetWindowTextW(edit, text, 260);
        return text;
    }
    static std::pair<DWORD, DWORD> selectionOf(HWND edit) {
        DWORD start = 0, end = 0;
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
};

// The capital in "TreeOnly" makes it an unknown name, so names are compared with their case.
TEST_F(ModeBrowserTest, TheLayoutNameSetsTheCodeAndAnUnknownOneLeavesZero) {
    start(u"treePreview");
    const std::pair<std::u16string_view, int> cases[] = {
        {u"treePreview", kTreePreview}, {u"all", kAll}, {u"TreeOnly", kNoLayout}};
    for (const auto& [name, code] : cases) {
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        std::copy(name.begin(), name.end(), settings.browserMode);
        // The buffer still holds the name before it. Without the ending null, "all" written over
        // "treePreview" would read "allePreview".
        settings.browserMode[name.size()] = 0;
        // The layout name is read when a browser is attached, so each name gets a new one.
        ModeBrowser fresh;
        fresh.create(instance, main);
        fresh.attach(settings, store, document, harness.memo);
        EXPECT_EQ(fresh.layoutCode(), code);
        if (code != kNoLayout) continue;
        // With no layout every pane has a rectangle of no width and no height.
        for (const RECT& r : {fresh.rects().tree, fresh.rects().file, fresh.rects().preview}) {
            EXPECT_EQ(r.right - r.left, 0);
            EXPECT_EQ(r.bottom - r.top, 0);
        }
    }
}

// In a window of 200 by 100 the upright split falls at 80, two fifths of the width, and the level
// one at 50, half the height. The tree and the list share the upper half and the preview has the
// lower.
TEST_F(ModeBrowserTest, SizeChangesMoveThePanesToTheNewRectangles) {
    start(u"all");
    SetWindowPos(browser.window(), nullptr, 0, 0, 200, 100, 0);
    pump();
    EXPECT_EQ(browser.rects().splitX, 80);
    EXPECT_EQ(browser.rects().splitY, 50);
    RECT tree = browser.folderBrowser().bounds();
    RECT file = browser.fileBrowser().bounds();
    RECT preview{};
    // GetWindowRect answers in screen coordinates, so the rectangle is mapped into the browser's
    // window before it is compared. The count of 2 is for the two corner points a RECT holds.
    GetWindowRect(browser.memoViewer().window(), &preview);
    MapWindowPoints(nullptr, browser.window(), reinterpret_cast<POINT*>(&preview), 2);
    EXPECT_EQ(tree.right, 80);
    EXPECT_EQ(tree.bottom, 50);
    EXPECT_EQ(file.left, 80);
    EXPECT_EQ(file.right, 200);
    EXPECT_EQ(preview.top, 50);
    EXPECT_EQ(preview.bottom, 100);
}

// Escape ends the label edit but does not take back the folder, so each pass finds the names of
// the earlier ones in use and has to take a numbered one.
TEST_F(ModeBrowserTest, NewFolderInEveryLayoutStartsEditingItsLabel) {
    start(u"treePreview");
    for (int layout = kNoLayout; layout <= kAll; ++layout) {
        SCOPED_TRACE(layout);
        browser.setLayoutCode(static_cast<std::uint8_t>(layout));
        // Puts each folder directly under the root; otherwise it would go into the one made by the
        // pass before, where the plain name is free.
        browser.folderBrowser().selectItem(browser.folderBrowser().rootItem());
        EXPECT_EQ(command(kCmdNewFolder), 0);
        ASSERT_NE(treeEdit(), nullptr);
        // Only the first 10 characters are compared, the length of "New folder", since later
        // passes add a number.
        EXPECT_EQ(textOf(treeEdit()).substr(0, 10), u"New folder");
        runScript("key Escape\n");
    }
    EXPECT_TRUE(existsOnDisk("New folder"));
    EXPECT_TRUE(existsOnDisk("New folder (10)"));
}

// The tree has no room there: once its label edit ends the keys must not stay in it.
TEST_F(ModeBrowserTest, ANewFoldersLabelEditGivesTheKeysBackToTheListWhereTheTreeHasNoRoom) {
    start(u"filePrevNormal");
    // Both ways out of the edit are tried, since each must hand the keys back. The first renames
    // its folder to Zed, the second keeps the name it was given.
    for (const char* ending : {"type Zed\nkey Enter\n", "key Escape\n"}) {
        SCOPED_TRACE(ending);
        command(kCmdNewFolder);
        ASSERT_NE(treeEdit(), nullptr);
        runScript(ending);
        EXPECT_EQ(treeEdit(), nullptr);
        EXPECT_TRUE(browser.fileBrowser().hasFocus());
    }
    EXPECT_TRUE(existsOnDisk("Zed"));
}

// Typing replaces just the selected part. "New file.txt" has 8 characters before the dot, so {0,
// 8} is selected and "Shopping" leaves ".txt" in place.
TEST_F(ModeBrowserTest, NewFileInTheTreeSelectsTheNameBeforeTxtAndEnterRenamesIt) {
    start(u"treeOnly");
    EXPECT_EQ(command(kCmdNewFile), 0);
    ASSERT_NE(treeEdit(), nullptr);
    EXPECT_EQ(textOf(treeEdit()), u"New file.txt");
    // The extra parentheses keep the macro from taking the commas of the pair as separators of its
    // arguments.
    EXPECT_EQ(selectionOf(treeEdit()), (std::pair<DWORD, DWORD>{0, 8}));
    runScript("type Shopping\nkey Enter\n");
    EXPECT_TRUE(existsOnDisk("Shopping.txt"));
    EXPECT_FALSE(existsOnDisk("New file.txt"));
    EXPECT_EQ(treeText(), "ROOT\n  Shopping.txt *\n");
}

// A memo cannot hold a file, so the new one goes into the folder F beside b.txt. It is added after
// z.txt although sorting would put it before, so the order holds only until the tree is filled
// again.
TEST_F(ModeBrowserTest, NewFileWithAMemoSelectedGoesToItsFolderAsTheLastItem) {
    writeMemo("F/b.txt");
    writeMemo("F/z.txt");
    start(u"treeOnly");
    select(u"b.txt");
    command(kCmdNewFile);
    runScript("key Escape\n");
    EXPECT_TRUE(existsOnDisk("F/New file.txt"));
    EXPECT_EQ(treeText(), "ROOT\n  F\n    b.txt\n    z.txt\n    New file.txt *\n");
}

class ListLayoutTest : public ModeBrowserTest,
                       public ::testing::WithParamInterface<std::u16string_view> {};

// In these layouts the list holds the files, so the label edit opens there and not in the tree.
// The rename is the same as in the tree: typing over the first 8 characters keeps the extension.
TEST_P(ListLayoutTest, NewFileEditsTheNewItemOfTheList) {
    writeMemo("a.txt");
    start(GetParam());
    EXPECT_EQ(command(kCmdNewFile), 0);
    ASSERT_NE(listEdit(), nullptr);
    EXPECT_EQ(textOf(listEdit()), u"New file.txt");
    EXPECT_EQ(selectionOf(listEdit()), (std::pair<DWORD, DWORD>{0, 8}));
    runScript("type Plan\nkey Enter\n");
    EXPECT_TRUE(existsOnDisk("Plan.txt"));
    EXPECT_FALSE(existsOnDisk("New file.txt"));
    EXPECT_EQ(listText(), "a.txt\nPlan.txt *\n");
    EXPECT_EQ(treeText().find(".txt"), std::string::npos) << "the tree shows folders only";
}

INSTANTIATE_TEST_SUITE_P(Layouts, ListLayoutTest,
                         ::testing::Values(u"treeFile", u"all", u"fileOnlyNormal",
                                           u"filePrevDaily"));

// An unknown layout name gives code zero. The two commands still answer 0, meaning taken, but make
// no file and open nothing.
TEST_F(ModeBrowserTest, NewFileChangesNothingInLayoutZero) {
    start(u"unknown");
    EXPECT_EQ(command(kCmdNewFile), 0);
    EXPECT_EQ(command(kCmdQuickNewFile), 0);
    EXPECT_FALSE(existsOnDisk("New file.txt"));
    EXPECT_TRUE(openedMemos().empty());
}

// The memos opened are recorded in order, so a.txt has to come before the new one. Unlike New
// file, the quick command opens the memo at once and starts no label edit.
TEST_F(ModeBrowserTest, QuickNewFileAndOpenSendTheNodeToTheMainWindow) {
    writeMemo("a.txt", "text");
    start(u"treePreview");
    select(u"a.txt");
    EXPECT_EQ(command(kCmdOpenFile), 0);
    EXPECT_EQ(command(kCmdQuickNewFile), 0);
    MemoNode* made = nodeNamed(u"New file.txt");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(openedMemos(), (std::vector<MemoNode*>{nodeNamed(u"a.txt"), made}));
    EXPECT_EQ(browser.folderBrowser().selectedNode(), made);
    EXPECT_EQ(treeEdit(), nullptr);
    // The root is a folder, so the count must stay at the two memos opened before.
    select(u"ROOT");
    command(kCmdOpenFile);
    EXPECT_EQ(openedMemos().size(), 2u) << "a folder opens nothing";
}

// The same two commands, but what is opened and what ends up selected is taken from the list.
TEST_F(ModeBrowserTest, QuickNewFileAndOpenWorkOnTheListInItsLayouts) {
    writeMemo("a.txt", "text");
    start(u"fileOnlyNormal");
    selectInList(u"a.txt");
    command(kCmdOpenFile);
    command(kCmdQuickNewFile);
    MemoNode* made = nodeNamed(u"New file.txt");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(openedMemos(), (std::vector<MemoNode*>{nodeNamed(u"a.txt"), made}));
    EXPECT_EQ(browser.fileBrowser().selectedNode(), made);
}

// Nothing is selected by the test because start already selects the root. The box is a warning and
// not a question, so even Enter deletes nothing.
TEST_F(ModeBrowserTest, DeleteOnTheRootWarnsAndDeletesNothing) {
    writeMemo("a.txt");
    start(u"treeOnly");
    std::string out = commandAnswered(kCmdDelete, "dump\nkey Enter\n");
    EXPECT_NE(out.find(tableText(kRootDeleteString)), std::string::npos) << out;
    EXPECT_NE(out.find("\"text\":\"" + tableText(kRootDeleteCaptionString) + "\""),
              std::string::npos)
        << out;
    EXPECT_TRUE(existsOnDisk("a.txt"));
    EXPECT_EQ(treeText(), "ROOT *\n  a.txt\n");
}

// Escape answers the question with Cancel and Enter with OK. F goes together with the memo inside
// it, and since no sibling stands before it the selection moves to the root; the same then holds
// for a.txt.
TEST_F(ModeBrowserTest, DeleteAsksAndCancelKeepsAndOkRemoves) {
    writeMemo("F/inner.txt");
    writeMemo("a.txt");
    start(u"treeOnly");
    select(u"F");
    std::string out = commandAnswered(kCmdDelete, "dump\nkey Escape\n");
    EXPECT_NE(out.find(tableText(kDeleteQuestionString)), std::string::npos) << out;
    EXPECT_NE(out.find("\"text\":\"" + tableText(kDeleteCaptionString) + "\""), std::string::npos)
        << out;
    EXPECT_TRUE(existsOnDisk("F/inner.txt"));
    commandAnswered(kCmdDelete, "key Enter\n");
    EXPECT_FALSE(existsOnDisk("F"));
    EXPECT_EQ(treeText(), "ROOT *\n  a.txt\n");
    EXPECT_EQ(store.current(), store.root);
    select(u"a.txt");
    commandAnswered(kCmdDelete, "key Enter\n");
    EXPECT_FALSE(existsOnDisk("a.txt"));
    EXPECT_EQ(treeText(), "ROOT *\n");
}

// The question must not leave the keys with the main window, or the next Delete would take
// the folder behind the list.
TEST_F(ModeBrowserTest, DeleteWithTheListFocusedDeletesTheListsFileAndKeepsTheFocusThere) {
    // The first Delete is cancelled only to see that the list keeps the keys. The second, sent
    // without focusing again, would otherwise hit the folder F.
    startWithAOfFFocusedInTheList();
    commandAnswered(kCmdDelete, "key Escape\n");
    EXPECT_TRUE(browser.fileBrowser().hasFocus());
    commandAnswered(kCmdDelete, "key Enter\n");
    EXPECT_TRUE(browser.fileBrowser().hasFocus());
    EXPECT_FALSE(existsOnDisk("F/a.txt"));
    EXPECT_TRUE(existsOnDisk("F/b.txt"));
    EXPECT_EQ(treeText(), "ROOT\n  F *\n");
    EXPECT_EQ(listText(), "b.txt *\n");
}

// The keys are in the label's edit box then, which belongs to the list.
TEST_F(ModeBrowserTest, DeleteDuringALabelEditInTheListDeletesTheListsFile) {
    startWithAOfFFocusedInTheList();
    // Moves the keys from the list itself into the edit box inside it. The text is left unchanged,
    // so ending the edit renames nothing and a.txt is still the file to delete.
    command(kCmdRename);
    ASSERT_NE(listEdit(), nullptr);
    commandAnswered(kCmdDelete, "key Enter\n");
    EXPECT_FALSE(existsOnDisk("F/a.txt"));
    EXPECT_TRUE(existsOnDisk("F/b.txt"));
    EXPECT_EQ(listEdit(), nullptr);
    EXPECT_EQ(listText(), "b.txt *\n");
    EXPECT_TRUE(browser.fileBrowser().hasFocus());
}

// A command that refills the tree or the list ends a label edit still open as Enter would,
// so the name typed is not lost with the items.
struct OpenEditCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    int command;         // 0: Find next from the find bar
    const char* answer;  // the script answering what the command asks
};

class OpenLabelEditTest : public ModeBrowserTest,
                          public ::testing::WithParamInterface<OpenEditCase> {
  protected:
    // Starts the edit in the pane, with the find bar shown first for Find next.
    void beginEdit(Pane& pane) {
        // Showing the find bar comes before the rename, as anything that moves the keys later
        // could end the edit too early. The pane is focused again so that the rename starts there.
        if (GetParam().command == 0) {
            browser.find().showFindBar();
            SetWindowTextW(GetDlgItem(browser.find().findBar().window(), kFindTextId), u"nowhere");
            pane.focus();
        }
        command(kCmdRename);
    }
    // The edit box is handed in by the caller, who fetches it before the command runs; afterwards
    // the pane may have no box, or a new one for another item.
    void endCase(HWND edit) {
        const OpenEditCase& c = GetParam();
        ASSERT_NE(edit, nullptr);
        // Sets the text without pressing a key, so nothing but the command that follows can have
        // taken the name.
        SetWindowTextW(edit, u"Typed.txt");
        if (c.command == 0) {
            browser.find().findNext();
            // Stops the search that Find next started, so it does not go on after the check.
            browser.find().memoSearch().cancel();
            return;
        }
        commandAnswered(c.command, c.answer);
        // New file and New folder start an edit of their own.
        runScript("key Escape\n");
    }
};

// Delete is answered with Escape in these cases, so the renamed memo is still on disk to be
// checked.
TEST_P(OpenLabelEditTest, TheTreesTypedNameIsTaken) {
    writeMemo("a.txt");
    start(u"treePreview");
    select(u"a.txt");
    beginEdit(browser.folderBrowser());
    endCase(treeEdit());
    EXPECT_TRUE(existsOnDisk("Typed.txt")) << treeText();
    EXPECT_FALSE(existsOnDisk("a.txt"));
}

// The memo lies in F, so the typed name has to turn up in that folder and not at the root.
TEST_P(OpenLabelEditTest, TheListsTypedNameIsTaken) {
    startWithAOfFFocusedInTheList();
    beginEdit(browser.fileBrowser());
    endCase(listEdit());
    EXPECT_TRUE(existsOnDisk("F/Typed.txt")) << listText();
    EXPECT_FALSE(existsOnDisk("F/a.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, OpenLabelEditTest,
    ::testing::Values(OpenEditCase{"Refresh", kCmdRefresh, ""},
                      OpenEditCase{"NewFile", kCmdNewFile, "key Escape\n"},
                      OpenEditCase{"QuickNewFile", kCmdQuickNewFile, ""},
                      OpenEditCase{"NewFolder", kCmdNewFolder, "key Escape\n"},
                      OpenEditCase{"DeleteCancelled", kCmdDelete, "key Escape\n"},
                      OpenEditCase{"Open", kCmdOpenFile, ""}, OpenEditCase{"FindNext", 0, ""}),
    [](const ::testing::TestParamInfo<OpenEditCase>& info) { return info.param.name; });

// The preview never shows a memo that is gone: the list moves to the next item, else the
// previous one, and shows nothing once it is empty.
TEST_F(ModeBrowserTest, DeleteInTheListSelectsAndPreviewsTheNeighbour) {
    writeMemo("F/a.txt", "text of a");
    writeMemo("F/b.txt", "text of b");
    writeMemo("F/c.txt", "text of c");
    start(u"all");
    select(u"F");
    selectInList(u"b.txt");
    browser.fileBrowser().focus();
    struct Step {
        const char* gone;
        std::string list;
        std::u16string preview;
    };
    // The steps build on each other from a, b and c with b selected. Deleting b moves to the next
    // item, c; c is then the last, so the selection goes back to a; deleting a leaves no item and
    // an empty preview.
    const Step steps[] = {
        {"F/b.txt", "a.txt\nc.txt *\n", u"text of c"},
        {"F/c.txt", "a.txt *\n", u"text of a"},
        {"F/a.txt", "", u""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.gone);
        commandAnswered(kCmdDelete, "key Enter\n");
        EXPECT_FALSE(existsOnDisk(step.gone));
        EXPECT_EQ(listText(), step.list);
        EXPECT_EQ(previewText(), step.preview);
        // The store has to follow the list at each step, the last one included, or it would go on
        // naming a deleted node.
        EXPECT_EQ(store.current(), browser.fileBrowser().selectedNode());
    }
}

// The tree may move to a folder, which previews nothing of its own.
TEST_F(ModeBrowserTest, DeleteInTheTreeLeavesNoPreviewOfTheDeletedMemo) {
    makeFolder("E");
    writeMemo("a.txt", "text of a");
    start(u"treePreview");
    select(u"a.txt");
    // Without this an empty preview at the end would prove nothing, as it might never have been
    // filled.
    ASSERT_EQ(previewText(), u"text of a");
    commandAnswered(kCmdDelete, "key Enter\n");
    EXPECT_FALSE(existsOnDisk("a.txt"));
    EXPECT_EQ(treeText(), "ROOT\n  E *\n");
    EXPECT_EQ(previewText(), u"");
}

// The root is selected after start, so the first Delete brings the warning. The second brings the
// question, which Escape cancels so that F stays.
TEST_F(ModeBrowserTest, TheTreeKeepsTheFocusAcrossTheRootsWarningAndTheQuestion) {
    writeMemo("F/a.txt");
    start(u"treeOnly");
    commandAnswered(kCmdDelete, "key Enter\n");
    EXPECT_TRUE(browser.folderBrowser().hasFocus());
    select(u"F");
    commandAnswered(kCmdDelete, "key Escape\n");
    EXPECT_TRUE(browser.folderBrowser().hasFocus());
}

TEST_F(ModeBrowserTest, TheListFollowsTheTreeAndTapsPreview) {
    writeMemo("F/in F.txt", "inside");
    writeMemo("top.txt", "at the top");
    start(u"all");
    EXPECT_EQ(listText(), "top.txt\n");
    select(u"F");
    EXPECT_EQ(listText(), "in F.txt\n");
    selectInList(u"in F.txt");
    EXPECT_EQ(store.current(), nodeNamed(u"in F.txt"));
    EXPECT_EQ(previewText(), u"inside");
    EXPECT_EQ(std::u16string(browser.fileBrowser().selectedText()), u"in F.txt");
}

// No focus call comes before the script, so the keys must already reach the list after start. The
// two Downs end on b.txt, and Enter opens that one.
TEST_F(ModeBrowserTest, EnterInTheListOpensItsMemo) {
    writeMemo("a.txt", "text");
    writeMemo("b.txt", "text");
    start(u"fileOnlyNormal");
    runScript("key Down\nkey Down\nkey Enter\n");
    EXPECT_EQ(openedMemos(), std::vector<MemoNode*>{nodeNamed(u"b.txt")});
    EXPECT_EQ(store.current(), nodeNamed(u"b.txt"));
}

// With no tree to be seen the list is not tied to its selection: F is selected, yet the list still
// shows the memo at the root.
TEST_F(ModeBrowserTest, TheListShowsTheMemoRootWhereTheTreeHasNoRoom) {
    writeMemo("F/in F.txt");
    writeMemo("top.txt");
    start(u"filePrevNormal");
    select(u"F");
    EXPECT_EQ(listText(), "top.txt\n");
    EXPECT_TRUE(browser.fileBrowser().hasFocus());
}

// Setting the whole text drops the extension from the box, so "c" has to become "c.txt" again. The
// renamed item also moves to its sorted place after b.txt. Typing "b" then meets the sibling, and
// both files must keep their contents.
TEST_F(ModeBrowserTest, RenameInTheListKeepsTheExtensionAndRefusesASibling) {
    writeMemo("a.txt", "first");
    writeMemo("b.txt", "second");
    start(u"fileOnlyNormal");
    selectInList(u"a.txt");
    command(kCmdRename);
    ASSERT_NE(listEdit(), nullptr);
    EXPECT_EQ(textOf(listEdit()), u"a.txt");
    SetWindowTextW(listEdit(), u"c");
    runScript("key Enter\n");
    EXPECT_TRUE(existsOnDisk("c.txt"));
    EXPECT_EQ(listText(), "b.txt\nc.txt *\n");
    command(kCmdRename);
    ASSERT_NE(listEdit(), nullptr);
    SetWindowTextW(listEdit(), u"b");
    // The edit ends with the first Enter, the dump catches the error box, and the second Enter
    // closes it.
    std::string out = runScript("key Enter\ndump\nkey Enter\n");
    EXPECT_NE(out.find("Can not change file name"), std::string::npos) << out;
    EXPECT_EQ(testing_support::readFile(hostOf("b.txt")), "second");
    EXPECT_EQ(testing_support::readFile(hostOf("c.txt")), "first");
    EXPECT_EQ(listText(), "b.txt\nc.txt *\n");
}

// c.doc is left out for its extension, and d.txt because it is a folder in spite of its name. A
// dot sorts before a letter, so a.txt comes before ab.txt.
TEST_F(ModeBrowserTest, TheListHoldsMemoFilesOnlyInAscendingOrder) {
    writeMemo("c.doc");
    writeMemo("b.bq");
    writeMemo("a.txt");
    makeFolder("d.txt");
    writeMemo("ab.txt");
    start(u"fileOnlyNormal");
    EXPECT_EQ(listText(), "a.txt\nab.txt\nb.bq\n");
    // The start of a name is enough to find the item: "ab" opens ab.txt and not a.txt, which
    // stands before it.
    browser.fileBrowser().editLabel(u"ab");
    ASSERT_NE(listEdit(), nullptr);
    EXPECT_EQ(textOf(listEdit()), u"ab.txt");
}

TEST_F(ModeBrowserTest, RefreshShowsFilesAddedOutsideAndSelectsTheRoot) {
    writeMemo("F/old.txt");
    start(u"all");
    select(u"F");
    // Written after start, so the tree and the list know nothing of these until Refresh reads the
    // disk again.
    writeMemo("F/new.txt");
    makeFolder("G");
    writeMemo("top.txt");
    EXPECT_EQ(command(kCmdRefresh), 0);
    // Refresh does not keep F selected. The list therefore shows the root's memos, and F has to be
    // selected again before its two files can be seen.
    EXPECT_EQ(treeText(), "ROOT *\n  F\n  G\n");
    EXPECT_EQ(listText(), "top.txt\n");
    EXPECT_EQ(store.current(), store.root);
    select(u"F");
    EXPECT_EQ(listText(), "new.txt\nold.txt\n");
}

TEST_F(ModeBrowserTest, RefreshRebuildsTheFilesOfTheTreeToo) {
    writeMemo("a.txt");
    start(u"treeOnly");
    select(u"a.txt");
    // Removes the file behind the selected item, so Refresh must drop an item whose memo no longer
    // exists and still end with a valid selection.
    std::filesystem::remove(hostOf("a.txt"));
    writeMemo("b.txt");
    command(kCmdRefresh);
    EXPECT_EQ(treeText(), "ROOT *\n  b.txt\n");
}

struct PreviewCase {
    const char* what;
    // Written to the file as they are, so a row may hold bare line feeds or a NUL.
    std::string bytes;
    std::u16string shown;
};

TEST_F(ModeBrowserTest, ThePreviewShowsTheTextOrTheNoticeOrNothing) {
    const std::u16string notice(programString(kPreviewTooLargeString));
    std::string lines;
    // The file has 40000 bytes, fewer than the 96529 of the row for the byte limit. Each line
    // grows from two characters to three when its end becomes CR LF, which makes 60000 in the
    // preview.
    for (int i = 0; i < 20000; ++i) lines += "a\n";
    // In the last row the length 9 is given because the string would otherwise end at the NUL.
    // That row also shows that a line already ending in CR LF gets no second CR.
    const PreviewCase cases[] = {
        {"a memo", "one\ntwo", u"one\r\ntwo"},
        {"over the byte limit", std::string(3 * 32175 + 4, 'x'), notice},
        {"over the text limit once lines end in CR LF", lines, notice},
        {"empty", "", u""},
        {"a NUL, shown as U+FFFD", std::string("ab\0cd\r\nef", 9), u"ab\uFFFDcd\r\nef"},
    };
    start(u"treePreview");
    for (const PreviewCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The same file is written over each time, so each row must also replace what the row
        // before left in the preview; the empty one follows a notice.
        writeMemo("m.txt", c.bytes);
        browser.preview(u"\\My Documents\\m.txt");
        EXPECT_EQ(previewText(), c.shown);
    }
    // Comes after a row that filled the preview, so an empty text here means that a file which
    // cannot be read clears it.
    browser.preview(u"\\My Documents\\missing.txt");
    EXPECT_EQ(previewText(), u"");
}

// The answer tells the caller whether the command was the browser's: 0 for those it takes and -1
// for those it leaves alone.
TEST_F(ModeBrowserTest, CommandsOfTheMenuAreTakenAndOthersAreNot) {
    start();
    for (int id : {kCmdBrowserFind, kCmdBrowserFindNext, kCmdBrowserFindPrev, kCmdBrowserCopy,
                   kCmdBrowserCut, kCmdBrowserPaste, kCmdBrowserUnlisted}) {
        EXPECT_EQ(command(id), 0) << id;
    }
    // The braces turn each id into an int, because a list in a range loop needs one type for all
    // its elements.
    for (int id : {int{kCmdAbout}, int{kCmdExit}, int{kCmdSave}, 503}) {
        EXPECT_EQ(command(id), -1) << id;
    }
}

}  // namespace
