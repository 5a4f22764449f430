// The two searches of the find bar, over a UTF-16 text: code units compared exactly, so
// case counts and a surrogate pair matches only as the same pair.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

struct TextRange {
    std::int32_t start = 0;
    std::int32_t end = 0;  // one past the last character
    bool operator==(const TextRange&) const = default;
};

// At most this many characters of the search text are used.
constexpr std::size_t kSearchTextLimit = 255;

// The first occurrence that begins at or after from; an empty search text is found at from.
std::optional<TextRange> findForward(std::u16string_view text, std::int32_t from,
                                     std::u16string_view searched);
// The occurrence with the greatest start that lies wholly before before; none for an empty
// search text.
std::optional<TextRange> findBackward(std::u16string_view text, std::int32_t before,
                                      std::u16string_view searched);
