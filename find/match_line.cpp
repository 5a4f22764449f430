/*
 * Cuts out the line that holds a match, trimmed at both ends where it is long, and restates the
 * match's position within that excerpt.
 */
#include "find/match_line.h"

#include <algorithm>

#include "platform/api/platform.h"

namespace {
bool isLineEnd(char16_t c) {
    return c == u'\r' || c == u'\n';
}

bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

// Moved back off the second half of a pair, so that a cut never splits one.
size_t wholeCharacterAt(std::u16string_view text, size_t at) {
    if (at > 0 && at < text.size() && IS_LOW_SURROGATE(text[at]) && IS_HIGH_SURROGATE(text[at - 1]))
        return at - 1;
    return at;
}
}  // namespace

LineExcerpt excerptAround(std::u16string_view text, TextRange match) {
    auto start = static_cast<size_t>(
        std::clamp<std::int32_t>(match.start, 0, static_cast<std::int32_t>(text.size())));
    // A reversed range becomes an empty match at start, so no later subtraction goes below zero.
    auto end = std::max(start, std::min(static_cast<size_t>(std::max(match.end, 0)), text.size()));
    size_t first = start;
    while (first > 0 && !isLineEnd(text[first - 1])) --first;
    size_t last = end;
    while (last < text.size() && !isLineEnd(text[last])) ++last;
    while (first < start && isBlank(text[first])) ++first;
    // With a match at 100 to 105 in a line of 200, first becomes 76, last 196, and the match in
    // the excerpt 24 to 29.
    if (start - first > kExcerptLead && last - first > kExcerptLength)
        first = wholeCharacterAt(text, start - kExcerptLead);
    // A match longer than the limit is kept whole.
    last = std::min(last, std::max(end, first + kExcerptLength));
    last = wholeCharacterAt(text, last);
    LineExcerpt e;
    e.text = std::u16string(text.substr(first, last - first));
    e.match = TextRange{static_cast<std::int32_t>(start - first),
                        static_cast<std::int32_t>(std::min(end, last) - first)};
    return e;
}
