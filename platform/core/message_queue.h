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
    // Another thread posted a message; called on that thread, so it must be thread-safe.
    virtual void wake() {}
};

void setBackend(Backend* backend);
Backend* backend();

// Takes the next message without waiting: posted, quit, input, paint, then timers.
bool takeMessage(MSG& msg);
// Dispatches everything available without waiting; false when the quit message came.
bool runUntilIdle();
bool quitPending();

// Blocks while other threads have work in flight and have posted nothing yet; gives whether
// there was such work (then the caller takes the queue again).
bool waitForOtherThreads();

void resetQueue();

}  // namespace platform
