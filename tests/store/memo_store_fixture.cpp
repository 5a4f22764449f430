/*
 * Sets up the memo root and store for the tests and turns the node tree into something they can
 * check. SetUp() makes the root folder, the test adds files, and start() then builds the tree.
 * Both treeText() and expectConsistent() walk it depth first along child and next.
 */
#include "tests/store/memo_store_fixture.h"

#include "platform/api/files.h"
#include "platform/base/text.h"

namespace store_testing {

SYSTEMTIME thursday() {
    SYSTEMTIME t{};
    t.wYear = 2009;
    t.wMonth = 11;
    t.wDay = 26;
    // Days count from Sunday as 0, so 4 is Thursday.
    t.wDayOfWeek = 4;
    t.wHour = 14;
    t.wMinute = 5;
    t.wSecond = 9;
    return t;
}

namespace {
void appendTree(const MemoNode* folder, int level, std::string& out) {
    for (const MemoNode* c = folder->child.get(); c; c = c->next.get()) {
        out += std::string(static_cast<size_t>(level) * 2, ' ') + platform::toUtf8(c->name);
        if (c->isFolder()) out += "/";
        if (c->kind == NodeKind::Template) out += " (template)";
        out += "\n";
        appendTree(c, level + 1, out);
    }
}

// The order siblings should have: folders before files, then by name. It is strict, so equal names
// count as neither before the other.
bool sortsBefore(const MemoNode* x, const MemoNode* n) {
    if (x->isFolder() != n->isFolder()) return x->isFolder();
    return lstrcmpW(x->name.c_str(), n->name.c_str()) < 0;
}
}  // namespace

std::string treeText(const MemoNode* root) {
    std::string out;
    if (root) appendTree(root, 0, out);
    return out;
}

void expectConsistent(const MemoNode* folder, bool sorted) {
    ASSERT_NE(folder, nullptr);
    if (!folder->isFolder()) {
        EXPECT_EQ(folder->child, nullptr) << "a file has no children";
        return;
    }
    const MemoNode* previous = nullptr;
    for (const MemoNode* c = folder->child.get(); c; c = c->next.get()) {
        SCOPED_TRACE(platform::toUtf8(c->path()));
        EXPECT_EQ(c->parent, folder);
        EXPECT_EQ(c->prev, previous);
        EXPECT_EQ(c->depth, folder->depth + 1);
        std::u16string expected = folder->path();
        // A root path that already ends in a backslash must not get a second one.
        if (expected.empty() || expected.back() != u'\\') expected += u'\\';
        EXPECT_EQ(c->path(), expected + std::u16string(c->name));
        if (sorted && previous) {
            EXPECT_FALSE(sortsBefore(c, previous)) << "out of order";
        }
        // Files are visited too, which is where the check for children of a file happens.
        expectConsistent(c, sorted);
        previous = c;
    }
}

void MemoStoreTest::SetUp() {
    device.makeHostFolder("My Documents");
}

// Can be called again in one test to scan anew. A failed assertion here returns only from this
// helper, and the test body goes on.
void MemoStoreTest::start(std::u16string_view folderPattern, std::u16string_view filePattern) {
    store.init(u"\\My Documents", folderPattern, filePattern, expander);
    ASSERT_NE(store.root, nullptr);
}

// Looks at direct children only and compares names exactly; gives null when none matches.
MemoNode* MemoStoreTest::childNamed(const MemoNode* folder, std::u16string_view name) const {
    for (MemoNode* c = folder->child.get(); c; c = c->next.get()) {
        if (c->name == name) return c;
    }
    return nullptr;
}

}  // namespace store_testing
