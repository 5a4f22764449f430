#include "find/memo_match.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "find/text_search.h"
#include "platform/api/platform.h"

namespace {
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

bool hasLoneSurrogate(std::u16string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (IS_HIGH_SURROGATE(text[i]) && i + 1 < text.size() && IS_LOW_SURROGATE(text[i + 1])) {
            ++i;
            continue;
        }
        if (IS_HIGH_SURROGATE(text[i]) || IS_LOW_SURROGATE(text[i])) return true;
    }
    return false;
}

// The reader turns a bare LF into CR LF and a NUL into U+FFFD, which also stands for bytes it
// could not decode; a lone surrogate matches half of a pair. A text with any of them is found
// only by reading.
bool bytesCannotDecide(std::u16string_view text) {
    return text.empty() || hasLoneSurrogate(text) ||
           text.find_first_of(u"\r\n\0\uFFFD", 0, 4) != std::u16string_view::npos;
}

std::optional<std::string> converted(UINT codePage, std::u16string_view text) {
    auto length = static_cast<int>(text.size());
    BOOL usedDefault = FALSE;
    BOOL* flag = codePage == CP_UTF8 ? nullptr : &usedDefault;
    int needed = WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, flag);
    if (needed <= 0 || usedDefault) return std::nullopt;
    std::string bytes(static_cast<size_t>(needed), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), length, bytes.data(), needed, nullptr, nullptr);
    return bytes;
}

std::string utf16Bytes(std::u16string_view text, bool bigEndian) {
    std::string bytes;
    for (char16_t c : text) {
        char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
        bytes += bigEndian ? hi : lo;
        bytes += bigEndian ? lo : hi;
    }
    return bytes;
}

bool contains(std::string_view bytes, const std::optional<std::string>& form) {
    return form && bytes.find(*form) != std::string_view::npos;
}

// The text starts at an even offset of the units after the mark.
bool containsUnits(std::string_view units, std::string_view form) {
    for (size_t at = units.find(form); at != std::string_view::npos;
         at = units.find(form, at + 1)) {
        if (at % 2 == 0) return true;
    }
    return false;
}

bool hasNulUnit(std::string_view units) {
    for (size_t i = 0; i + 1 < units.size(); i += 2) {
        if (units[i] == 0 && units[i + 1] == 0) return true;
    }
    return false;
}

bool mayHoldUtf16(std::string_view units, std::string_view form) {
    return hasNulUnit(units) || containsUnits(units, form);
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool sameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    for (size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

// Horspool's search, each ASCII letter standing for both its cases.
bool containsIgnoringAsciiCase(std::string_view bytes, std::string_view form) {
    size_t n = form.size();
    if (n == 0) return true;
    std::array<size_t, 256> skip;
    skip.fill(n);
    for (size_t i = 0; i + 1 < n; ++i) {
        char lower = asciiLower(form[i]);
        char upper = lower >= 'a' && lower <= 'z' ? static_cast<char>(lower - 32) : lower;
        skip[static_cast<unsigned char>(lower)] = n - 1 - i;
        skip[static_cast<unsigned char>(upper)] = n - 1 - i;
    }
    for (size_t at = 0; at + n <= bytes.size();
         at += skip[static_cast<unsigned char>(bytes[at + n - 1])]) {
        if (sameIgnoringAsciiCase(bytes.substr(at, n), form)) return true;
    }
    return false;
}

bool containsForm(std::string_view bytes, const EncodedSearch& search, std::string_view form) {
    if (search.asciiCaseIgnored) return containsIgnoringAsciiCase(bytes, form);
    return bytes.find(form) != std::string_view::npos;
}

bool containsAnyForm(std::string_view bytes, const EncodedSearch& search) {
    for (const std::string& form : search.utf8Forms)
        if (containsForm(bytes, search, form)) return true;
    return search.codePage && containsForm(bytes, search, *search.codePage);
}

std::u16string normalized(NORM_FORM form, std::u16string_view text) {
    std::u16string out(text.size() * 4 + 8, u'\0');
    int n = NormalizeString(form, text.data(), static_cast<int>(text.size()), out.data(),
                            static_cast<int>(out.size()));
    if (n <= 0) return std::u16string(text);
    out.resize(static_cast<size_t>(n));
    return out;
}

// A letter beyond ASCII with another case: its other forms have other bytes.
bool hasCasedBeyondAscii(std::u16string_view text) {
    std::u16string lower(text), upper(text);
    CharLowerBuffW(lower.data(), static_cast<DWORD>(lower.size()));
    CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] >= 0x80 && (lower[i] != text[i] || upper[i] != text[i])) return true;
    }
    return false;
}

// Well-formed UTF-8 as far as the lead and trail bytes go: the reader takes such bytes as
// UTF-8, and anything else in an encoding of its own, whose bytes the forms cannot show.
bool looksUtf8(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();) {
        auto c = static_cast<unsigned char>(bytes[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > bytes.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

bool isAscii(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
}

// Initial consonants alone match syllables that the bytes do not show.
bool isInitialsOnly(std::u16string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](char16_t c) { return c >= 0x3131 && c <= 0x314E; });
}
}  // namespace

EncodedSearch encodeSearch(std::u16string_view searched) {
    EncodedSearch s;
    s.text = std::u16string(searched.substr(0, kSearchTextLimit));
    s.everyMemo = bytesCannotDecide(s.text);
    s.utf16le = utf16Bytes(s.text, false);
    s.utf16be = utf16Bytes(s.text, true);
    if (s.everyMemo) return s;
    s.utf8 = converted(CP_UTF8, s.text);
    s.codePage = converted(CP_KOREAN, s.text);
    return s;
}

EncodedSearch encodeWriterSearch(std::u16string_view searched, bool caseSensitive) {
    EncodedSearch s = encodeSearch(searched);
    s.asciiCaseIgnored = !caseSensitive;
    if (!caseSensitive && hasCasedBeyondAscii(s.text)) s.everyMemo = true;
    if (isInitialsOnly(s.text)) s.everyMemo = true;
    if (s.everyMemo) return s;
    std::u16string composed = normalized(NormalizationC, s.text);
    for (NORM_FORM form : {NormalizationC, NormalizationD}) {
        std::optional<std::string> bytes = converted(CP_UTF8, normalized(form, s.text));
        if (bytes) s.utf8Forms.push_back(*bytes);
    }
    s.codePage = converted(CP_KOREAN, composed);
    return s;
}

bool mayHold(std::string_view bytes, const EncodedSearch& search) {
    if (search.everyMemo) return true;
    // Memos in UTF-16 are few: they are read and matched.
    bool writer = !search.utf8Forms.empty();
    if (writer && (bytes.starts_with(kUtf16LeMark) || bytes.starts_with(kUtf16BeMark))) return true;
    if (writer && std::memchr(bytes.data(), 0, bytes.size())) return true;
    if (writer && containsAnyForm(bytes, search)) return true;
    // ASCII has the same bytes in every encoding the reader takes but UTF-16.
    if (writer) return !isAscii(search.text) && !looksUtf8(bytes);
    if (bytes.starts_with(kUtf16LeMark)) return mayHoldUtf16(bytes.substr(2), search.utf16le);
    if (bytes.starts_with(kUtf16BeMark)) return mayHoldUtf16(bytes.substr(2), search.utf16be);
    if (std::memchr(bytes.data(), 0, bytes.size())) return true;
    if (bytes.starts_with(kUtf8Mark)) return contains(bytes, search.utf8);
    // Valid UTF-8 reads as UTF-8, anything else as code page 949: either form may be there.
    return contains(bytes, search.utf8) || contains(bytes, search.codePage);
}
