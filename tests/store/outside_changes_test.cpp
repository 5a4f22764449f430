// Outside changes applied to the tree in place: the nodes that stay are the same nodes, so a
// view keeps its selection and expansion.
#include "store/outside_changes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/text.h"
#include "tests/store/memo_store_fixture.h"

namespace {

using store_testing::expectConsistent;
using store_testing::treeText;
using Kind = OutsideChange::Kind;

// Writes down each notice with the node's path at the moment of the call. This pins the timing as
// well: a moved node must already be in its new place, and a node being removed must still be
// linked to its parents, or the recorded path would differ.
class Recorder : public TreeChangeListener {
  public:
    void nodeAdded(MemoNode* n) override { said("added " + platform::toUtf8(n->path())); }
    void nodeRemoving(MemoNode* n) override { said("removing " + platform::toUtf8(n->path())); }
    void nodeMoved(MemoNode* n) override { said("moved " + platform::toUtf8(n->path())); }
    void nodeChanged(MemoNode* n) override { said("changed " + platform::toUtf8(n->path())); }
    std::vector<std::string> heard;

  private:
    void said(std::string what) { heard.push_back(std::move(what)); }
};

class OutsideChangesTest : public store_testing::MemoStoreTest {
  protected:
    // Every test starts from the folders b (holding in.txt) and d and the files a.txt and m.txt.
    // The open memo is attached to the store so that changes to the tree can clear the selection.
    void SetUp() override {
        MemoStoreTest::SetUp();
        device.makeHostFolder(memo("b"));
        device.makeHostFolder(memo("d"));
        for (auto file : {"b/in.txt", "a.txt", "m.txt"}) device.writeHostFile(memo(file), "");
        start();
        store.setOpenMemo(open);
    }
    // newPath has a meaning for renames only; the other kinds leave it empty. The folder flag has
    // to be given, as the path alone does not tell a folder from a file.
    void apply(Kind kind, std::u16string path, std::u16string newPath = u"", bool folder = false) {
        applyOutsideChange(store, {kind, std::move(path), std::move(newPath), folder}, recorder);
    }
    Recorder recorder;
};

TEST_F(OutsideChangesTest, EachChangeTakesItsSortedPlaceAndTheOtherNodesStay) {
    struct Case {
        const char* what;
        Kind kind;
        std::u16string path, newPath;
        bool folder;
        const char* file;  // made on disk first, for a created folder's contents
        std::string tree;
        std::vector<std::string> heard;
    };
    // The cases run in order on one tree, and each expected text builds on the case before, so
    // moving or removing one breaks those after it. A created memo needs no file on disk, but a
    // created folder's contents are read from there, with one notice for the folder and none for
    // x.txt. Renaming across the memo filter turns into a removal (c.txt to c.doc) or an addition
    // (c.doc to c.bq). The last four cases must change nothing and notify no one.
    const std::vector<Case> cases = {
        {"created memo",
         Kind::Created,
         u"\\My Documents\\c.txt",
         u"",
         false,
         nullptr,
         "b/\n  in.txt\nd/\na.txt\nc.txt\nm.txt\n",
         {"added \\My Documents\\c.txt"}},
        {"created folder with a memo",
         Kind::Created,
         u"\\My Documents\\c",
         u"",
         true,
         "c/x.txt",
         "b/\n  in.txt\nc/\n  x.txt\nd/\na.txt\nc.txt\nm.txt\n",
         {"added \\My Documents\\c"}},
        {"renamed in its folder",
         Kind::Renamed,
         u"\\My Documents\\m.txt",
         u"\\My Documents\\0.txt",
         false,
         nullptr,
         "b/\n  in.txt\nc/\n  x.txt\nd/\n0.txt\na.txt\nc.txt\n",
         {"moved \\My Documents\\0.txt"}},
        {"moved to another folder",
         Kind::Renamed,
         u"\\My Documents\\0.txt",
         u"\\My Documents\\d\\0.txt",
         false,
         nullptr,
         "b/\n  in.txt\nc/\n  x.txt\nd/\n  0.txt\na.txt\nc.txt\n",
         {"moved \\My Documents\\d\\0.txt"}},
        {"folder moved with its contents",
         Kind::Renamed,
         u"\\My Documents\\c",
         u"\\My Documents\\b\\c",
         true,
         nullptr,
         "b/\n  c/\n    x.txt\n  in.txt\nd/\n  0.txt\na.txt\nc.txt\n",
         {"moved \\My Documents\\b\\c"}},
        {"renamed to a name that is no memo's",
         Kind::Renamed,
         u"\\My Documents\\c.txt",
         u"\\My Documents\\c.doc",
         false,
         nullptr,
         "b/\n  c/\n    x.txt\n  in.txt\nd/\n  0.txt\na.txt\n",
         {"removing \\My Documents\\c.txt"}},
        {"renamed from a name that is no memo's",
         Kind::Renamed,
         u"\\My Documents\\c.doc",
         u"\\My Documents\\c.bq",
         false,
         nullptr,
         "b/\n  c/\n    x.txt\n  in.txt\nd/\n  0.txt\na.txt\nc.bq\n",
         {"added \\My Documents\\c.bq"}},
        {"changed",
         Kind::Changed,
         u"\\My Documents\\a.txt",
         u"",
         false,
         nullptr,
         "b/\n  c/\n    x.txt\n  in.txt\nd/\n  0.txt\na.txt\nc.bq\n",
         {"changed \\My Documents\\a.txt"}},
        {"deleted folder",
         Kind::Deleted,
         u"\\My Documents\\b\\c",
         u"",
         true,
         nullptr,
         "b/\n  in.txt\nd/\n  0.txt\na.txt\nc.bq\n",
         {"removing \\My Documents\\b\\c"}},
        {"not a memo",
         Kind::Created,
         u"\\My Documents\\x.doc",
         u"",
         false,
         nullptr,
         "b/\n  in.txt\nd/\n  0.txt\na.txt\nc.bq\n",
         {}},
        {"in a folder the tree does not hold",
         Kind::Created,
         u"\\Elsewhere\\y.txt",
         u"",
         false,
         nullptr,
         "b/\n  in.txt\nd/\n  0.txt\na.txt\nc.bq\n",
         {}},
        {"one already there",
         Kind::Created,
         u"\\My Documents\\a.txt",
         u"",
         false,
         nullptr,
         "b/\n  in.txt\nd/\n  0.txt\na.txt\nc.bq\n",
         {}},
        {"the root itself",
         Kind::Deleted,
         u"\\My Documents",
         u"",
         true,
         nullptr,
         "b/\n  in.txt\nd/\n  0.txt\na.txt\nc.bq\n",
         {}},
    };
    MemoNode* b = childNamed(store.root, u"b");
    MemoNode* a = childNamed(store.root, u"a.txt");
    open.select(a);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.file) {
            std::string file = c.file;
            // The folder part of the name is made first: "c/x.txt" gives "c". This changes only
            // the disk; the tree hears of it through apply() below.
            device.makeHostFolder(memo(file.substr(0, file.rfind('/'))));
            device.writeHostFile(memo(file), "");
        }
        // The recorder keeps adding to its list, so without this a case would also see the notices
        // of the earlier ones.
        recorder.heard.clear();
        apply(c.kind, c.path, c.newPath, c.folder);
        EXPECT_EQ(treeText(store.root), c.tree);
        EXPECT_EQ(recorder.heard, c.heard);
        expectConsistent(store.root);
        // The nodes that stayed are the ones a view holds.
        EXPECT_EQ(childNamed(store.root, u"b"), b);
        EXPECT_EQ(childNamed(store.root, u"a.txt"), a);
        // a.txt stays selected through all the cases, including its own change notice and the
        // creation of a file that is already in the tree.
        EXPECT_EQ(store.current(), a);
    }
}

TEST_F(OutsideChangesTest, ADeletedSelectionIsClearedAndAMovedOneKept) {
    MemoNode* in = nodeAtPath(store, u"\\My Documents\\b\\in.txt");
    ASSERT_NE(in, nullptr);
    open.select(in);
    // The folder above the open memo is renamed. The node for in.txt is kept, so the selection
    // holds, and its path follows the new folder name.
    apply(Kind::Renamed, u"\\My Documents\\b", u"\\My Documents\\e", true);
    EXPECT_EQ(store.current(), in);
    EXPECT_EQ(in->path(), u"\\My Documents\\e\\in.txt");
    EXPECT_EQ(nodeAtPath(store, u"\\My Documents\\e\\in.txt"), in);
    // Now the open memo itself goes. Its node is freed, so the selection must become null, and in
    // must not be used after this line.
    apply(Kind::Deleted, u"\\My Documents\\e\\in.txt");
    EXPECT_EQ(store.current(), nullptr);
    EXPECT_EQ(nodeAtPath(store, u"\\My Documents\\e\\in.txt"), nullptr);
    expectConsistent(store.root);
}

TEST_F(OutsideChangesTest, PathsThatOnlyBeginLikeTheRootAreNotInTheTree) {
    EXPECT_EQ(nodeAtPath(store, u"\\My Documents"), store.root);
    // Sharing the root's leading characters is not enough: a separator has to follow them, and
    // here an x does.
    EXPECT_EQ(nodeAtPath(store, u"\\My Documentsx\\a.txt"), nullptr);
    // a.txt is in the tree but is a file, so nothing can be found below it.
    EXPECT_EQ(nodeAtPath(store, u"\\My Documents\\a.txt\\deeper"), nullptr);
    // Lookup compares names exactly, unlike the extension filter, which ignores case.
    EXPECT_EQ(nodeAtPath(store, u"\\My Documents\\A.TXT"), nullptr);
}

}  // namespace
