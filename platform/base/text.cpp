/*
 * Converts between UTF-16 and UTF-8 and offers small helpers for null-terminated wide strings.
 * Malformed input never makes a conversion fail: each bad piece becomes U+FFFD and the walk goes
 * on. Decoding moves its index forward by at least one byte per step, so it ends on any input.
 */
#include "platform/base/text.h"

#include <algorithm>

namespace platform {

std::string toUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t units = 1;
    for (size_t i = 0; i < text.size(); i += units) {
        char32_t c = codePointAt(text, i, units);
        if (isSurrogate(c)) c = 0xFFFD;  // a lone surrogate has no UTF-8 form
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // U+D55C becomes ED 95 9C: the top 4 bits go into the lead byte, then 6 bits into each
            // following byte.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

namespace {
// Decodes one UTF-8 sequence at i; gives U+FFFD and skips one byte for an invalid one.
char32_t decodeOne(std::string_view s, size_t& i) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80           ? 0
                : (b >> 5) == 0x6  ? 1
                : (b >> 4) == 0xE  ? 2
                : (b >> 3) == 0x1E ? 3
                                   : -1;
    if (extra == 0) {
        ++i;
        return b;
    }
    // A stray continuation byte, or a sequence cut off by the end of the text.
    if (extra < 0 || i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the lead byte's payload: mask 0x1F for one extra byte, 0x0F for two, 0x07 for three.
    char32_t c = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char n = static_cast<unsigned char>(s[i + k]);
        if ((n & 0xC0) != 0x80) {
            // Skips only the lead byte, so the byte that broke the sequence is decoded afresh: C3
            // 41 gives U+FFFD and then 'A'.
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (n & 0x3F);
    }
    // The smallest code point each length may carry. C0 80 would decode to 0, below 0x80, and is
    // refused as overlong.
    static const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    if (c < minimum[extra] || c > 0x10FFFF || isSurrogate(c)) {
        ++i;
        return 0xFFFD;
    }
    i += extra + 1;
    return c;
}
}  // namespace

std::u16string fromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t c = decodeOne(text, i);
        if (c >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper and lower 10 bits give the pair D83D DE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

size_t lengthOf(LPCWSTR text) {
    if (!text) return 0;
    size_t n = 0;
    while (text[n]) ++n;
    return n;
}

std::u16string_view viewOf(LPCWSTR text) {
    return std::u16string_view(text ? text : u"", lengthOf(text));
}

bool equalsIgnoreCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    auto lower = [](char16_t c) { return (c >= 'A' && c <= 'Z') ? char16_t(c + 32) : c; };
    for (size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

int copyToBuffer(std::u16string_view text, LPWSTR buffer, int capacity) {
    if (!buffer || capacity <= 0) return 0;
    // One unit is kept for the terminator: "hello" into a capacity of 4 stores "hel" and returns
    // 3.
    int n = static_cast<int>(std::min<size_t>(text.size(), static_cast<size_t>(capacity - 1)));
    std::copy_n(text.data(), n, buffer);
    buffer[n] = 0;
    return n;
}

}  // namespace platform
