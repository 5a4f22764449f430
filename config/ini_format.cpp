#include "config/ini_format.h"

#include <algorithm>

namespace config {

namespace {
// The blanks that the loader strips from both ends of a line and of an unquoted value.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

bool needsQuotes(std::string_view v) {
    if (v.empty()) return false;
    if (v.find_first_of(";#") != std::string_view::npos) return true;
    if (isBlank(v.front()) || isBlank(v.back())) return true;
    // A trailing backslash joins the next line; a leading quote would be taken as quoting.
    return v.back() == '\\' || v.front() == '"' || v.front() == '\'';
}

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::string_view cutAtCharacter(std::string_view v, size_t maxBytes) {
    if (v.size() <= maxBytes) return v;
    size_t end = maxBytes;
    while (end > 0 && isContinuationByte(v[end])) --end;
    return v.substr(0, end);
}

// Quotes keep a value whole only if it lacks the quote character; one that holds both kinds is
// cut before the one that comes later, so that it is written exactly as it will load.
std::string_view quotable(std::string_view v) {
    size_t doubleQuote = v.find('"'), singleQuote = v.find('\'');
    if (doubleQuote == std::string_view::npos || singleQuote == std::string_view::npos) return v;
    return v.substr(0, std::max(doubleQuote, singleQuote));
}

std::string quoted(std::string_view v) {
    char quote = v.find('"') == std::string_view::npos ? '"' : '\'';
    std::string out;
    out.reserve(v.size() + 2);
    out += quote;
    out += v;
    out += quote;
    return out;
}
}  // namespace

size_t valueOffsetOf(std::string_view writtenKey) {
    return std::max(writtenKey.size(), kKeyColumn) + 3;
}

std::string savedFormOf(std::string_view value, size_t valueOffset, bool forceQuotes) {
    size_t lineEnd = value.find('\n');
    if (lineEnd != std::string_view::npos) {
        value = value.substr(0, lineEnd);
        if (!value.empty() && value.back() == '\r') value.remove_suffix(1);
    }
    size_t budget = valueOffset < kMaxIniLineBytes ? kMaxIniLineBytes - valueOffset : 0;
    auto needs = [forceQuotes](std::string_view v) {
        return needsQuotes(v) || (forceQuotes && !v.empty());
    };
    // A value that needs quotes holds only one kind of them, however it came to need them.
    auto quotableForm = [&needs](std::string_view v) { return needs(v) ? quotable(v) : v; };
    value = quotableForm(value);
    if (value.size() + (needs(value) ? 2 : 0) > budget)
        value = quotableForm(cutAtCharacter(value, budget < 2 ? 0 : budget - 2));
    return needs(value) ? quoted(value) : std::string(value);
}

std::string loadedFormOf(std::string_view saved) {
    bool quotedForm = saved.size() >= 2 && (saved.front() == '"' || saved.front() == '\'') &&
                      saved.back() == saved.front();
    return std::string(quotedForm ? saved.substr(1, saved.size() - 2) : saved);
}

}  // namespace config
