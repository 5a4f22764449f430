/*
 * Turns UTF-16 into UTF-8 and back by calling the platform twice, first with no buffer to learn
 * the length and then to fill a string of exactly that size, with empty input returned early
 * because these calls treat a length of zero as a failure.
 */
#include "config/utf8.h"

#include "platform/api/system.h"

namespace config {

std::string utf8Of(std::u16string_view text) {
    if (text.empty()) return {};
    int n = static_cast<int>(text.size());
    std::string out(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), n, nullptr, 0,
                                                            nullptr, nullptr)),
                    '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), n, out.data(), static_cast<int>(out.size()),
                        nullptr, nullptr);
    return out;
}

std::u16string utf16Of(std::string_view bytes) {
    if (bytes.empty()) return {};
    int n = static_cast<int>(bytes.size());
    std::u16string out(
        static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, bytes.data(), n, nullptr, 0)), u'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), n, out.data(), static_cast<int>(out.size()));
    return out;
}

}  // namespace config
