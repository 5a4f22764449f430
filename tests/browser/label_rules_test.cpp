// The names that label edits select and give.
#include "browser/label_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Sets just the name and the kind and leaves the other fields at their defaults, so renamedName is
// judged on those two and the typed text, with no store or tree behind it.
MemoNode node(std::u16string name, NodeKind kind) {
    MemoNode n;
    n.name = std::move(name);
    n.kind = kind;
    return n;
}

struct RenameCase {
    const char* what;
    std::u16string old;
    NodeKind kind;
    std::u16string typed;
    // No value means the typed text is refused, which an empty result string could not tell apart
    // from a name.
    std::optional<std::u16string> name;
};

TEST(LabelRulesTest, ARenameKeepsTheExtensionOfItsKind) {
    // 252 characters plus ".txt" make 256, the longest name accepted. One more typed character
    // makes 257 and is refused, so the limit counts the finished name and not the typed part.
    const std::u16string longest(252, u'n');
    const RenameCase cases[] = {
        {"memo without extension", u"a.txt", NodeKind::Memo, u"report", u"report.txt"},
        {"memo, other case", u"a.txt", NodeKind::Memo, u"report.TXT", u"report.TXT"},
        {"memo, other extension", u"a.txt", NodeKind::Memo, u"notes.old", u"notes.old.txt"},
        {"memo, bq typed", u"a.txt", NodeKind::Memo, u"notes.bq", u"notes.bq.txt"},
        {"bq memo keeps bq", u"a.bq", NodeKind::Memo, u"notes.BQ", u"notes.BQ"},
        {"bq memo may become txt", u"a.bq", NodeKind::Memo, u"notes.txt", u"notes.txt"},
        {"bq memo without extension", u"a.bq", NodeKind::Memo, u"notes", u"notes.txt"},
        {"template", u"a.tpl", NodeKind::Template, u"form", u"form.tpl"},
        {"template kept", u"a.tpl", NodeKind::Template, u"form.TPL", u"form.TPL"},
        {"folder as typed", u"Plans", NodeKind::Folder, u"plan.txt", u"plan.txt"},
        {"folder without extension", u"Plans", NodeKind::Folder, u"plan", u"plan"},
        {"empty", u"a.txt", NodeKind::Memo, u"", std::nullopt},
        {"empty folder", u"Plans", NodeKind::Folder, u"", std::nullopt},
        {"256 characters fit", u"a.txt", NodeKind::Memo, longest, longest + u".txt"},
        {"257 do not", u"a.txt", NodeKind::Memo, longest + u"x", std::nullopt},
        {"folder of 257", u"Plans", NodeKind::Folder, std::u16string(257, u'f'), std::nullopt},
    };
    for (const RenameCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The old name matters for ".bq": "notes.bq" typed over "a.bq" stays, while over "a.txt"
        // it becomes "notes.bq.txt".
        EXPECT_EQ(label_rules::renamedName(node(c.old, c.kind), c.typed), c.name);
    }
}

TEST(LabelRulesTest, AnEditSelectsTheNamePartBeforeTheExtension) {
    // The length counts the characters before the dot, 12 for "new file (2)". Zero, as for ".txt",
    // is a real answer and differs from no value, which stands for a label without a known
    // extension.
    const std::pair<std::u16string_view, std::optional<int>> cases[] = {
        {u"new file (2).txt", 12},
        {u"plan.txt", 4},
        {u"Form.TPL", 4},
        {u"old.bq", 3},
        {u".txt", 0},
        {u"Plans", std::nullopt},
        {u"txt", std::nullopt},
        {u"notes.old", std::nullopt},
    };
    for (const auto& [label, length] : cases) {
        SCOPED_TRACE(std::string(label.begin(), label.end()));
        EXPECT_EQ(label_rules::namePartLength(label), length);
    }
}

TEST(LabelRulesTest, NotifiedTextEndsAtItsTerminatorOrItsRoom) {
    // No terminator follows the four characters, so the reader has to stop at the room given or it
    // would run past the array.
    const char16_t unterminated[4] = {u'a', u'b', u'c', u'd'};
    EXPECT_EQ(label_rules::notifiedText(unterminated, 4), u"abcd");
    EXPECT_EQ(label_rules::notifiedText(u"ab", 10), u"ab");
    // A room of 0 does not cut the text to nothing; the terminator ends it then.
    EXPECT_EQ(label_rules::notifiedText(u"abc", 0), u"abc");
    EXPECT_EQ(label_rules::notifiedText(nullptr, 5), u"");
}

}  // namespace
