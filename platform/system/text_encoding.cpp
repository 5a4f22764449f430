/*
 * Turns the bytes of a text file into UTF-16 and back. Decoding asks encodingOf, which looks for a
 * byte-order mark, then tries UTF-8, and leaves what remains to code page 949; encoding takes the
 * wanted form from the caller. The writing side leans on the same detection: codePageOrUtf8 runs
 * it over its own output to learn how those bytes would be read back. A code page conversion opens
 * its own ICU converter, so no state passes from one call to the next.
 */
#include "platform/system/text_encoding.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <memory>
#include <optional>

#include "platform/base/text.h"

namespace platform {

namespace {
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr const char* kCodePage949 = "windows-949-2000";

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter codePageConverter() {
    UErrorCode status = U_ZERO_ERROR;
    Converter c(ucnv_open(kCodePage949, &status));
    if (U_FAILURE(status)) return nullptr;
    return c;
}

// Bytes count as UTF-8 only when decoding and encoding them again gives the very same bytes.
bool isUtf8(std::string_view bytes) {
    return toUtf8(fromUtf8(bytes)) == bytes;
}

std::u16string fromUtf16(std::string_view bytes, bool bigEndian) {
    // An odd last byte is dropped: five bytes give two units.
    std::u16string text(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i) {
        // The casts keep a byte of 0x80 or more from being sign-extended into the other half.
        // Little-endian 00 AC has hi = AC and lo = 00, which gives U+AC00.
        auto hi = static_cast<unsigned char>(bytes[2 * i + (bigEndian ? 0 : 1)]);
        auto lo = static_cast<unsigned char>(bytes[2 * i + (bigEndian ? 1 : 0)]);
        text[i] = static_cast<char16_t>((hi << 8) | lo);
    }
    return text;
}

std::string toUtf16(std::u16string_view text, bool bigEndian) {
    // The mark comes first even for an empty text, which thus becomes two bytes.
    std::string bytes(bigEndian ? kUtf16BeMark : kUtf16LeMark);
    for (char16_t c : text) {
        char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
        bytes += bigEndian ? hi : lo;
        bytes += bigEndian ? lo : hi;
    }
    return bytes;
}

std::u16string fromCodePage(std::string_view bytes) {
    Converter c = codePageConverter();
    if (!c) return fromUtf8(bytes);
    // A code page character takes one or two bytes and gives one unit, so a unit per byte is
    // enough; the extra one holds the terminator ICU writes. The returned length leaves the
    // terminator out, and the resize cuts it off.
    std::u16string text(bytes.size() + 1, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = ucnv_toUChars(c.get(), text.data(), static_cast<int32_t>(text.size()), bytes.data(),
                              static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status)) return fromUtf8(bytes);
    text.resize(static_cast<size_t>(n));
    return text;
}

// None when a character has no form in the code page.
std::optional<std::string> toCodePage(std::u16string_view text) {
    Converter c = codePageConverter();
    if (!c) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    // By default ICU writes a substitute for a character it cannot convert. Stopping turns that
    // into an error, which becomes none below instead of a silent loss. A failure here stays in
    // status and makes the conversion fail too.
    ucnv_setFromUCallBack(c.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    // At most two bytes for each unit, and one for the terminator: three units get seven bytes.
    std::string bytes(text.size() * 2 + 1, '\0');
    int32_t n = ucnv_fromUChars(c.get(), bytes.data(), static_cast<int32_t>(bytes.size()),
                                text.data(), static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status)) return std::nullopt;
    bytes.resize(static_cast<size_t>(n));
    return bytes;
}
}  // namespace

std::u16string fromCodePage949(std::string_view bytes) {
    return fromCodePage(bytes);
}

// Unlike encodeText, this never falls back to UTF-8: none is left to the caller to handle.
std::optional<std::string> toCodePage949(std::u16string_view text) {
    return toCodePage(text);
}

// Code page 949 bytes that happen to be valid UTF-8 would read back as other text, so such a
// text, like one the code page cannot hold, is written as UTF-8.
// A text that starts with U+FEFF gets a mark of its own, as the reader skips the first one.
std::string utf8Of(std::u16string_view text) {
    if (text.starts_with(u'\uFEFF')) return std::string(kUtf8Mark) + toUtf8(text);
    return toUtf8(text);
}

std::string codePageOrUtf8(std::u16string_view text) {
    std::string utf8 = utf8Of(text);
    auto bytes = toCodePage(text);
    // Bytes equal to the UTF-8 form, as for plain ASCII, are right under either reading and need
    // no further test. Otherwise they must be detected as code page 949: the code page pair C2 A1,
    // a Hangul syllable, is also valid UTF-8 for U+00A1, so a text of that syllable alone is
    // written as UTF-8.
    if (!bytes || (*bytes != utf8 && encodingOf(*bytes) != TextEncoding::CodePage949)) return utf8;
    return *bytes;
}

TextEncoding encodingOf(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Mark)) return TextEncoding::Utf8WithMark;
    if (bytes.starts_with(kUtf16LeMark)) return TextEncoding::Utf16LittleEndian;
    if (bytes.starts_with(kUtf16BeMark)) return TextEncoding::Utf16BigEndian;
    // Code page 949 has no test of its own; it is whatever fails the others.
    return isUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::CodePage949;
}

TextEncoding encodingOfStart(std::string_view start) {
    size_t whole = start.size();
    // A split character of at most four bytes leaves at most three at the end, so the search for
    // its lead byte goes no further back. For an end of EA B0, B0 is passed over as a continuation
    // byte, and EA announces three bytes where two are present, so both are left out. With EA B0
    // 80 the character is complete and nothing is cut.
    for (size_t back = 1; back <= 3 && back <= start.size(); ++back) {
        auto c = static_cast<unsigned char>(start[start.size() - back]);
        if ((c & 0xC0) == 0x80) continue;
        size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (length > back) whole = start.size() - back;
        break;
    }
    return encodingOf(start.substr(0, whole));
}

std::u16string decodeText(std::string_view bytes) {
    switch (encodingOf(bytes)) {
        case TextEncoding::Utf8:
            return fromUtf8(bytes);
        case TextEncoding::Utf8WithMark:
            return fromUtf8(bytes.substr(kUtf8Mark.size()));
        case TextEncoding::Utf16LittleEndian:
            return fromUtf16(bytes.substr(2), false);
        case TextEncoding::Utf16BigEndian:
            return fromUtf16(bytes.substr(2), true);
        case TextEncoding::CodePage949:
            return fromCodePage(bytes);
    }
    return {};
}

std::string encodeText(std::u16string_view text, TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf8:
            return utf8Of(text);
        case TextEncoding::Utf8WithMark:
            return std::string(kUtf8Mark) + toUtf8(text);
        case TextEncoding::Utf16LittleEndian:
            return toUtf16(text, false);
        case TextEncoding::Utf16BigEndian:
            return toUtf16(text, true);
        case TextEncoding::CodePage949:
            // The result may be UTF-8, in which case the next reading of the file no longer
            // reports code page 949.
            return codePageOrUtf8(text);
    }
    return utf8Of(text);
}

}  // namespace platform
