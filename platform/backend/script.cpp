/*
 * Parses script text into checked lines and then runs them one at a time. parseScript looks up
 * each line's command and calls its check, so a bad line is refused before anything runs.
 * ScriptRunner then takes one step per idle call, either moving a pending wait on or running the
 * next command. The wait and the composed text live in the runner, and each command reaches them
 * through the references in its ScriptContext.
 */
#include "platform/backend/script.h"

#include <charconv>

#include "platform/base/clock.h"

namespace platform {

namespace {
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::vector<std::string> splitBlanks(std::string_view s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isBlank(s[i])) ++i;
        size_t start = i;
        while (i < s.size() && !isBlank(s[i])) ++i;
        if (i > start) out.emplace_back(s.substr(start, i - start));
    }
    return out;
}

// Only the line end goes: `type`, `clip` and `compose` keep their text as written, trailing
// blanks included. A '#' starts a comment only at the start of a line, so they may hold one.
std::optional<ScriptLine> lineOf(std::string_view raw, int number) {
    while (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    size_t start = 0;
    while (start < raw.size() && isBlank(raw[start])) ++start;
    std::string_view text = raw.substr(start);
    // The blank test comes first, so text[0] is read only when there is a character.
    if (text.find_first_not_of(" \t") == std::string_view::npos || text[0] == '#')
        return std::nullopt;
    ScriptLine line;
    line.number = number;
    size_t space = std::min(text.find_first_of(" \t"), text.size());
    line.command = std::string(text.substr(0, space));
    if (space < text.size()) {
        // Just one blank is taken off: "type" followed by two blanks and "a" leaves " a" in rest.
        line.rest = std::string(text.substr(space + 1));
        line.args = splitBlanks(line.rest);
    }
    return line;
}
}  // namespace

// The whole text must be one number that fits an int: "-5" passes, while "12x", "+5" and an empty
// text give none.
std::optional<int> parseInt(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string expectInts(const ScriptLine& line, size_t count) {
    if (line.args.size() != count) {
        return line.command + " needs " + std::to_string(count) + " number" +
               (count == 1 ? "" : "s");
    }
    for (const std::string& a : line.args) {
        if (!parseInt(a)) return line.command + ": not a number: " + a;
    }
    return "";
}

const ScriptCommand* findScriptCommand(std::string_view name) {
    for (const ScriptCommand& c : scriptCommands()) {
        if (name == c.name) return &c;
    }
    return nullptr;
}

std::variant<std::vector<ScriptLine>, ScriptError> parseScript(std::string_view text) {
    // Editors that write a byte-order mark put it before the first command.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<ScriptLine> lines;
    int number = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        // Blank and comment lines count too, so an error names the line's true place in the
        // script.
        ++number;
        if (auto line = lineOf(text.substr(start, end - start), number)) {
            const ScriptCommand* command = findScriptCommand(line->command);
            if (!command) return ScriptError{number, "unknown command: " + line->command};
            std::string problem = command->check(*line);
            if (!problem.empty()) return ScriptError{number, problem};
            lines.push_back(std::move(*line));
        }
        if (end == text.size()) break;
        start = end + 1;
    }
    return lines;
}

ScriptRunner::ScriptRunner(std::vector<ScriptLine> lines, std::ostream& out)
    : lines_(std::move(lines)), out_(out) {}

void ScriptRunner::onIdle(std::optional<std::int64_t> nextTimerDue) {
    if (waitUntil_) {
        // A timer due exactly at the end still belongs to the wait. For a wait until 500 with
        // timers at 200 and 500, the clock stops at 200, then at 500, and a later call ends the
        // wait once no timer is due by then.
        if (nextTimerDue && *nextTimerDue <= *waitUntil_) {
            deviceClock().advanceTo(*nextTimerDue);
            return;
        }
        deviceClock().advanceTo(*waitUntil_);
        waitUntil_.reset();
        return;
    }
    if (next_ >= lines_.size() || error_) return;
    // next_ moves on before the command runs, so an idle call made from within the command would
    // start at the following line.
    const ScriptLine& line = lines_[next_++];
    ScriptContext context{out_, waitUntil_, composing_};
    // The lookup is not tested for null: the lines must have come through parseScript, which
    // accepts known commands only.
    std::string problem = findScriptCommand(line.command)->run(line, context);
    if (!problem.empty()) error_ = ScriptError{line.number, problem};
}

}  // namespace platform
