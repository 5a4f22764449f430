#include "platform/backend/headless.h"

#include <iostream>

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

void reportScriptError(const ScriptError& error) {
    std::cerr << "script:" << error.line << ": " << error.message << std::endl;
}

}  // namespace platform
