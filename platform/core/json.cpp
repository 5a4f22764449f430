/*
 * Builds JSON string literals: quotes, backslashes and control characters are escaped, the
 * remaining UTF-8 bytes pass through unchanged, and UTF-16 text is converted first so that both
 * forms share one set of escapes.
 */
#include "platform/core/json.h"

#include <cstdio>

#include "platform/base/text.h"

namespace platform {

std::string jsonQuote(std::string_view utf8) {
    std::string out = "\"";
    for (char c : utf8) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(c));
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

std::string jsonQuote(std::u16string_view text) {
    return jsonQuote(toUtf8(text));
}

}  // namespace platform
