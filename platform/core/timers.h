// Window timers on the one clock.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/api/window.h"

namespace platform {

void killTimersOf(HWND hwnd);
std::optional<std::int64_t> nextTimerDue();
// Fills msg with the WM_TIMER of the earliest due timer and schedules its next tick.
bool takeDueTimer(MSG& msg);
void resetTimers();

}  // namespace platform
