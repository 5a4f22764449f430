// The search text that the browser hands to the editor when it opens a memo it found, so that
// the editor selects the first match and its find bar goes on with the same text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "find/text_search.h"

struct HandedSearch {
    std::u16string text;
    // Where the search found it, in the memo as the editor reads it; none to find it there.
    std::optional<TextRange> match;
};

void handSearchToEditor(std::u16string_view text, std::optional<TextRange> match = std::nullopt);
// What was handed over since the last take, once.
std::optional<HandedSearch> takeHandedSearch();
