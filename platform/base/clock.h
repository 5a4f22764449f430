// The one clock that GetTickCount, timers, the caret and the local time read: the host's
// monotonic clock, or a virtual clock that moves only when a script waits.
#pragma once

#include <cstdint>

namespace platform {

class Clock {
  public:
    static Clock& instance();

    void useVirtual(std::int64_t startLocalEpochSeconds);  // host-local seconds since 1970
    void useReal();
    bool isVirtual() const { return virtual_; }

    std::int64_t nowMs() const;       // milliseconds since the device started
    void advanceTo(std::int64_t ms);  // virtual clock only; never goes back
    // Local wall time in milliseconds since 1970 as the device sees it.
    std::int64_t localEpochMs() const;

  private:
    bool virtual_ = false;
    std::int64_t virtualNow_ = 0;
    std::int64_t virtualStartLocalMs_ = 0;
    std::int64_t realStart_ = 0;
};

inline Clock& deviceClock() {
    return Clock::instance();
}

}  // namespace platform
