/*
 * Checks the tree that MemoStore keeps of a memo folder: the order and filter of its entries,
 * rescans, inserts, removals, renames and the paths worked out from the nodes. Most tests lay out
 * folders and files on the device, call start() to scan them, and compare the tree's text with the
 * expected one, with expectConsistent to check the links. The files have to be there before
 * start(), because the tree learns of later ones only through another scan. Some nodes are also
 * built by hand, to test linking and paths without a scan.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/base/text.h"
#include "tests/store/memo_store_fixture.h"
#include "tests/support/platform_test.h"

namespace {

using store_testing::expectConsistent;
using store_testing::MemoStoreTest;
using store_testing::treeText;

TEST_F(MemoStoreTest, FoldersComeFirstThenFilesInCollationOrder) {
    for (auto folder : {"Z", "A", "b", "가"}) device.makeHostFolder(memo(folder));
    // b.txt and B.txt are two files here, so the host file system must tell upper from lower case.
    // c.doc is there to be filtered out.
    for (auto file : {"b.txt", "a.txt", "c.doc", "B.txt", "나.txt", "10.txt", "9.txt"})
        device.writeHostFile(memo(file), "");
    start();
    EXPECT_EQ(store.root->name, u"ROOT");
    EXPECT_EQ(store.root->path(), u"\\My Documents");
    EXPECT_EQ(store.root->depth, 0);
    EXPECT_EQ(store.root->kind, NodeKind::Folder);
    // A comparison by character code would put Z before b and B.txt before a.txt. Digits compare
    // as characters, not as numbers, so 10.txt stands before 9.txt.
    EXPECT_EQ(treeText(store.root),
              "A/\n"
              "b/\n"
              "Z/\n"
              "가/\n"
              "10.txt\n"
              "9.txt\n"
              "a.txt\n"
              "b.txt\n"
              "B.txt\n"
              "나.txt\n");
    expectConsistent(store.root);
}

TEST_F(MemoStoreTest, TheFilterKeepsMemoNamesAndGivesKinds) {
    struct Case {
        const char* name;
        bool kept;
    };
    // The extension alone is enough (.txt), but its dot is needed (txt, bq). Case is ignored for
    // ASCII letters only: full-width letters or a full-width dot do not make a memo name.
    const Case cases[] = {{"X.TXT", true},      {"txt", false},         {".txt", true},
                          {"c.doc", false},     {"a.bq", true},         {"b.BQ", true},
                          {"bq", false},        {"t.tpl", false},       {"a.txt.bak", false},
                          {"photo.jpg", false}, {"wide.ＴＸＴ", false}, {"wide．ｔｘｔ", false},
                          {"wide.ｂｑ", false}};
    for (const Case& c : cases) device.writeHostFile(memo(c.name), "");
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoNode* node = childNamed(store.root, platform::fromUtf8(c.name));
        EXPECT_EQ(node != nullptr, c.kept);
        if (node) {
            EXPECT_EQ(node->kind, NodeKind::Memo);
        }
    }
    EXPECT_TRUE(isMemoFileName(u"Memo.Txt"));
    // Names too short to hold ".txt" must simply give false, the empty name included.
    EXPECT_FALSE(isMemoFileName(u""));
    EXPECT_FALSE(isMemoFileName(u".tx"));
}

TEST_F(MemoStoreTest, TheScanIsRecursiveAndKeepsEmptyFolders) {
    device.makeHostFolder(memo("Diary/2009/November"));
    device.makeHostFolder(memo("Diary/Empty"));
    device.makeHostFolder(memo("Work"));
    device.writeHostFile(memo("Diary/2009/November/26.txt"), "x");
    device.writeHostFile(memo("Diary/note.bq"), "x");
    start();
    EXPECT_EQ(treeText(store.root),
              "Diary/\n"
              "  2009/\n"
              "    November/\n"
              "      26.txt\n"
              "  Empty/\n"
              "  note.bq\n"
              "Work/\n");
    expectConsistent(store.root);
    // Each step takes the first child: Diary, 2009, November, 26.txt. That is four levels below
    // the root, hence the depth of 4 checked below.
    MemoNode* deepest = store.root->child->child->child->child.get();
    EXPECT_EQ(deepest->path(), u"\\My Documents\\Diary\\2009\\November\\26.txt");
    EXPECT_EQ(deepest->depth, 4);
}

TEST_F(MemoStoreTest, ARescanReplacesEveryNodeButTheRoot) {
    device.writeHostFile(memo("a.txt"), "");
    start();
    // Only the root keeps its address over a scan of the root, so this is the one node pointer
    // that may be held across it.
    MemoNode* rootBefore = store.root;
    device.writeHostFile(memo("b.txt"), "");
    // One file comes and one goes between the scans, so a scan that only added what it found would
    // still show a.txt.
    std::filesystem::remove(device.hostOf(memo("a.txt")));
    store.scan(store.root);
    EXPECT_EQ(store.root, rootBefore);
    EXPECT_EQ(treeText(store.root), "b.txt\n");
    store.scan(store.root->child.get());  // a file: nothing happens
    EXPECT_EQ(treeText(store.root), "b.txt\n");
}

// A rescan frees the folder's subtree: the open memo goes if it lay there, and stays if it is
// the folder itself.
TEST_F(MemoStoreTest, ARescanForgetsAnOpenNodeItFreesAndKeepsTheFolder) {
    device.makeHostFolder(memo("Trip/Day 1"));
    device.writeHostFile(memo("Trip/Day 1/a.txt"), "");
    start();
    store.setOpenMemo(open);
    MemoNode* trip = childNamed(store.root, u"Trip");
    ASSERT_NE(trip, nullptr);
    // The scanned folder is itself the open node here. Its contents are replaced but the node
    // stays, so the selection does too.
    open.select(trip);
    store.scan(trip);
    EXPECT_EQ(store.current(), trip);
    ASSERT_NE(trip->child, nullptr);
    // The first scan made new nodes below Trip, so the path to a.txt is walked afresh: Trip's
    // child is Day 1, whose child is a.txt.
    open.select(trip->child->child.get());
    store.scan(trip);
    // The file is still on disk and gets a new node, as the text below shows, but the selection is
    // cleared and not carried over to that node.
    EXPECT_EQ(store.current(), nullptr);
    EXPECT_EQ(treeText(store.root), "Trip/\n  Day 1/\n    a.txt\n");
}

TEST_F(MemoStoreTest, AMissingMemoRootIsCreatedWithItsParents) {
    // init is called directly, without start(), to name a root of which no level has been made:
    // Data, Memos and Mine all have to be created.
    store.init(u"\\Data\\Memos\\Mine", u"New folder", u"New file", expander);
    ASSERT_NE(store.root, nullptr);
    EXPECT_EQ(store.root->name, u"ROOT");
    EXPECT_EQ(store.root->path(), u"\\Data\\Memos\\Mine");
    EXPECT_TRUE(std::filesystem::is_directory(device.hostOf("Data/Memos/Mine")));
    EXPECT_NE(store.createFile(store.root), nullptr);
}

TEST_F(MemoStoreTest, AMemoRootThatCannotBeMadeIsAnEmptyFolderNode) {
    device.writeHostFile("blocker", "a file where a folder should be");
    // Four ways to fail: a parent that is a file, a path with no leading backslash, a colon in a
    // name, and no path at all. In each case the root node must exist and give back the path as it
    // was passed, so callers need no null check on it.
    const std::u16string roots[] = {u"\\blocker\\Memos", u"relative", u"\\bad:name", u""};
    for (const std::u16string& path : roots) {
        SCOPED_TRACE(platform::toUtf8(path));
        store.init(path, u"New folder", u"New file", expander);
        ASSERT_NE(store.root, nullptr);
        EXPECT_EQ(store.root->name, u"ROOT");
        EXPECT_EQ(store.root->path(), path);
        EXPECT_EQ(store.root->kind, NodeKind::Folder);
        EXPECT_EQ(store.root->child, nullptr);
        EXPECT_EQ(store.root->parent, nullptr);
    }
}

TEST_F(MemoStoreTest, ALinkLoopDoesNotRecurse) {
    device.makeHostFolder(memo("Real"));
    device.writeHostFile(memo("Real/a.txt"), "");
    // A link's target is relative to the folder that holds it, so up leads from Real back to the
    // memo root. A scan that followed it would enter Real again without end.
    ASSERT_EQ(symlink("..", device.hostOf(memo("Real/up")).c_str()), 0);
    // Alias makes no loop, yet it is missing from the expected tree as well: links are left out
    // whether or not they lead back.
    ASSERT_EQ(symlink("Real", device.hostOf(memo("Alias")).c_str()), 0);
    start();
    EXPECT_EQ(treeText(store.root), "Real/\n  a.txt\n");
}

TEST_F(MemoStoreTest, EntriesWhosePathWouldNotFitAreSkipped) {
    // "\My Documents\" is 14 characters: names up to 242 give paths of 256.
    const std::string fits = std::string(238, 'f') + ".txt";
    // One character more: 239 + 4 = 243, which makes a path of 257. Such an entry gets no node at
    // all; its name is not cut to fit.
    const std::string tooLong = std::string(239, 'l') + ".txt";
    device.writeHostFile(memo(fits), "");
    device.writeHostFile(memo(tooLong), "");
    start();
    ASSERT_NE(store.root->child, nullptr);
    EXPECT_EQ(store.root->child->name, platform::fromUtf8(fits));
    EXPECT_EQ(store.root->child->path().size(), 256u);
    EXPECT_EQ(store.root->child->next, nullptr);
}

TEST_F(MemoStoreTest, InsertSortedPlacesNodesAmongTheirGroup) {
    device.makeHostFolder(memo("M"));
    device.writeHostFile(memo("b.txt"), "");
    device.writeHostFile(memo("d.txt"), "");
    start();
    struct Case {
        std::u16string name;
        NodeKind kind;
    };
    // Starting from M, b.txt and d.txt, these go between two files, after the last folder, before
    // the first file, to the very front, to the very end, and beside a node of the same name. The
    // last shows that insertSorted does not refuse duplicates.
    const Case inserted[] = {{u"c.txt", NodeKind::Memo}, {u"Z", NodeKind::Folder},
                             {u"a.txt", NodeKind::Memo}, {u"A", NodeKind::Folder},
                             {u"e.txt", NodeKind::Memo}, {u"b.txt", NodeKind::Memo}};
    for (const Case& c : inserted) {
        auto node = std::make_unique<MemoNode>();
        node->name = c.name;
        node->depth = 1;
        // The kind has to be set before the insert, since it decides whether the node goes among
        // the folders or the files.
        node->kind = c.kind;
        store.insertSorted(store.root, std::move(node));
        expectConsistent(store.root);
    }
    EXPECT_EQ(treeText(store.root), "A/\nM/\nZ/\na.txt\nb.txt\nb.txt\nc.txt\nd.txt\ne.txt\n");

    // This store never had init called. Inserting and destroying work on the folder they are given
    // and need no root.
    MemoStore empty;
    MemoNode folder;
    folder.name = u"F";
    // A node without a parent takes its path from basePath; the paths of the nodes below are built
    // on it.
    folder.basePath = std::make_unique<const std::u16string>(u"\\F");
    auto made = std::make_unique<MemoNode>();
    made->name = u"x.txt";
    made->depth = 1;
    made->kind = NodeKind::Memo;
    // The folder takes over ownership of the node, and the plain pointer that comes back is the
    // way to reach it afterwards.
    MemoNode* only = empty.insertSorted(&folder, std::move(made));
    EXPECT_EQ(folder.child.get(), only);
    EXPECT_EQ(only->parent, &folder);
    EXPECT_EQ(only->path(), u"\\F\\x.txt") << "the path follows the folder it went into";
    // The folder lives on the stack and has no owner, so destroyNode may free only what lies below
    // it. The folder itself stays usable, as the next line relies on.
    empty.destroyNode(&folder);
    EXPECT_EQ(folder.child, nullptr);
}

TEST_F(MemoStoreTest, DestroyingRelinksTheFolder) {
    for (auto file : {"a.txt", "b.txt", "c.txt"}) device.writeHostFile(memo(file), "");
    device.makeHostFolder(memo("Only"));
    device.writeHostFile(memo("Only/x.txt"), "");
    start();
    MemoNode* a = childNamed(store.root, u"a.txt");
    MemoNode* b = childNamed(store.root, u"b.txt");
    store.setOpenMemo(open);
    open.select(a);
    store.destroyNode(a);
    EXPECT_EQ(store.current(), nullptr) << "the selection does not dangle";
    // The order was Only, a.txt, b.txt, c.txt. With a.txt gone, the folder's next link has to lead
    // to b.txt.
    EXPECT_EQ(store.root->child->next.get(), b) << "after the folder Only";
    MemoNode* only = childNamed(store.root, u"Only");
    EXPECT_EQ(only->child->name, u"x.txt");
    MemoNode* x = only->child.get();
    store.destroyNode(x);
    EXPECT_EQ(only->child, nullptr);
    // The first child goes: the folder's first child becomes the former second.
    store.destroyNode(only);
    EXPECT_EQ(store.root->child.get(), b);
    EXPECT_EQ(b->prev, nullptr);
    expectConsistent(store.root);
    EXPECT_TRUE(std::filesystem::exists(device.hostOf(memo("a.txt")))) << "no file-system effect";
}

}  // namespace

TEST(MemoNodePath, IsMadeFromTheNamesUpToTheRoot) {
    struct Case {
        const char16_t* root;
        const char16_t* folder;  // the path of "F" below the root
        const char16_t* memo;    // the path of "x.txt" below "F"
    };
    // The separator is added only where the root does not already end in one: "\" and "F" give
    // "\F", not "\\F". An empty root gives "\F" too.
    const Case cases[] = {{u"\\My Documents", u"\\My Documents\\F", u"\\My Documents\\F\\x.txt"},
                          {u"\\", u"\\F", u"\\F\\x.txt"},
                          {u"", u"\\F", u"\\F\\x.txt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.root));
        MemoNode root;
        root.name = u"ROOT";
        root.basePath = std::make_unique<const std::u16string>(c.root);
        MemoNode folder;
        folder.name = u"F";
        // Only the parent links are set, with no child links: a path is found by walking upwards.
        folder.parent = &root;
        MemoNode memo;
        memo.name = u"x.txt";
        memo.parent = &folder;
        EXPECT_EQ(root.path(), c.root);
        EXPECT_EQ(folder.path(), c.folder);
        EXPECT_EQ(memo.path(), c.memo);
        EXPECT_EQ(memo.pathSize(), memo.path().size());
        memo.name = u"renamed.txt";
        folder.name = u"G";
        // "G\renamed.txt" is 1 + 1 + 11 = 13 characters. Both names changed after path() had been
        // called, so an earlier result must not be reused.
        EXPECT_EQ(memo.path().substr(memo.path().size() - 13), u"G\\renamed.txt")
            << "a rename above shows in the path below";
    }
    MemoNode loose;  // outside any folder and given no path
    loose.name = u"x.txt";
    EXPECT_EQ(loose.path(), u"");
}

TEST_F(MemoStoreTest, NamesStayWhileTheTreeIsReadAgainAndRenamed) {
    // Enough names, read again often enough, that the store copies out the ones in use.
    device.makeHostFolder(memo("Folder"));
    for (int i = 0; i < 1500; ++i) {
        // Counting from 1000 keeps all the numbers at four digits, so the sorted order is the
        // numeric one and memo 1000 comes first.
        device.writeHostFile(memo("Folder/a memo named " + std::to_string(1000 + i) + ".txt"), "");
    }
    start();
    const std::string before = treeText(store.root);
    for (int round = 0; round < 4; ++round) store.scan(store.root);
    EXPECT_EQ(treeText(store.root), before);
    expectConsistent(store.root);
    // Taken after the last scan, because each scan of the root replaces this node.
    MemoNode* folder = store.root->child.get();
    for (int round = 0; round < 3000; ++round) {
        // Even rounds rename away and odd rounds rename back. The last round is 2999, which is
        // odd, so the folder ends as Folder and the text matches the one from before.
        std::u16string name = round % 2 ? u"Folder" : u"Renamed folder";
        ASSERT_TRUE(store.rename(folder, name)) << round;
    }
    EXPECT_EQ(treeText(store.root), before);
    EXPECT_EQ(folder->child->path(), u"\\My Documents\\Folder\\a memo named 1000.txt");
    expectConsistent(store.root);
}
