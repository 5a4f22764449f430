// Fuzzes the pattern expander: any pattern, folder name, capacity and time. The output must
// stay inside its capacity, be terminated, and every call must read the clock once.
#include "store/pattern_expander.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::u16string unitsOf(const std::uint8_t* data, size_t size) {
    std::u16string text;
    for (size_t i = 0; i + 1 < size; i += 2) {
        text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    }
    // An early NUL ends the pattern as the caller's string would.
    return text.substr(0, text.find(u'\0'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size < 8) return 0;
    SYSTEMTIME t{};
    t.wYear = static_cast<WORD>(data[0] | (data[1] << 8));
    t.wMonth = data[2];
    t.wDayOfWeek = data[3];
    t.wDay = data[4];
    t.wHour = data[5];
    int capacity = data[6];
    size_t folderLength = std::min<size_t>(data[7], size - 8);
    std::u16string folder = unitsOf(data + 8, folderLength);
    std::u16string pattern = unitsOf(data + 8 + folderLength, size - 8 - folderLength);

    int readings = 0;
    PatternExpander expander([&](SYSTEMTIME* out) {
        *out = t;
        ++readings;
    });
    const WCHAR guard = 0xBEEF;
    std::vector<WCHAR> output(static_cast<size_t>(capacity) + 4, guard);
    if (data[7] & 1) {
        expander.expandWithFolder(pattern.c_str(), folder.c_str(), output.data(), capacity);
    } else {
        expander.expand(pattern.c_str(), output.data(), capacity);
    }
    if (readings != 1) std::abort();
    for (size_t i = static_cast<size_t>(capacity); i < output.size(); ++i) {
        if (output[i] != guard) std::abort();  // wrote past the capacity
    }
    if (capacity == 0) return 0;
    size_t length = 0;
    while (length < static_cast<size_t>(capacity) && output[length] != 0) ++length;
    if (length >= static_cast<size_t>(capacity)) std::abort();  // not terminated
    return 0;
}
