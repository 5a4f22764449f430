// UTF-16 helpers of the platform: the one place where text meets UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "platform/api/types.h"

namespace platform {

// The surrogate rule of platform/api/types.h, applied to a text.
constexpr bool isSurrogate(char32_t u) {
    return IS_HIGH_SURROGATE(u) || IS_LOW_SURROGATE(u);
}
constexpr bool startsSurrogatePair(std::u16string_view text, size_t i) {
    return i + 1 < text.size() && IS_SURROGATE_PAIR(text[i], text[i + 1]);
}
// The character at i and the number of units it takes (2 for a pair, else 1).
constexpr char32_t codePointAt(std::u16string_view text, size_t i, size_t& units) {
    if (!startsSurrogatePair(text, i)) {
        units = 1;
        return text[i];
    }
    units = 2;
    return 0x10000 + ((char32_t(text[i]) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
}

std::string toUtf8(std::u16string_view text);
std::u16string fromUtf8(std::string_view text);
size_t lengthOf(LPCWSTR text);  // 0 for nullptr
std::u16string_view viewOf(LPCWSTR text);
bool equalsIgnoreCase(std::u16string_view a, std::u16string_view b);  // ASCII letters only

// Copies text into a caller's buffer of capacity units (terminator included) and gives the
// number of units copied without the terminator.
int copyToBuffer(std::u16string_view text, LPWSTR buffer, int capacity);

}  // namespace platform
