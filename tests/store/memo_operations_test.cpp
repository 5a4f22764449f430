/*
 * Exercises creating, renaming, deleting and scanning memos against real files in a temporary
 * device root. Where a test needs existing files it writes them through device before start(),
 * which scans them into store.root. Operations then take MemoNode pointers, and their effects are
 * checked both in the tree, with treeText() and expectConsistent(), and on disk, through
 * device.hostOf(). Host paths use '/' and the memo() prefix, while node paths use '\' and begin at
 * \My Documents.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "platform/base/text.h"
#include "tests/store/memo_store_fixture.h"
#include "tests/support/immutable_file.h"
#include "tests/support/platform_test.h"

namespace {

using store_testing::expectConsistent;
using store_testing::MemoStoreTest;
using store_testing::treeText;
using testing_support::readFile;

namespace fs = std::filesystem;

TEST_F(MemoStoreTest, NewFoldersAndFilesGetUniqueNames) {
    start();
    struct Step {
        bool folder;
        std::u16string name;
    };
    // The order matters, since the steps share one store: the second folder finds "New folder"
    // taken and gets (1), the third finds both taken and gets (2). For files the number goes
    // before the extension.
    const Step steps[] = {{true, u"New folder"},        {true, u"New folder (1)"},
                          {true, u"New folder (2)"},    {false, u"New file.txt"},
                          {false, u"New file (1).txt"}, {false, u"New file (2).txt"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(platform::toUtf8(s.name));
        MemoNode* node = s.folder ? store.createFolder(store.root) : store.createFile(store.root);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->name, s.name);
        EXPECT_EQ(node->path(), u"\\My Documents\\" + s.name);
        EXPECT_EQ(node->kind, s.folder ? NodeKind::Folder : NodeKind::Memo);
        EXPECT_EQ(node->depth, 1);
        std::string host = device.hostOf(memo(platform::toUtf8(s.name)));
        EXPECT_EQ(fs::is_directory(host), s.folder);
        if (!s.folder) {
            EXPECT_EQ(fs::file_size(host), 0u);
        }
    }
    expectConsistent(store.root);
}

TEST_F(MemoStoreTest, ANewFileFindsItsSortedPlaceAfterExistingNames) {
    device.writeHostFile(memo("New file.txt"), "kept");
    device.writeHostFile(memo("New file (1).txt"), "kept");
    device.writeHostFile(memo("a.txt"), "");
    device.writeHostFile(memo("z.txt"), "");
    device.makeHostFolder(memo("New file (2).txt"));  // a folder takes the name too
    start();
    // The plain name and (1) are taken by files and (2) by a folder, so the first free number is
    // 3.
    MemoNode* made = store.createFile(store.root);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, u"New file (3).txt");
    EXPECT_EQ(readFile(device.hostOf(memo("New file.txt"))), "kept");
    // Folders come first, then names in lstrcmpW order, which puts a before N although N has the
    // lower character code. The new file must land between (1) and the plain name, not at the end
    // of the list.
    EXPECT_EQ(treeText(store.root),
              "New file (2).txt/\na.txt\nNew file (1).txt\nNew file (3).txt\nNew file.txt\n"
              "z.txt\n");
    expectConsistent(store.root);
}

TEST_F(MemoStoreTest, FileNamesSeeTheirFolderAndTheRootIsCalledROOT) {
    device.makeHostFolder(memo("Diary"));
    // The fixture's clock stands at 26 November 2009, so [YY][MM][DD] gives 091126 and [YYYY]-[MM]
    // gives 2009-11. [FOLDER] takes the name of the folder the file is made in, except directly
    // under the root, where it is ROOT and not "My Documents".
    start(u"[YYYY]-[MM]", u"[FOLDER] [YY][MM][DD]");
    MemoNode* underRoot = store.createFile(store.root);
    ASSERT_NE(underRoot, nullptr);
    EXPECT_EQ(underRoot->name, u"ROOT 091126.txt");
    MemoNode* diary = childNamed(store.root, u"Diary");
    MemoNode* inDiary = store.createFile(diary);
    ASSERT_NE(inDiary, nullptr);
    EXPECT_EQ(inDiary->path(), u"\\My Documents\\Diary\\Diary 091126.txt");
    EXPECT_EQ(inDiary->depth, 2);
    MemoNode* folder = store.createFolder(diary);
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->name, u"2009-11");
    expectConsistent(store.root);
}

TEST_F(MemoStoreTest, PatternsThatWouldChangeWhatAPathDoesAreRefused) {
    // The last pattern fails by length alone: "\My Documents\" is 14 characters, and 14 + 250 =
    // 264 is more than a path may have.
    const std::u16string patterns[] = {
        u"",    u".",   u"..",    u"a\\b",     u"..\\up",
        u"a/b", u"x:y", u"what?", u"[FOLDER]", std::u16string(250, u'n')};
    for (const std::u16string& pattern : patterns) {
        SCOPED_TRACE(platform::toUtf8(pattern));
        // As a file pattern [FOLDER] would expand to the usable name ROOT, so that round gives
        // files a pattern with a backslash instead. Both creations can then be expected to fail in
        // every round.
        start(pattern, pattern == u"[FOLDER]" ? u"[Folder]\\x" : pattern);
        EXPECT_EQ(store.createFolder(store.root), nullptr);
        EXPECT_EQ(store.createFile(store.root), nullptr);
        EXPECT_EQ(store.root->child, nullptr);
        EXPECT_TRUE(fs::is_empty(device.hostOf("My Documents")));
        EXPECT_EQ(fs::directory_iterator(device.host())->path().filename(), "My Documents")
            << "nothing was made outside the memo root";
    }
}

TEST_F(MemoStoreTest, CreationFailingForAnotherReasonEndsAtOnce) {
    start();
    // The node points up to the root, but the root's child list does not hold it, so the tree
    // never owns this stack object.
    MemoNode ghost;  // a folder node whose folder is not on disk
    ghost.name = u"Ghost";
    ghost.parent = store.root;
    ghost.depth = 1;
    EXPECT_EQ(store.createFolder(&ghost), nullptr);
    EXPECT_EQ(store.createFile(&ghost), nullptr);
    EXPECT_EQ(ghost.child, nullptr);
    // A creation that succeeds in the same store shows that the failures above came from the
    // parent node, not from the store or its patterns.
    MemoNode* file = store.createFile(store.root);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(store.createFile(file), nullptr) << "a file node holds no files";
    EXPECT_EQ(store.createFolder(nullptr), nullptr);
}

TEST_F(MemoStoreTest, CreationGivesUpAfterTenThousandNames) {
    device.writeHostFile(memo("Busy.txt"), "");
    // "Busy.txt" is itself the first candidate, so the numbers 1 to kMaxUniqueNames - 1 use up
    // exactly kMaxUniqueNames names. The bound must stay exclusive, or the test would no longer
    // show where the search stops.
    for (int n = 1; n < MemoStore::kMaxUniqueNames; ++n) {
        device.writeHostFile(memo("Busy (" + std::to_string(n) + ").txt"), "");
    }
    start(u"New folder", u"Busy");
    EXPECT_EQ(store.createFile(store.root), nullptr);
    EXPECT_FALSE(fs::exists(device.hostOf(memo("Busy (10000).txt"))));
}

TEST_F(MemoStoreTest, RenameKeepsThePlaceAndRefusesUnsafeNames) {
    // Each file holds its own original name, so reading it later tells which file ended up under
    // which name.
    for (auto file : {"a.txt", "b.txt", "m.txt"}) device.writeHostFile(memo(file), file);
    start();
    MemoNode* a = childNamed(store.root, u"a.txt");
    ASSERT_TRUE(store.rename(a, u"z.txt"));
    EXPECT_EQ(a->name, u"z.txt");
    EXPECT_EQ(a->path(), u"\\My Documents\\z.txt");
    EXPECT_EQ(store.root->child.get(), a) << "the renamed node keeps its old place";
    EXPECT_EQ(readFile(device.hostOf(memo("z.txt"))), "a.txt");
    // Order is not checked here: the siblings now read z.txt, b.txt, m.txt, because a rename
    // leaves the node where it was.
    expectConsistent(store.root, false);

    // The name of 243 characters makes a path of 14 + 243 = 257, one more than the 256 that fit.
    // The last entry passes its length, 10, because a string built from the pointer alone would
    // stop at the NUL and become plain "y.txt".
    const std::u16string refused[] = {
        u"", u".", u"..", u"..\\b.txt", u"x\\y.txt", u"x/y.txt", u"x:y", u"b.txt", u"m.txt",
        std::u16string(243, u'r'),
        // A NUL would end the path the file system sees, and the node would name another file.
        std::u16string(u"y.txt\0.doc", 10)};
    // A refused rename must leave the node untouched too, so name and path are compared after each
    // attempt.
    for (const std::u16string& name : refused) {
        SCOPED_TRACE(platform::toUtf8(name));
        EXPECT_FALSE(store.rename(a, name));
        EXPECT_EQ(a->name, u"z.txt");
        EXPECT_EQ(a->path(), u"\\My Documents\\z.txt");
    }
    // A rename onto a sibling's name destroyed neither file.
    EXPECT_EQ(readFile(device.hostOf(memo("z.txt"))), "a.txt");
    EXPECT_EQ(readFile(device.hostOf(memo("b.txt"))), "b.txt");
    EXPECT_EQ(readFile(device.hostOf(memo("m.txt"))), "m.txt");
    EXPECT_FALSE(store.rename(store.root, u"Other")) << "the root has no parent";
    EXPECT_TRUE(store.rename(a, u"z.txt")) << "the same name changes nothing";
}

TEST_F(MemoStoreTest, RenamingAFolderMovesThePathsBelowIt) {
    device.makeHostFolder(memo("Old/Inner"));
    device.writeHostFile(memo("Old/Inner/deep.txt"), "deep");
    device.writeHostFile(memo("Old/top.txt"), "top");
    start();
    MemoNode* folder = childNamed(store.root, u"Old");
    // Only the folder itself is renamed; the nodes below stay the same objects, and their paths
    // must follow the new name.
    ASSERT_TRUE(store.rename(folder, u"New"));
    expectConsistent(store.root);
    MemoNode* inner = childNamed(folder, u"Inner");
    MemoNode* deep = inner->child.get();
    EXPECT_EQ(deep->path(), u"\\My Documents\\New\\Inner\\deep.txt");
    WCHAR text[kMemoCapacity];
    // Reading and writing through the node's path proves that it leads to the moved file and is
    // not just the right text. Both calls return 0 on success.
    ASSERT_EQ(MemoStore::readMemo(deep->path().c_str(), text), 0);
    EXPECT_EQ(std::u16string(text), u"deep");
    ASSERT_EQ(MemoStore::writeMemo(deep->path().c_str(), u"saved"), 0);
    EXPECT_EQ(readFile(device.hostOf(memo("New/Inner/deep.txt"))), "saved");
    EXPECT_FALSE(fs::exists(device.hostOf(memo("Old"))));
}

TEST_F(MemoStoreTest, ARenameThatWouldPushPathsBelowPastTheLimitIsRefused) {
    // "\My Documents\F\" is 16 characters, so the inner folder's path is 16 + 240 = 256 and just
    // fits. "Longer name" would make it 266, though the renamed folder's own path would still be
    // short; "G" keeps it at 256.
    const std::string inner(240, 'i');
    device.makeHostFolder(memo("F/" + inner));
    start();
    MemoNode* folder = childNamed(store.root, u"F");
    EXPECT_FALSE(store.rename(folder, u"Longer name"));
    EXPECT_TRUE(fs::exists(device.hostOf(memo("F"))));
    EXPECT_TRUE(store.rename(folder, u"G"));
}

// A folder that also holds what the tree does not show keeps that, and so stays with its node;
// its memos (a folder below that holds only memos goes whole) go, and the result says so.
TEST_F(MemoStoreTest, DeletingAFolderLeavesFilesTheTreeDoesNotHold) {
    device.makeHostFolder(memo("Trip/Day 1"));
    device.writeHostFile(memo("Trip/notes.txt"), "");
    device.writeHostFile(memo("Trip/photo.jpg"), "jpeg");
    device.writeHostFile(memo("Trip/Day 1/a.txt"), "");
    device.makeHostFolder(memo("Other"));
    start();
    MemoNode* trip = childNamed(store.root, u"Trip");
    store.setOpenMemo(open);
    // Folders sort first, so trip->child is "Day 1" and its child is a.txt. Opening that memo lets
    // the test see that deleting a folder above it also clears store.current().
    open.select(trip->child->child.get());
    DeleteResult r = store.deleteFolder(trip);
    EXPECT_EQ(r.outcome, DeleteResult::Outcome::MemosOnly);
    EXPECT_EQ(r.selectAfter, trip);
    EXPECT_EQ(store.current(), nullptr);
    // Trip stays as an empty node: photo.jpg keeps the folder on disk but has no node of its own.
    EXPECT_EQ(treeText(store.root), "Other/\nTrip/\n");
    expectConsistent(store.root);
    EXPECT_TRUE(fs::exists(device.hostOf(memo("Trip/photo.jpg"))));
    EXPECT_FALSE(fs::exists(device.hostOf(memo("Trip/notes.txt"))));
    EXPECT_FALSE(fs::exists(device.hostOf(memo("Trip/Day 1"))));
    EXPECT_EQ(store.deleteFolder(store.root).outcome, DeleteResult::Outcome::NotAllowed)
        << "the root is never deleted";
    EXPECT_NE(store.root, nullptr);
}

// The id of a process that has ended.
pid_t endedProcess() {
    pid_t child = fork();
    // _exit ends the child without running the exit handlers and stream flushes it inherited from
    // the test process.
    if (child == 0) _exit(0);
    // Waiting also reaps the child. Until then it would remain as a zombie, and its id would still
    // count as an existing process.
    waitpid(child, nullptr, 0);
    return child;
}

std::string temporaryName(pid_t writer) {
    char name[64];
    // The writer's process id is the first field, in hexadecimal: id 4660 gives
    // ".bq-1234-0-1a2b.tmp". The scan can thus tell from the name whether the writer still runs.
    std::snprintf(name, sizeof name, ".bq-%x-0-1a2b.tmp", static_cast<unsigned>(writer));
    return name;
}

// What a save killed between naming and renaming its temporary file leaves.
void leaveTemporary(const testing_support::TempDeviceRoot& device, const std::string& relative,
                    int ageSeconds) {
    device.writeHostFile(relative, "the old text");
    // The times are set after the write, which would otherwise reset the modification time to now.
    // Both access and modification time get the same age.
    timespec times[2] = {{time(nullptr) - ageSeconds, 0}, {time(nullptr) - ageSeconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, device.hostOf(relative).c_str(), times, 0), 0);
}

TEST_F(MemoStoreTest, TheScanRemovesTemporaryFilesOnlyOfEndedWritersAfterAMinute) {
    pid_t ended = endedProcess();
    device.makeHostFolder(memo("Trip"));
    struct Case {
        std::string name;
        int ageSeconds;
        bool removed;
    };
    // Each kept case differs from the first, removed one in a single respect: the leading dot, the
    // age or the writer. A failure therefore points at the condition that broke.
    const Case cases[] = {
        {temporaryName(ended), 120, true},
        {"Trip/" + temporaryName(ended), 120, true},
        {temporaryName(ended).replace(0, 1, "x"), 120, false},  // not a temporary name
        {temporaryName(ended), 5, false},                       // a save may be under way
        {temporaryName(getpid()), 120, false},                  // its writer still runs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + std::to_string(c.ageSeconds));
        leaveTemporary(device, memo(c.name), c.ageSeconds);
        // The scan done by start() is what removes the file, so it has to run again for every
        // case.
        start();
        EXPECT_NE(fs::exists(device.hostOf(memo(c.name))), c.removed);
        // Clears away a file that was rightly kept, so that it cannot be found by the next case's
        // scan. Removing one that is already gone is no error.
        fs::remove(device.hostOf(memo(c.name)));
    }
}

TEST_F(MemoStoreTest, ATemporaryFileLeftInAFolderDoesNotKeepItFromBeingDeleted) {
    device.makeHostFolder(memo("Trip"));
    device.writeHostFile(memo("Trip/notes.txt"), "memo");
    // With age 0 the file is too young for the scan in start() to remove, so it is still there
    // when the folder is deleted and deleteFolder() has to deal with it.
    leaveTemporary(device, memo("Trip/" + temporaryName(endedProcess())), 0);
    start();
    EXPECT_EQ(store.deleteFolder(childNamed(store.root, u"Trip")).selectAfter, store.root);
    EXPECT_FALSE(fs::exists(device.hostOf(memo("Trip"))));
    // A fresh scan reads the disk again, so the empty tree does not rest on the node having been
    // unlinked alone.
    store.scan(store.root);
    EXPECT_EQ(treeText(store.root), "");
}

TEST_F(MemoStoreTest, DeletingFilesRelinksTheirFolder) {
    device.makeHostFolder(memo("One"));
    device.writeHostFile(memo("One/only.txt"), "");
    for (auto file : {"a.txt", "b.txt"}) device.writeHostFile(memo(file), "");
    start();
    MemoNode* one = childNamed(store.root, u"One");
    // The result names the node to select next: the parent folder, as no sibling is left. Below,
    // deleting the first child a.txt selects the root even though b.txt follows it.
    EXPECT_EQ(store.deleteFile(one->child.get()).selectAfter, one);
    EXPECT_EQ(one->child, nullptr) << "deleting the only child leaves none";
    EXPECT_EQ(store.deleteFolder(one).selectAfter, store.root);
    // Taken before a.txt goes, to show that the same node moves up to first child and is not made
    // anew.
    MemoNode* b = childNamed(store.root, u"b.txt");
    EXPECT_EQ(store.deleteFile(store.root->child.get()).selectAfter, store.root);
    EXPECT_EQ(store.root->child.get(), b) << "the former second child comes first";
    EXPECT_EQ(b->prev, nullptr);
    EXPECT_FALSE(fs::exists(device.hostOf(memo("a.txt"))));
    EXPECT_FALSE(fs::exists(device.hostOf(memo("One"))));
    expectConsistent(store.root);
}

}  // namespace

namespace {

using testing_support::Immutable;

// A memo that cannot go keeps its node, and the result names it and why; the memos before it
// went. Deleting for good says the same where it used to report success.
TEST_F(MemoStoreTest, AFailedDeleteKeepsTheNodeAndSaysWhatAndWhy) {
    device.makeHostFolder(memo("Trip"));
    device.writeHostFile(memo("Trip/a.txt"), "a");
    device.writeHostFile(memo("Trip/b.txt"), "b");
    device.writeHostFile(memo("Trip/photo.jpg"), "jpeg");
    start();
    // Declared after the files are written, and destroyed when the test body ends, before the
    // fixture's device is.
    Immutable fixed(device.hostOf(memo("Trip/b.txt")));
    MemoNode* trip = childNamed(store.root, u"Trip");
    // The second round finds b.txt by name again, which works only because the first failure kept
    // its node.
    for (DeleteMode mode : {DeleteMode::ToTrash, DeleteMode::Permanently}) {
        DeleteResult r = store.deleteFile(childNamed(trip, u"b.txt"), mode);
        EXPECT_EQ(r.outcome, DeleteResult::Outcome::Failed);
        EXPECT_EQ(r.failedPath, u"\\My Documents\\Trip\\b.txt");
        EXPECT_EQ(r.error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
        EXPECT_EQ(r.selectAfter, childNamed(trip, u"b.txt"));
    }
    // photo.jpg alone would make this MemosOnly, but a memo that could not be deleted takes
    // precedence and gives Failed. a.txt is gone all the same: what was deleted before the failure
    // is not brought back.
    DeleteResult r = store.deleteFolder(trip);
    EXPECT_EQ(r.outcome, DeleteResult::Outcome::Failed);
    EXPECT_EQ(r.failedPath, u"\\My Documents\\Trip\\b.txt");
    EXPECT_EQ(treeText(store.root), "Trip/\n  b.txt\n");
    expectConsistent(store.root);
    EXPECT_FALSE(fs::exists(device.hostOf(memo("Trip/a.txt"))));
}

// A folder of memos only goes to the Trash whole, one item to restore; deleting for good
// removes it and what it held.
TEST_F(MemoStoreTest, AFolderOfMemosOnlyGoesWhole) {
    // Every round deletes the folder, so the files are written and scanned anew for the second
    // mode.
    for (auto mode : {DeleteMode::ToTrash, DeleteMode::Permanently}) {
        device.makeHostFolder(memo("Trip/Day 1"));
        device.writeHostFile(memo("Trip/Day 1/a.txt"), "a");
        device.writeHostFile(memo("Trip/notes.txt"), "n");
        start();
        DeleteResult r = store.deleteFolder(childNamed(store.root, u"Trip"), mode);
        EXPECT_EQ(r.outcome, DeleteResult::Outcome::Done);
        EXPECT_EQ(r.selectAfter, store.root);
        EXPECT_FALSE(fs::exists(device.hostOf(memo("Trip"))));
        std::string trashed = device.desktopData() + "/Trash/files/Trip";
        // The memo lies in the Trash under its old folder, which shows that Trip moved as one
        // item; after a permanent delete nothing may be there.
        EXPECT_EQ(fs::exists(trashed + "/Day 1/a.txt"), mode == DeleteMode::ToTrash);
        // Empties the Trash, or the item from the first round would still be found in the second,
        // where none is expected.
        fs::remove_all(device.desktopData());
    }
}

// A name the device cannot express is not in the tree, yet keeps its folder.
TEST_F(MemoStoreTest, AnEntryTheDeviceCannotNameKeepsItsFolder) {
    device.makeHostFolder(memo("Trip"));
    device.writeHostFile(memo("Trip/a.txt"), "a");
    // The byte 0xff never occurs in valid UTF-8, so the name has no UTF-16 form for a node to
    // hold. The dot after it ends the hex escape.
    device.writeHostFile(memo("Trip/bad\xff.txt"), "hidden");
    start();
    DeleteResult r = store.deleteFolder(childNamed(store.root, u"Trip"));
    EXPECT_EQ(r.outcome, DeleteResult::Outcome::MemosOnly);
    EXPECT_TRUE(fs::exists(device.hostOf(memo("Trip/bad\xff.txt"))));
    EXPECT_FALSE(fs::exists(device.hostOf(memo("Trip/a.txt"))));
}

}  // namespace
