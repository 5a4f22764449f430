/*
 * Keeps the timers in one unsorted list and hands out their WM_TIMER messages on demand. SetTimer
 * adds or restarts an entry, nextTimerDue tells how long a wait may last, and takeDueTimer picks
 * the earliest due entry and schedules its next tick. An entry is identified by window and id
 * together; a null window marks a thread timer, whose id is assigned here.
 */
#include "platform/core/timers.h"

#include <algorithm>
#include <vector>

#include "platform/base/clock.h"
#include "platform/core/window_manager.h"

using namespace platform;

namespace {
struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT interval;
    std::int64_t due;
    TIMERPROC proc;
};

std::vector<Timer> timers;
UINT_PTR nextThreadTimerId = 1;

constexpr UINT kMinimumInterval = 10;

std::vector<Timer>::iterator findTimer(HWND hwnd, UINT_PTR id) {
    return std::find_if(timers.begin(), timers.end(),
                        [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
}
}  // namespace

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    if (hwnd && !windowOf(hwnd)) return 0;
    // A thread timer keeps its number when it is set again; any other number is given anew.
    if (!hwnd && (!id || findTimer(nullptr, id) == timers.end())) id = nextThreadTimerId++;
    // The lower bound also guarantees that a rescheduled timer lies in the future.
    UINT interval = std::max(elapse, kMinimumInterval);
    std::int64_t due = deviceClock().nowMs() + interval;
    auto it = findTimer(hwnd, id);
    if (it != timers.end()) {
        it->interval = interval;
        it->due = due;
        it->proc = proc;
    } else {
        timers.push_back(Timer{hwnd, id, interval, due, proc});
    }
    // 0 means failure, so a window timer with id 0 is answered with 1, though it is stored under
    // 0.
    return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    auto it = findTimer(hwnd, id);
    if (it == timers.end()) return FALSE;
    timers.erase(it);
    return TRUE;
}

DWORD GetTickCount() {
    // Cut to 32 bits, the count wraps after about 49.7 days; the timers use the full clock value
    // and do not.
    return static_cast<DWORD>(deviceClock().nowMs());
}

namespace platform {

void killTimersOf(HWND hwnd) {
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [&](const Timer& t) { return t.hwnd == hwnd; }),
                 timers.end());
}

std::optional<std::int64_t> nextTimerDue() {
    if (timers.empty()) return std::nullopt;
    auto it = std::min_element(timers.begin(), timers.end(),
                               [](const Timer& a, const Timer& b) { return a.due < b.due; });
    return it->due;
}

bool takeDueTimer(MSG& msg) {
    std::int64_t now = deviceClock().nowMs();
    auto it = std::min_element(timers.begin(), timers.end(),
                               [](const Timer& a, const Timer& b) { return a.due < b.due; });
    // Testing for the end first also covers an empty list.
    if (it == timers.end() || it->due > now) return false;
    // A late timer ticks once, as the platform's timers never pile up.
    it->due += it->interval;
    // With an interval of 10 and a tick due at 100, running at 103 schedules 110 and keeps the
    // rhythm; running at 135 schedules 145.
    if (it->due <= now) it->due = now + it->interval;
    msg = MSG{
        it->hwnd,   WM_TIMER, it->id, reinterpret_cast<LPARAM>(it->proc), static_cast<DWORD>(now),
        POINT{0, 0}};
    return true;
}

void resetTimers() {
    timers.clear();
    nextThreadTimerId = 1;
}

}  // namespace platform
