// The search over every memo without windows: the tree's order, the sweeps with their wrap,
// memos that cannot be read, and the bytes judged in each encoding, Hangul and pairs included.
#include "browser/search_order.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "find/memo_match.h"
#include "find/text_search.h"
#include "platform/api/platform.h"

namespace {

// A tree from lines in tree order: two spaces a level, a name ending in '/' for a folder.
class Tree {
  public:
    // Builds the tree in one pass, with open holding the chain of folders still accepting
    // children. "    b1" has four leading spaces, so its depth is 4 / 2 + 1 = 3 and its name
    // starts at index 4. A line needs at least one non-space character and may sit at most one
    // level below the last open folder, or the parent lookup breaks.
    explicit Tree(const std::vector<std::u16string>& lines) {
        root = add(nullptr, u"ROOT", NodeKind::Folder);
        std::vector<MemoNode*> open{root};
        for (const std::u16string& line : lines) {
            size_t depth = line.find_first_not_of(u' ') / 2 + 1;
            std::u16string name = line.substr((depth - 1) * 2);
            bool folder = name.ends_with(u'/');
            if (folder) name.pop_back();
            // Closes the folders deeper than this line: after "    b2" the chain is ROOT, a, b,
            // and "  a2" with depth 2 cuts it back to ROOT, a.
            open.resize(depth);
            MemoNode* node = add(open.back(), name, folder ? NodeKind::Folder : NodeKind::Memo);
            if (folder) open.push_back(node);
        }
    }
    // Gives the first node added with that name, or null. The tests look memos up by name alone,
    // so names in one tree have to be distinct.
    MemoNode* named(std::u16string_view name) const {
        for (const auto& n : nodes_) {
            if (n->name == name) return n;
        }
        return nullptr;
    }
    MemoNode* root;

  private:
    // Appends a node as the last child of parent, so calls in tree order give siblings in tree
    // order. Ownership runs through the child and next links, while the returned pointer is a
    // plain view of the node.
    MemoNode* add(MemoNode* parent, std::u16string name, NodeKind kind) {
        auto made = std::make_unique<MemoNode>();
        MemoNode* n = made.get();
        // The raw pointer stays valid after the moves below, because moving a unique_ptr leaves
        // the node itself where it is.
        nodes_.push_back(n);
        n->name = name;
        n->kind = kind;
        n->parent = parent;
        // Without a parent the node becomes the root, the one node given a basePath. The literal
        // is a backslash and the letter r, not a carriage return.
        if (!parent) {
            n->basePath = std::make_unique<const std::u16string>(u"\\r");
            tree_ = std::move(made);
            return n;
        }
        std::unique_ptr<MemoNode>* link = &parent->child;
        MemoNode* before = nullptr;
        // Walks to the first empty link, which is the parent's child for a first child and the
        // last sibling's next otherwise; before stays null for a first child.
        while (*link) {
            before = link->get();
            link = &(*link)->next;
        }
        *link = std::move(made);
        n->prev = before;
        n->depth = static_cast<std::uint8_t>(parent->depth + 1);
        return n;
    }
    std::unique_ptr<MemoNode> tree_;  // the root, which owns the rest
    std::vector<MemoNode*> nodes_;
};

// The folders d and e hold no memo at all, so a sweep has to step over both between c and f.
const std::vector<std::u16string> kLines = {
    u"a/", u"  a1", u"  b/", u"    b1", u"    b2", u"  a2", u"c", u"d/", u"  e/", u"f",
};

// Joins the names with single spaces and no leading one, so an empty list gives an empty string
// and one comparison checks both membership and order.
std::u16string names(const std::vector<MemoNode*>& memos) {
    std::u16string out;
    for (const MemoNode* m : memos) out += (out.empty() ? u"" : u" ") + std::u16string(m->name);
    return out;
}

TEST(SearchOrder, MemosFollowTheTreeWithEveryFolderExpanded) {
    Tree tree(kLines);
    struct Case {
        const char16_t* from;  // none: from that direction's end
        bool forward;
        std::u16string memos;
    };
    // A null start and ROOT agree going forward but differ going back: null begins at the last
    // memo, while nothing stands before ROOT, so its backward list is empty.
    const Case cases[] = {
        {nullptr, true, u"a1 b1 b2 a2 c f"},
        {nullptr, false, u"f c a2 b2 b1 a1"},
        {u"ROOT", true, u"a1 b1 b2 a2 c f"},
        {u"ROOT", false, u""},
        {u"a1", true, u"b1 b2 a2 c f"},
        {u"b2", true, u"a2 c f"},
        {u"b2", false, u"b1 a1"},
        {u"b", true, u"b1 b2 a2 c f"},  // a folder: what it holds comes after it
        {u"b", false, u"a1"},           // and not before it
        {u"d", true, u"f"},
        {u"e", false, u"c a2 b2 b1 a1"},
        {u"f", true, u""},
        {u"a", false, u""},
    };
    // The case number comes from pointer arithmetic, so c must stay a reference into the array.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        MemoNode* from = c.from ? tree.named(c.from) : nullptr;
        EXPECT_EQ(names(memosFrom(tree.root, from, c.forward)), c.memos);
    }
}

// Walks forward from the root and checks at each step that one step back returns to the node it
// came from, folders included.
TEST(SearchOrder, NodeBeforeUndoesNodeAfter) {
    Tree tree(kLines);
    int count = 0;
    for (MemoNode* n = tree.root; nodeAfter(n); n = nodeAfter(n), ++count) {
        EXPECT_EQ(nodeBefore(nodeAfter(n)), n);
    }
    // Ten steps for the ten lines: the root is the starting point and is not counted, so a skipped
    // or repeated node shows here.
    EXPECT_EQ(count, static_cast<int>(kLines.size()));
    EXPECT_EQ(nodeBefore(tree.root), nullptr);
}

// Memo files by name: their bytes, or none for one that cannot be read.
using Files = std::map<std::u16string, std::optional<std::string>>;

// Converts in two calls, one to learn the length and one to fill the string. The byte count is
// passed explicitly, so no terminator ends up in the text.
std::u16string decoded(const std::string& bytes) {
    int n =
        MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::u16string text(static_cast<size_t>(n), u'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), n);
    return text;
}

// One "Next" or "Prev" as the browser runs it: the verdicts arrive in a shuffled order,
// candidates are confirmed in the memo's text, and the wrap question gets the answer given.
// Gives the memo found and how many questions were asked.
struct Step {
    // Stays null when nothing matches, when the question is answered with Cancel, or when the
    // sweep cannot wrap.
    MemoNode* found = nullptr;
    int questions = 0;
};

// Drives the sweep by its outcomes: Waiting is fed one more verdict, Found is checked against the
// decoded text, and anything else ends the pass and leads to the wrap question. The seed fixes the
// order of the verdicts, so a failing case can be repeated.
Step search(const Tree& tree, MemoNode* from, bool forward, std::u16string_view text,
            const Files& files, bool answer, unsigned seed) {
    EncodedSearch encoded = encodeSearch(text);
    SearchSweep sweep(tree.root, from, forward);
    Step step;
    std::mt19937 shuffle(seed);
    // One turn per pass. The order is rebuilt each time because it has to match the memo list the
    // sweep holds after a wrap.
    for (;;) {
        std::vector<size_t> order(sweep.memos().size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::shuffle(order.begin(), order.end(), shuffle);
        // Indexes the shuffled order, so a sweep that kept answering Waiting after a verdict for
        // each memo would read past its end.
        size_t given = 0;
        for (;;) {
            SearchSweep::Outcome outcome = sweep.advance();
            if (outcome == SearchSweep::Outcome::Waiting) {
                size_t i = order[given++];
                const std::optional<std::string>& bytes =
                    files.at(std::u16string(sweep.memos()[i]->name));
                // An unreadable memo gets a false verdict; the test of bytes comes first so that
                // an empty optional is not dereferenced.
                sweep.setResult(i, bytes && mayHold(*bytes, encoded));
                continue;
            }
            if (outcome == SearchSweep::Outcome::Found) {
                MemoNode* memo = sweep.candidate();
                // mayHold judges raw bytes and gives a possible match, so the decoded text
                // decides. A memo with a true verdict had bytes, which is why the optional is read
                // here without a test.
                if (findForward(decoded(*files.at(std::u16string(memo->name))), 0, encoded.text)) {
                    step.found = memo;
                    return step;
                }
                // Drops this candidate and goes on in the same pass, with the verdicts already
                // given still counting.
                sweep.rejectCandidate();
                continue;
            }
            break;
        }
        // A pass that ends after the wrap ends the search, which keeps the count at one question
        // when nothing matches.
        if (sweep.wrapped()) return step;
        // Counted before the answer is looked at, so Cancel also shows as one question.
        ++step.questions;
        if (!answer || !sweep.wrap()) return step;
    }
}

TEST(SearchOrder, NextPrevAndWrap) {
    Tree tree(kLines);
    // Only c holds the capitalised form and f matches inside a longer word. Going back from f for
    // "word" passes c for its case and a2 for having no bytes, and so reaches b2.
    const Files files = {
        {u"a1", "word"},        {u"b1", "nothing here"},
        {u"b2", "a word"},      {u"a2", std::nullopt},  // cannot be read, though it would match
        {u"c", "Word, not it"}, {u"f", "swordfish"},
    };
    struct Case {
        const char* name;
        const char16_t* from;
        bool forward;
        const char16_t* text;
        bool answer;
        const char16_t* found;  // none: nothing is selected
        int questions;
    };
    const Case cases[] = {
        {"next from the root", u"ROOT", true, u"word", true, u"a1", 0},
        {"next after a1", u"a1", true, u"word", true, u"b2", 0},
        {"next skips the unreadable and the other case", u"b2", true, u"word", true, u"f", 0},
        {"next wraps on OK", u"f", true, u"word", true, u"a1", 1},
        {"Cancel keeps the selection", u"f", true, u"word", false, nullptr, 1},
        {"prev", u"f", false, u"word", true, u"b2", 0},
        {"prev from a folder", u"d", false, u"word", true, u"b2", 0},
        {"prev wraps to the end on OK", u"a1", false, u"word", true, u"f", 1},
        {"prev from the root asks at once", u"ROOT", false, u"word", true, u"f", 1},
        {"nothing matches: one question from the root", u"ROOT", true, u"zebra", true, nullptr, 1},
        {"nothing matches: one question from a memo", u"b2", true, u"zebra", true, nullptr, 1},
        {"the only match is the selection: found again", u"c", true, u"Word", true, u"c", 1},
        {"the empty text is in every readable memo", u"b2", true, u"", true, u"c", 0},
    };
    for (const Case& c : cases) {
        // Three shuffles per case: the memo found must depend on tree order and not on which
        // verdict arrives first.
        for (unsigned seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(testing::Message() << c.name << " seed " << seed);
            Step step = search(tree, tree.named(c.from), c.forward, c.text, files, c.answer, seed);
            EXPECT_EQ(step.found, c.found ? tree.named(c.found) : nullptr);
            EXPECT_EQ(step.questions, c.questions);
        }
    }
}

TEST(SearchOrder, HangulAndAPairInTheSearchText) {
    Tree tree({u"x1", u"x2", u"x3", u"x4"});
    // U+1F600 and U+1F601 share their first three UTF-8 bytes and their high surrogate, so x1 and
    // x2 differ only in the last byte or the low half.
    const Files files = {
        {u"x1", "\xEA\xB0\x80\xEB\x82\x98 \xF0\x9F\x98\x80"},  // 가나 and U+1F600
        {u"x2", "\xEB\x82\x98\xEB\x8B\xA4\xF0\x9F\x98\x81"},   // 나다 and U+1F601
        {u"x3", "\xEB\x82\x98"},                               // 나 alone
        {u"x4", "\xF0\x9F\x98\x80\xEB\x8B\xA4"},               // U+1F600 then 다
    };
    struct Case {
        const char16_t* from;
        const char16_t* text;
        const char16_t* found;
    };
    // The search starts after the given memo, so 나 from x2 skips x2, which holds it, and finds x3.
    // 0xDE01 is the low half of U+1F601, which x2 holds and x1 does not.
    const Case cases[] = {
        {u"ROOT", u"나다", u"x2"},
        {u"x2", u"나", u"x3"},
        {u"ROOT", u"\U0001F600", u"x1"},
        {u"x1", u"\U0001F600", u"x4"},
        {u"ROOT", u"\U0001F601", u"x2"},
        {u"ROOT", u"\U0001F600다", u"x4"},
        // Half of a pair matches the half of one, as the editor's find compares code units.
        {u"ROOT", u"\xD83D", u"x1"},
        {u"x1", u"\xDE01", u"x2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        Step step = search(tree, tree.named(c.from), true, c.text, files, true, 7);
        EXPECT_EQ(step.found, c.found ? tree.named(c.found) : nullptr);
    }
}

}  // namespace
