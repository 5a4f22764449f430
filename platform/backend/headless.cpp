#include "platform/backend/headless.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace platform {

HeadlessBackend::HeadlessBackend(std::unique_ptr<ScriptRunner> runner,
                                 std::function<void(int)> onEnd)
    : runner_(std::move(runner)), onEnd_(std::move(onEnd)) {}

void HeadlessBackend::waitForInput(std::optional<std::int64_t> deadlineMs) {
    if (runner_ && runner_->error()) {
        reportScriptError(*runner_->error());
        onEnd_(2);
        return;
    }
    // What other threads still do belongs to the command that started it.
    if (waitForOtherThreads()) return;
    if (!runner_ || runner_->finished()) {
        onEnd_(0);
        return;
    }
    runner_->onIdle(deadlineMs);
}

namespace {
// The message quotes the script's bytes; control characters there are shown escaped, so they
// cannot change what the terminal shows.
std::string shown(const std::string& message) {
    std::string out;
    for (unsigned char c : message) {
        if (c >= 0x20 && c != 0x7F) {
            out += static_cast<char>(c);
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
        out += escaped;
    }
    return out;
}
}  // namespace

void reportScriptError(const ScriptError& error) {
    std::cerr << "script:" << error.line << ": " << shown(error.message) << std::endl;
}

}  // namespace platform
