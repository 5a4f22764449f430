// The test script language: one command a line, run by a person-like driver of the program.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

struct ScriptLine {
    int number = 0;
    std::string command;
    std::vector<std::string> args;  // split at blanks
    std::string
        rest;  // everything after the command and one blank, as written, without the line end
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// What a command needs from the driver besides the platform itself.
struct ScriptContext {
    std::ostream& out;
    std::optional<std::int64_t>& waitUntil;  // set by `wait`: the virtual time to reach
    std::u16string& composing;               // the preedit text that `commit` commits
};

struct ScriptCommand {
    const char* name;
    // Checks the arguments before anything runs; gives the error message or empty.
    std::string (*check)(const ScriptLine& line);
    // Runs the command; gives the error message or empty.
    std::string (*run)(const ScriptLine& line, ScriptContext& context);
};

const std::vector<ScriptCommand>& scriptCommands();
const ScriptCommand* findScriptCommand(std::string_view name);

std::variant<std::vector<ScriptLine>, ScriptError> parseScript(std::string_view text);

class ScriptRunner {
  public:
    ScriptRunner(std::vector<ScriptLine> lines, std::ostream& out);

    bool finished() const { return next_ >= lines_.size() && !waitUntil_; }
    const std::optional<ScriptError>& error() const { return error_; }

    // Called whenever the program is idle: moves a pending wait on, or runs the next command.
    // The virtual clock stops at every timer that falls due within a wait.
    void onIdle(std::optional<std::int64_t> nextTimerDue);

  private:
    std::vector<ScriptLine> lines_;
    size_t next_ = 0;
    std::ostream& out_;
    std::optional<std::int64_t> waitUntil_;
    std::u16string composing_;
    std::optional<ScriptError> error_;
};

// Helpers that command implementations share.
std::optional<int> parseInt(const std::string& text);
std::string expectInts(const ScriptLine& line, size_t count);

}  // namespace platform
