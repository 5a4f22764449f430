/*
 * Picks windows and fields out of dump text by searching for literal pieces of it, without
 * parsing, so the helpers depend on the exact spelling, spacing and order of the fields. A test
 * usually takes a line with windowLine or controlLine and hands it to rectOf, textOf or tapOn.
 */
#include "tests/support/dump_lines.h"

#include <regex>
#include <sstream>

namespace testing_support {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string windowLine(const std::string& dump, const std::string& cls, const std::string& text) {
    std::string found;
    for (const std::string& line : linesOf(dump)) {
        if (line.find("\"class\":\"" + cls + "\"") == std::string::npos) continue;
        if (!text.empty() && line.find("\"text\":\"" + text + "\"") == std::string::npos) continue;
        // The loop goes on after a match, so the last matching line wins.
        found = line;
    }
    return found;
}

std::string controlLine(const std::string& dump, int id, const std::string& cls) {
    std::string found;
    for (const std::string& line : linesOf(dump)) {
        // The id must follow the class directly, and the closing comma keeps id 10 from matching
        // 100.
        if (line.find("\"class\":\"" + cls + "\",\"id\":" + std::to_string(id) + ",") !=
            std::string::npos)
            found = line;
    }
    return found;
}

std::vector<int> rectOf(const std::string& line) {
    std::smatch m;
    std::regex rect(R"re("rect":\[(-?\d+),(-?\d+),(-?\d+),(-?\d+)\])re");
    if (!std::regex_search(line, m, rect)) return {};
    return {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
}

std::string tapOn(const std::string& line) {
    std::vector<int> r = rectOf(line);
    if (r.size() != 4) return "# no rectangle\n";
    // The middle in whole numbers: [10,20,30,41] gives "tap 20 30".
    return "tap " + std::to_string((r[0] + r[2]) / 2) + " " + std::to_string((r[1] + r[3]) / 2) +
           "\n";
}

std::string textOf(const std::string& line) {
    std::size_t at = line.find("\"text\":\"");
    if (at == std::string::npos) return "";
    std::string text;
    // The 8 skips the key "text":" itself; the value ends at the first quote that is not escaped.
    for (std::size_t i = at + 8; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
            char next = line[++i];
            // \r and \n become control characters; any other escaped character stands for itself.
            text += next == 'r' ? '\r' : next == 'n' ? '\n' : next;
            continue;
        }
        text += line[i];
    }
    return text;
}

std::string selectedItemOf(const std::string& line) {
    std::size_t selected = line.find("\"selected\":true");
    if (selected == std::string::npos) return "";
    // Searches backwards from the mark for the nearest item start, which relies on text being an
    // item's first field.
    std::size_t item = line.rfind("{\"text\":\"", selected);
    return item == std::string::npos ? "" : textOf(line.substr(item));
}

std::string focusedClass(const std::string& dump) {
    for (const std::string& line : linesOf(dump)) {
        if (line.find("\"focus\":true") == std::string::npos) continue;
        std::size_t at = line.find("\"class\":\"");
        if (at == std::string::npos) continue;
        return line.substr(at + 9, line.find('"', at + 9) - at - 9);
    }
    return "";
}

bool isVisible(const std::string& line) {
    return line.find("\"visible\":true") != std::string::npos;
}

std::vector<std::string> dumpsOf(const std::string& out) {
    std::vector<std::string> dumps;
    for (const std::string& line : linesOf(out)) {
        // A top bar line opens a new dump; lines before the first one are dropped.
        if (line.find("\"class\":\"TopBar\"") != std::string::npos) dumps.emplace_back();
        if (!dumps.empty()) dumps.back() += line + "\n";
    }
    return dumps;
}

}  // namespace testing_support
