// Cutting text to a fixed-size field without leaving half of a surrogate pair behind.
#pragma once

#include <algorithm>
#include <string_view>

#include "platform/api/types.h"

namespace config {

// The longest start of text with at most `most` units that does not end inside a pair.
inline std::u16string_view cutText(std::u16string_view text, size_t most) {
    if (text.size() <= most) return text;
    size_t length = most;
    if (length > 0 && IS_SURROGATE_PAIR(text[length - 1], text[length])) --length;
    return text.substr(0, length);
}

// Copies text into a field of N units, cut so that the terminator fits.
template <size_t N>
void copyToField(WCHAR (&field)[N], std::u16string_view text) {
    std::u16string_view kept = cutText(text, N - 1);
    kept.copy(field, kept.size());
    field[kept.size()] = 0;
}

}  // namespace config
