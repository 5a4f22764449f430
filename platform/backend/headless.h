// The headless backend: nothing is shown, input comes from a script, time from the virtual
// clock.
#pragma once

#include <functional>
#include <memory>
#include <ostream>

#include "platform/backend/script.h"
#include "platform/core/message_queue.h"

namespace platform {

class HeadlessBackend : public Backend {
  public:
    // onEnd runs when the script has run out or failed (exit code 0 or 2).
    HeadlessBackend(std::unique_ptr<ScriptRunner> runner, std::function<void(int)> onEnd);
    void waitForInput(std::optional<std::int64_t> deadlineMs) override;

  private:
    std::unique_ptr<ScriptRunner> runner_;
    std::function<void(int)> onEnd_;
};

// Reports a script error as "script:LINE: message" on stderr.
void reportScriptError(const ScriptError& error);

}  // namespace platform
