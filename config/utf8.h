// Conversions between the program's UTF-16 text and the UTF-8 bytes of the INI file.
#pragma once

#include <string>
#include <string_view>

namespace config {

// Unpaired surrogates become U+FFFD.
std::string utf8Of(std::u16string_view text);
// Invalid or truncated sequences become U+FFFD, one for each byte that starts no character.
std::u16string utf16Of(std::string_view bytes);

}  // namespace config
