// JSON text for the dump of the window tree.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string jsonQuote(std::u16string_view text);  // a JSON string literal, UTF-8
std::string jsonQuote(std::string_view utf8);

}  // namespace platform
