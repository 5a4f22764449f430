// The line of a text that holds a match, as a list of results shows it: from the line's first
// visible character, cut around the match where the line is long.
#pragma once

#include <string>
#include <string_view>

#include "find/text_search.h"

struct LineExcerpt {
    std::u16string text;
    TextRange match;  // in text
    bool operator==(const LineExcerpt&) const = default;
};

// At most this many characters of a line are kept, the match near their start.
constexpr std::size_t kExcerptLength = 120;
// Characters kept before the match in a line cut to fit.
constexpr std::size_t kExcerptLead = 24;

LineExcerpt excerptAround(std::u16string_view text, TextRange match);
