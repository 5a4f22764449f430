/*
 * Keeps one pending search in a static, which a later hand-over replaces.
 */
#include "find/search_handoff.h"

namespace {
std::optional<HandedSearch>& handed() {
    static std::optional<HandedSearch> search;
    return search;
}
}  // namespace

void handSearchToEditor(std::u16string_view text, std::optional<TextRange> match) {
    handed() = HandedSearch{std::u16string(text), match};
}

std::optional<HandedSearch> takeHandedSearch() {
    std::optional<HandedSearch> text = std::move(handed());
    // A moved-from optional still counts as filled; without this a second take would return it
    // again.
    handed().reset();
    return text;
}
