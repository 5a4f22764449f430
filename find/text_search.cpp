/*
 * Both searches cut the search text to its limit, clamp the position into the text and give the
 * match as a half-open range. A longer search text therefore matches on its first 255 units alone.
 */
#include "find/text_search.h"

namespace {
std::u16string_view usedPart(std::u16string_view searched) {
    return searched.substr(0, kSearchTextLimit);
}

std::int32_t clampedTo(std::int32_t position, std::size_t length) {
    if (position < 0) return 0;
    // Negative positions are gone by here; cast to size_t they would turn into huge ones.
    return static_cast<std::size_t>(position) > length ? static_cast<std::int32_t>(length)
                                                       : position;
}
}  // namespace

std::optional<TextRange> findForward(std::u16string_view text, std::int32_t from,
                                     std::u16string_view searched) {
    std::u16string_view used = usedPart(searched);
    std::int32_t start = clampedTo(from, text.size());
    std::size_t found = text.find(used, static_cast<std::size_t>(start));
    if (found == std::u16string_view::npos) return std::nullopt;
    auto p = static_cast<std::int32_t>(found);
    return TextRange{p, p + static_cast<std::int32_t>(used.size())};
}

std::optional<TextRange> findBackward(std::u16string_view text, std::int32_t before,
                                      std::u16string_view searched) {
    std::u16string_view used = usedPart(searched);
    if (used.empty()) return std::nullopt;
    std::int32_t limit = clampedTo(before, text.size());
    auto n = static_cast<std::int32_t>(used.size());
    if (limit < n) return std::nullopt;
    // Cutting the text at limit keeps the whole match before it: for "ab" in "abab" with before 3,
    // the match is at 0, since the one at 2 ends at 4.
    std::size_t found = text.substr(0, static_cast<std::size_t>(limit)).rfind(used);
    if (found == std::u16string_view::npos) return std::nullopt;
    auto p = static_cast<std::int32_t>(found);
    return TextRange{p, p + n};
}
