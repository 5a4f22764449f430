/*
 * Decodes a file's bytes to UTF-16 text along with the encoding they were in, and encodes text
 * back into such an encoding. decodeInOrder holds the one order of guesses, shared by decodeFile,
 * encodingOfStart and encodeText. encodeText runs its own output through that order and gives
 * bytes only when the same text comes back, so a change to the order also changes which saves
 * succeed.
 */
#include "platform/system/text_encoding.h"

#include <unicode/ucnv.h>

#include <memory>
#include <optional>

#include "platform/base/text.h"
#include "platform/system/charsets.h"

namespace platform {

namespace {
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr const char* kCodePage949 = "windows-949-2000";

// A round trip: a lone FF is read as U+FFFD and comes back as EF BF BD, so the comparison fails.
// Empty input compares equal and counts as UTF-8.
bool isUtf8(std::string_view bytes) {
    return toUtf8(fromUtf8(bytes)) == bytes;
}

// The length rounds down, so five bytes give two units and the last byte is dropped; utf16File
// flags that. Little-endian 41 00 takes hi from index 1 and lo from index 0, giving U+0041.
// Without the unsigned casts, a byte from 0x80 up could extend its sign into the upper bits.
std::u16string fromUtf16(std::string_view bytes, bool bigEndian) {
    std::u16string text(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i) {
        auto hi = static_cast<unsigned char>(bytes[2 * i + (bigEndian ? 0 : 1)]);
        auto lo = static_cast<unsigned char>(bytes[2 * i + (bigEndian ? 1 : 0)]);
        text[i] = static_cast<char16_t>((hi << 8) | lo);
    }
    return text;
}

std::string toUtf16(std::u16string_view text, bool bigEndian) {
    std::string bytes(bigEndian ? kUtf16BeMark : kUtf16LeMark);
    for (char16_t c : text) {
        char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
        bytes += bigEndian ? hi : lo;
        bytes += bigEndian ? lo : hi;
    }
    return bytes;
}

// An odd byte at the end of a UTF-16 file has no character: the file is damaged there.
DecodedText utf16File(std::string_view bytes, bool bigEndian) {
    TextEncoding kind = bigEndian ? TextEncoding::Utf16BigEndian : TextEncoding::Utf16LittleEndian;
    std::string_view body = bytes.substr(2);
    return {fromUtf16(body, bigEndian), {kind, "", body.size() % 2 == 0}};
}

// A mark settles the encoding even when the rest is damaged: EF BB BF FF is still Utf8WithMark,
// only not exact, and no later guess is tried.
std::optional<DecodedText> markedFile(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Mark)) {
        std::string_view body = bytes.substr(kUtf8Mark.size());
        return DecodedText{fromUtf8(body), {TextEncoding::Utf8WithMark, "", isUtf8(body)}};
    }
    if (bytes.starts_with(kUtf16LeMark)) return utf16File(bytes, false);
    if (bytes.starts_with(kUtf16BeMark)) return utf16File(bytes, true);
    return std::nullopt;
}

std::optional<DecodedText> detectedFile(std::string_view bytes) {
    for (const std::string& name : detectedCharsets(bytes)) {
        // Without a mark, UTF-16 and UTF-32 guesses are not what this reader can tell again.
        if (name.starts_with("UTF-")) continue;
        // The detector's order decides between charsets that both fit. The name is kept because
        // bytesOf needs it to open the same charset for a save.
        if (auto text = decodeExactly(name.c_str(), bytes))
            return DecodedText{*text, {TextEncoding::Detected, name, true}};
    }
    return std::nullopt;
}

// UTF-8 is tried before code page 949 because some byte pairs are valid in both. The empty braces
// are a default FileEncoding, which is exact UTF-8; only the last line gives UTF-8 that is not
// exact.
DecodedText decodeInOrder(std::string_view bytes) {
    if (auto marked = markedFile(bytes)) return *marked;
    if (isUtf8(bytes)) return {fromUtf8(bytes), {}};
    if (auto text = decodeExactly(kCodePage949, bytes))
        return {*text, {TextEncoding::CodePage949, "", true}};
    if (auto detected = detectedFile(bytes)) return *detected;
    return {fromUtf8(bytes), {TextEncoding::Utf8, "", false}};
}

// A text that starts with U+FEFF gets a mark of its own, as the reader skips the first one.
std::string utf8Of(std::u16string_view text) {
    if (text.starts_with(u'\uFEFF')) return std::string(kUtf8Mark) + toUtf8(text);
    return toUtf8(text);
}

std::optional<std::string> bytesOf(std::u16string_view text, const FileEncoding& encoding) {
    switch (encoding.kind) {
        case TextEncoding::Utf8:
            return utf8Of(text);
        case TextEncoding::Utf8WithMark:
            // Not utf8Of, which would add a further mark to a text that starts with U+FEFF; the
            // reader skips just one, so the text would not come back the same.
            return std::string(kUtf8Mark) + toUtf8(text);
        case TextEncoding::Utf16LittleEndian:
            return toUtf16(text, false);
        case TextEncoding::Utf16BigEndian:
            return toUtf16(text, true);
        case TextEncoding::CodePage949:
            return encodeStrictly(kCodePage949, text);
        case TextEncoding::Detected:
            return encodeStrictly(encoding.charset.c_str(), text);
    }
    return std::nullopt;
}
}  // namespace

// Unlike decodeExactly, this does not ask for a round trip: ICU puts substitutes for malformed
// bytes, and the UTF-8 reading serves only when ICU reports a failure.
std::u16string fromCodePage949(std::string_view bytes) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, void (*)(UConverter*)> c(ucnv_open(kCodePage949, &status),
                                                         ucnv_close);
    if (U_FAILURE(status)) return fromUtf8(bytes);
    // A character of this code page takes one or two bytes and becomes one unit, so the byte count
    // is enough. The extra unit is for ICU's terminating zero, which n leaves out and the resize
    // drops.
    std::u16string text(bytes.size() + 1, u'\0');
    int32_t n = ucnv_toUChars(c.get(), text.data(), static_cast<int32_t>(text.size()), bytes.data(),
                              static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status)) return fromUtf8(bytes);
    text.resize(static_cast<size_t>(n));
    return text;
}

std::optional<std::string> toCodePage949(std::u16string_view text) {
    return encodeStrictly(kCodePage949, text);
}

DecodedText decodeFile(std::string_view bytes) {
    return decodeInOrder(bytes);
}

FileEncoding encodingOfStart(std::string_view start, bool whole) {
    if (whole) return decodeInOrder(start).encoding;
    // The cut may split a character of up to four bytes: the longest start that decodes
    // exactly tells the encoding.
    for (size_t back = 0; back < 4 && back < start.size(); ++back) {
        FileEncoding e = decodeInOrder(start.substr(0, start.size() - back)).encoding;
        if (e.exact) return e;
    }
    // Reached by an empty start, which is exact UTF-8, or when each shorter start failed too; the
    // result is then flagged not exact.
    return decodeInOrder(start).encoding;
}

std::optional<std::string> encodeText(std::u16string_view text, const FileEncoding& encoding) {
    std::optional<std::string> bytes = bytesOf(text, encoding);
    if (!bytes) return std::nullopt;
    // The next reading must find this text again (code page bytes that are valid UTF-8 would
    // read as other text); a text of plain ASCII may well read back as UTF-8.
    DecodedText back = decodeInOrder(*bytes);
    // C2 A1 is a code page 949 character but also UTF-8 for U+00A1, so the text differs and the
    // save gets none. The kind is not compared.
    if (back.text != text || !back.encoding.exact) return std::nullopt;
    return bytes;
}

// Both UTF-8 kinds share a name, so the name alone cannot tell whether a file has a mark.
std::string encodingName(const FileEncoding& encoding) {
    switch (encoding.kind) {
        case TextEncoding::Utf8:
        case TextEncoding::Utf8WithMark:
            return "UTF-8";
        case TextEncoding::Utf16LittleEndian:
            return "UTF-16LE";
        case TextEncoding::Utf16BigEndian:
            return "UTF-16BE";
        case TextEncoding::CodePage949:
            return "windows-949";
        case TextEncoding::Detected:
            return encoding.charset;
    }
    return "UTF-8";
}

}  // namespace platform
