// Byte encodings that ICU converts: a conversion either gives every byte back exactly or is
// refused, and ICU's charset detector proposes the encodings to try for a file of unknown kind.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The text of bytes in the named encoding; none when a byte is illegal or unmapped there, or
// the text does not give the same bytes back.
std::optional<std::u16string> decodeExactly(const char* charset, std::string_view bytes);
// The bytes of text in the named encoding; none when a character has no form there.
std::optional<std::string> encodeStrictly(const char* charset, std::u16string_view text);
// The encodings ICU's detector names for bytes, the likeliest first.
std::vector<std::string> detectedCharsets(std::string_view bytes);

}  // namespace platform
