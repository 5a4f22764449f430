// The message queue of the one GUI thread.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/api/window.h"

namespace platform {

// What GetMessageW does when nothing is queued: a backend waits for (or, headless, makes) input.
class Backend {
  public:
    virtual ~Backend() = default;
    // Waits until input arrives or the clock reaches the deadline (none: no timer pending).
    virtual void waitForInput(std::optional<std::int64_t> deadlineMs) = 0;
    // The screen picture changed; a visible backend shows it.
    virtual void present() {}
};

void setBackend(Backend* backend);
Backend* backend();

// Takes the next message without waiting: posted, quit, input, paint, then timers.
bool takeMessage(MSG& msg);
// Dispatches everything available without waiting; false when the quit message came.
bool runUntilIdle();
bool quitPending();

void resetQueue();

}  // namespace platform
