// The byte encodings of the device's text files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class TextEncoding { Utf8, Utf8WithMark, Utf16LittleEndian, Utf16BigEndian, CodePage949 };

// A byte-order mark decides; else valid UTF-8 (an empty file included) is UTF-8; else the
// device's code page 949.
TextEncoding encodingOf(std::string_view bytes);
// The encoding of a file from its first bytes only; a character the cut splits does not count.
TextEncoding encodingOfStart(std::string_view start);
std::u16string decodeText(std::string_view bytes);

// The bytes of text in an encoding, with its byte-order mark where it has one. A text that
// code page 949 cannot hold, or whose code page bytes would read back as UTF-8, is written as
// UTF-8 rather than losing characters.
std::string encodeText(std::u16string_view text, TextEncoding encoding);

// Code page 949 alone: bytes as the reader decodes them, and a text's bytes with none for a
// character the code page has no form for.
std::u16string fromCodePage949(std::string_view bytes);
std::optional<std::string> toCodePage949(std::u16string_view text);

}  // namespace platform
