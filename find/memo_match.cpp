#include "find/memo_match.h"

#include <algorithm>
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

bool mayHold(std::string_view bytes, const EncodedSearch& search) {
    if (search.everyMemo) return true;
    if (bytes.starts_with(kUtf16LeMark)) return mayHoldUtf16(bytes.substr(2), search.utf16le);
    if (bytes.starts_with(kUtf16BeMark)) return mayHoldUtf16(bytes.substr(2), search.utf16be);
    if (std::memchr(bytes.data(), 0, bytes.size())) return true;
    if (bytes.starts_with(kUtf8Mark)) return contains(bytes, search.utf8);
    // Valid UTF-8 reads as UTF-8, anything else as code page 949: either form may be there.
    return contains(bytes, search.utf8) || contains(bytes, search.codePage);
}
