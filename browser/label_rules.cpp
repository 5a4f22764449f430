/*
 * Applies the rules of label editing to plain strings: one function bounds the notified text, one
 * measures what comes before an extension, and one builds the new name or refuses it.
 */
#include "browser/label_rules.h"

#include "store/memo_names.h"

namespace label_rules {

namespace {
using memo_names::endsWith;

// The extensions a memo may be renamed to without one being added; the first is the one added.
std::u16string_view extensionOf(const MemoNode& node, std::u16string_view typed) {
    if (node.kind == NodeKind::Template) return endsWith(typed, u".tpl") ? u"" : u".tpl";
    // A .bq ending counts only where the memo already has one: "a.bq" typed over "b.txt" gives
    // "a.bq.txt".
    bool keptAsTyped =
        endsWith(typed, u".txt") || (endsWith(node.name, u".bq") && endsWith(typed, u".bq"));
    return keptAsTyped ? u"" : u".txt";
}
}  // namespace

std::u16string_view notifiedText(const char16_t* text, int capacity) {
    if (!text) return {};
    if (capacity <= 0) return text;
    // The bound is tested before the character, so text that fills the room without a terminator
    // is not read past it.
    size_t length = 0;
    while (length < static_cast<size_t>(capacity) && text[length]) ++length;
    return {text, length};
}

std::optional<int> namePartLength(std::u16string_view label) {
    for (std::u16string_view extension : {u".txt", u".tpl", u".bq"}) {
        if (endsWith(label, extension)) {
            return static_cast<int>(label.size() - std::u16string_view(extension).size());
        }
    }
    return std::nullopt;
}

std::optional<std::u16string> renamedName(const MemoNode& node, std::u16string_view typed) {
    if (typed.empty()) return std::nullopt;
    std::u16string name(typed);
    if (!node.isFolder()) name += extensionOf(node, typed);
    // Measured with the extension added, so a text that fits alone can still be refused.
    if (name.size() > static_cast<size_t>(kPathCapacity - 1)) return std::nullopt;
    return name;
}

}  // namespace label_rules
