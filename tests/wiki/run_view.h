// What a test compares of a run: its block fields, flags and the characters it displays.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/base/text.h"
#include "wiki/memo_document.h"

namespace wiki_testing {

// One run as the tests' tables write it. Brace lists fill the fields by position, both there and
// in viewOf, so their order must hold.
struct RunView {
    std::uint8_t kind = 0;
    std::uint8_t level = 0;
    std::uint8_t number = 0;
    std::uint8_t flags = 0;
    std::u16string text;
    bool operator==(const RunView&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const RunView& r) {
    // The casts print numbers, as a std::uint8_t would go out as a character.
    return out << "{kind " << int(r.kind) << ", level " << int(r.level) << ", number "
               << int(r.number) << ", flags 0x" << std::hex << int(r.flags) << std::dec << ", \""
               << platform::toUtf8(r.text) << "\"}";
}

inline std::u16string displayed(const MemoDocument& doc, const TextRun* r) {
    return std::u16string(shownText(doc.text, r));
}

// Follows the chain in order; the copied texts stay valid after the document is parsed again.
inline std::vector<RunView> viewOf(const MemoDocument& doc) {
    std::vector<RunView> out;
    for (const TextRun* r = doc.firstRun.get(); r; r = r->next.get())
        out.push_back(RunView{r->kind, r->level, r->number, r->flags, displayed(doc, r)});
    return out;
}

}  // namespace wiki_testing
