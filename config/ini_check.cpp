/*
 * Applies the INI loader's line rules to raw bytes, and tests a value by a round trip through its
 * saved and loaded forms. The scan glues continued lines together and judges the result as one, so
 * a bad entry is reported under the number of its last physical line.
 */
#include "config/ini_check.h"

#include <string>

#include "config/ini_format.h"

namespace config {

namespace {
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view stripped(std::string_view line) {
    while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
    while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
    return line;
}

bool loads(std::string_view line) {
    line = stripped(line);
    if (line.empty() || line.front() == ';' || line.front() == '#') return true;
    if (line.front() == '[' && line.back() == ']') return true;
    size_t equals = line.find('=');
    // The name before the equals sign may not be empty: "= 5" is rejected, "a =" passes.
    return equals != std::string_view::npos && equals > 0;
}
}  // namespace

std::optional<int> firstRejectedLine(std::string_view bytes) {
    int number = 0;
    std::string joined;
    while (!bytes.empty()) {
        size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        ++number;
        if (line.size() > kMaxIniLineBytes) return number;
        std::string_view body = stripped(line);
        // A line that ends with a backslash goes on on the next one.
        if (!body.empty() && body.back() == '\\') {
            joined += body.substr(0, body.size() - 1);
            continue;
        }
        joined += line;
        if (!loads(joined)) return number;
        joined.clear();
    }
    return std::nullopt;
}

// The value ;"' holds both quote kinds, so it is saved as ';"' and loads as ;" which differs and
// gives false.
bool iniHoldsWhole(std::string_view key, std::string_view value) {
    return loadedFormOf(savedFormOf(value, valueOffsetOf(key))) == value;
}

}  // namespace config
