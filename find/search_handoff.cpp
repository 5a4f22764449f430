/*
 * Holds one pending search text in a static slot: handing over replaces it, taking empties it.
 */
#include "find/search_handoff.h"

namespace {
std::optional<std::u16string>& handed() {
    static std::optional<std::u16string> text;
    return text;
}
}  // namespace

void handSearchToEditor(std::u16string_view text) {
    handed() = std::u16string(text);
}

std::optional<std::u16string> takeHandedSearch() {
    std::optional<std::u16string> text = std::move(handed());
    // A moved-from optional still holds a value, so without the reset a second take would give a
    // leftover text.
    handed().reset();
    return text;
}
