// UTF-16 helpers of the platform: the one place where text meets UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "platform/api/types.h"

namespace platform {

std::string toUtf8(std::u16string_view text);
std::u16string fromUtf8(std::string_view text);
size_t lengthOf(LPCWSTR text);  // 0 for nullptr
std::u16string_view viewOf(LPCWSTR text);
bool equalsIgnoreCase(std::u16string_view a, std::u16string_view b);  // ASCII letters only

// Copies text into a caller's buffer of capacity units (terminator included) and gives the
// number of units copied without the terminator.
int copyToBuffer(std::u16string_view text, LPWSTR buffer, int capacity);

}  // namespace platform
