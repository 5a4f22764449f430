// A text of the string table with numbers put in: %1 for the first, %2 for the second.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

std::u16string decimal(std::size_t n);
std::u16string withNumbers(std::u16string_view pattern, std::initializer_list<std::size_t> numbers);
