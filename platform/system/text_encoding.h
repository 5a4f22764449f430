// The byte encodings of the device's text files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class TextEncoding {
    Utf8,
    Utf8WithMark,
    Utf16LittleEndian,
    Utf16BigEndian,
    CodePage949,
    Detected,  // another encoding, named by ICU's charset detector
};

struct FileEncoding {
    TextEncoding kind = TextEncoding::Utf8;
    std::string charset;  // the ICU name of a Detected encoding
    // The decoded text gives the file's bytes back exactly; a file no encoding gives back (or
    // a UTF-16 file with an odd byte at its end) is not, and a save over it changes bytes.
    bool exact = true;
    bool operator==(const FileEncoding&) const = default;
};

struct DecodedText {
    std::u16string text;
    FileEncoding encoding;
};

// Reading order: a byte-order mark of UTF-8 (skipped) or UTF-16; valid UTF-8 (an empty file
// included); code page 949 when the bytes are valid there; else each encoding ICU's detector
// names, the first whose text gives the bytes back exactly. A file none of them gives back is
// read as UTF-8 with U+FFFD for what is not, and flagged as not exact.
DecodedText decodeFile(std::string_view bytes);
// The encoding of a file from its first bytes; whole tells whether they are all of it, else a
// character that the cut splits at the end does not count.
FileEncoding encodingOfStart(std::string_view start, bool whole);

// The bytes of text in an encoding, with its byte-order mark where it has one; none when the
// encoding cannot hold the text so that reading the bytes gives the same text back (a
// character it has no form for, or bytes that the reading order would take for another
// encoding).
std::optional<std::string> encodeText(std::u16string_view text, const FileEncoding& encoding);

// The name shown for an encoding: "UTF-8", "UTF-16LE", "windows-949", or ICU's name.
std::string encodingName(const FileEncoding& encoding);

// Code page 949 alone: bytes as the reader decodes them, and a text's bytes with none for a
// character the code page has no form for.
std::u16string fromCodePage949(std::string_view bytes);
std::optional<std::string> toCodePage949(std::u16string_view text);

}  // namespace platform
