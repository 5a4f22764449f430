/*
 * Keeps the message queue of the GUI thread and runs its loop. Posts made on that thread go
 * straight into posted, while those of other threads wait in a locked side queue until the GUI
 * thread moves them over. takeMessage picks the next message from posted and the other sources,
 * GetMessageW adds the wait through the backend, and DispatchMessageW calls the window procedure.
 * Work for after the frame comes once takeMessage finds nothing. The side queue, the work count
 * and changes of the backend are guarded by one lock; the rest has none and belongs to the GUI
 * thread.
 */
#include "platform/core/message_queue.h"

#include <atomic>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/base/clock.h"
#include "platform/core/end_signals.h"
#include "platform/core/held_messages.h"
#include "platform/core/input.h"
#include "platform/core/paint.h"
#include "platform/core/screen.h"
#include "platform/core/timers.h"
#include "platform/core/window_manager.h"

using namespace platform;

namespace {
std::deque<PostedMessage> posted;
HeldMessages held;
bool quit = false;
int quitCode = 0;
// Read by other threads that wake the wait.
std::atomic<Backend*> currentBackend = nullptr;
// Set by GetMessageW and by PeekMessageW with PM_REMOVE, and read by GetMessagePos and
// GetMessageTime. Messages that runUntilIdle dispatches do not change it.
MSG lastMessage{};
// Work posted to come after the frame: handed out once nothing else waits and the changed
// screen has been shown.
std::deque<MSG> afterFrame;

// What other threads post, and their work in flight, under one lock.
struct FromOtherThreads {
    std::mutex lock;
    // Signalled after a post from another thread and after work ends, the two events that can
    // finish waitForOtherThreads.
    std::condition_variable changed;
    std::deque<PostedMessage> posted;
    int workInFlight = 0;
    std::thread::id gui = std::this_thread::get_id();
};

// Made while the program starts, on the GUI thread; never destroyed, so a thread that ends
// after exit begins still finds it.
FromOtherThreads* const shared = new FromOtherThreads;

FromOtherThreads& others() {
    return *shared;
}

bool onGuiThread() {
    return std::this_thread::get_id() == others().gui;
}

// Appends behind what is already in posted and keeps the order of arrival, so these messages then
// pass the same window check as local ones.
void takeFromOtherThreads() {
    FromOtherThreads& o = others();
    std::lock_guard<std::mutex> hold(o.lock);
    while (!o.posted.empty()) {
        posted.push_back(o.posted.front());
        o.posted.pop_front();
    }
}

MSG makeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return MSG{hwnd,       message, wParam, lParam, static_cast<DWORD>(deviceClock().nowMs()),
               POINT{0, 0}};
}

bool takeQueued(MSG& msg) {
    takeFromOtherThreads();
    held.release(posted);
    while (!posted.empty()) {
        PostedMessage next = posted.front();
        posted.pop_front();
        // A message posted to a window that is gone since is dropped.
        if (next.msg.hwnd && !windowOf(next.msg.hwnd)) continue;
        // A message that must wait goes to held and not back into posted, so this loop ends. The
        // release at the top of the next call looks at it again.
        if (HeldMessages::mustWait(next)) {
            held.hold(next);
            continue;
        }
        msg = next.msg;
        return true;
    }
    return false;
}

// On the GUI thread a dead window is refused at once with FALSE. Another thread gets TRUE even if
// its message is dropped later.
BOOL post(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool deferred) {
    if (!onGuiThread()) {
        // The window is looked up when the GUI thread takes the message, not here.
        FromOtherThreads& o = others();
        {
            // Woken under the lock, so that the backend cannot go while it is woken.
            std::lock_guard<std::mutex> hold(o.lock);
            o.posted.push_back({MSG{hwnd, msg, wParam, lParam, 0, POINT{0, 0}}, deferred});
            if (Backend* b = currentBackend) b->wake();
        }
        o.changed.notify_all();
        return TRUE;
    }
    if (hwnd && !windowOf(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    posted.push_back({makeMessage(hwnd, msg, wParam, lParam), deferred});
    return TRUE;
}

// Shows a changed screen, then hands out the first work that waited for it.
bool takeAfterFrame(MSG& msg) {
    if (afterFrame.empty()) return false;
    Backend* b = currentBackend;
    // The frame is shown while the work is still queued, so the new picture reaches the backend
    // before that work is dispatched.
    if (b && screen().dirty()) b->present();
    while (!afterFrame.empty()) {
        MSG next = afterFrame.front();
        afterFrame.pop_front();
        if (next.hwnd && !windowOf(next.hwnd)) continue;
        msg = next;
        return true;
    }
    return false;
}

// A piece of raw input may yield no message. The loop then tries the next one, until takeRawInput
// reports through hadInput that none was left.
bool takeInput(MSG& msg) {
    bool hadInput = true;
    while (hadInput) {
        if (takeRawInput(msg, hadInput)) return true;
    }
    return false;
}
}  // namespace

namespace platform {

// Other threads call wake() under this same lock. Once this returns, none of them is still inside
// the former backend.
void setBackend(Backend* b) {
    std::lock_guard<std::mutex> hold(others().lock);
    currentBackend = b;
}
Backend* backend() {
    return currentBackend;
}

bool takeMessage(MSG& msg) {
    if (takeQueued(msg)) return true;
    // Reached when no posted message is ready. It stands before the quit test, so a quit requested
    // while the session ends is handed out in this same call.
    if (int signal = takeEndSignal()) endSessionBySignal(signal);
    // The flag stays set here; GetMessageW and PeekMessageW clear it when they pass WM_QUIT on.
    if (quit) {
        msg = makeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(quitCode), 0);
        return true;
    }
    if (takeInput(msg)) return true;
    if (takePaint(msg)) return true;
    return takeDueTimer(msg);
}

bool quitPending() {
    return quit;
}

// Also gives true when the work ended without posting. With one piece in flight that posts
// nothing, the count falls from 1 to 0 and the caller finds an empty queue; the next call gives
// false.
bool waitForOtherThreads() {
    FromOtherThreads& o = others();
    std::unique_lock<std::mutex> hold(o.lock);
    if (o.workInFlight == 0 && o.posted.empty()) return false;
    o.changed.wait(hold, [&o] { return o.workInFlight == 0 || !o.posted.empty(); });
    return true;
}

bool runUntilIdle() {
    MSG msg;
    while (takeMessage(msg) || takeAfterFrame(msg)) {
        // WM_QUIT is not dispatched and quit stays set, so quitPending still tells the caller and
        // a later GetMessageW still returns it.
        if (msg.message == WM_QUIT) return false;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return true;
}

// Clears the GUI thread's side. The count of work in flight must stay, because running work will
// still lower it in DeviceWorkEnded.
void resetQueue() {
    posted.clear();
    afterFrame.clear();
    held.clear();
    quit = false;
    quitCode = 0;
}

}  // namespace platform

// Calls the procedure directly on the calling thread, past the queue. A window that is gone or has
// no procedure gives 0.
LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = windowOf(hwnd);
    if (!w || !w->proc) return 0;
    return w->proc(hwnd, msg, wParam, lParam);
}

BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return post(hwnd, msg, wParam, lParam, false);
}

// Uses afterFrame and the window lookup without the lock, so unlike PostMessageW it must be called
// on the GUI thread.
BOOL PostAfterFrameMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (hwnd && !windowOf(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    afterFrame.push_back(makeMessage(hwnd, msg, wParam, lParam));
    return TRUE;
}

BOOL PostDeferredMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!hwnd) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return post(hwnd, msg, wParam, lParam, true);
}

// Call it before the work can be waited for, and pair it with one DeviceWorkEnded; otherwise
// waitForOtherThreads may return too early or block for good.
void DeviceWorkStarted() {
    FromOtherThreads& o = others();
    std::lock_guard<std::mutex> hold(o.lock);
    ++o.workInFlight;
}

// Work should post its result before this call, so that the result is already queued when the
// count reaches 0 and the wait ends.
void DeviceWorkEnded() {
    FromOtherThreads& o = others();
    {
        std::lock_guard<std::mutex> hold(o.lock);
        --o.workInFlight;
        if (Backend* b = currentBackend) b->wake();
    }
    o.changed.notify_all();
}

void PostQuitMessage(int exitCode) {
    quit = true;
    quitCode = exitCode;
}

BOOL GetMessageW(LPMSG msg, HWND, UINT, UINT) {
    for (;;) {
        if (takeMessage(*msg)) {
            lastMessage = *msg;
            if (msg->message == WM_QUIT) {
                quit = false;
                return FALSE;
            }
            return TRUE;
        }
        // Tried afresh for each message, so anything posted by one piece of after-frame work goes
        // ahead of the next piece.
        if (takeAfterFrame(*msg)) {
            lastMessage = *msg;
            return TRUE;
        }
        Backend* b = currentBackend;
        if (b && screen().dirty()) b->present();
        if (!b) {
            // Nothing can ever arrive: behave as if the program had been told to end.
            *msg = makeMessage(nullptr, WM_QUIT, 0, 0);
            return FALSE;
        }
        // The wait may end without a message for this queue; the loop then looks at all sources
        // again and waits once more.
        b->waitForInput(nextTimerDue());
    }
}

BOOL PeekMessageW(LPMSG msg, HWND, UINT, UINT, UINT removeMsg) {
    if (!(removeMsg & PM_REMOVE)) {
        if (!posted.empty()) {
            *msg = posted.front().msg;
            return TRUE;
        }
        return (quit || hasRawInput()) ? TRUE : FALSE;
    }
    if (!takeMessage(*msg)) return FALSE;
    // Here WM_QUIT comes with TRUE, so the caller must look at the message itself. Clearing the
    // flag delivers it once.
    if (msg->message == WM_QUIT) quit = false;
    lastMessage = *msg;
    return TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || msg->message != WM_KEYDOWN) return FALSE;
    // The typed character travels in bits 32 to 47 of lParam, which therefore has to be 64 bits
    // wide. Zero means that the key types nothing.
    auto ch = static_cast<char16_t>((static_cast<std::uint64_t>(msg->lParam) >> 32) & 0xFFFF);
    if (!ch) return FALSE;
    if (GetKeyState(VK_CONTROL) & 0x8000) {
        // Ctrl with a letter types the control character, as Ctrl+C types 3.
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char16_t>(ch - 'a' + 1);
        else if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char16_t>(ch - 'A' + 1);
        else
            return FALSE;
    }
    // Put at the front so that the character comes before messages posted earlier, close behind
    // its key press.
    posted.push_front({MSG{msg->hwnd, WM_CHAR, ch, 1, msg->time, msg->pt}, false});
    return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg) {
    if (!msg) return 0;
    // A timer with a callback carries its address in lParam and bypasses the window procedure, so
    // it also works without a window.
    if (msg->message == WM_TIMER && msg->lParam) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    if (!msg->hwnd) return 0;
    // An unchanged count after WM_PAINT means BeginPaint did not run and the update region is
    // still pending. If the procedure destroyed its window, paintsOf gives 0 and
    // validateAfterPaint does nothing.
    unsigned paintsBefore = paintsOf(msg->hwnd);
    LRESULT r = SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    if (msg->message == WM_PAINT && paintsOf(msg->hwnd) == paintsBefore)
        validateAfterPaint(msg->hwnd);
    return r;
}

DWORD GetMessagePos() {
    // x goes in the low 16 bits and y in the high ones: x 10 and y 2 give 0x0002000A.
    return MAKELONG(static_cast<WORD>(lastMessage.pt.x), static_cast<WORD>(lastMessage.pt.y));
}

LONG GetMessageTime() {
    return static_cast<LONG>(lastMessage.time);
}

void Sleep(DWORD ms) {
    // A virtual clock jumps ahead and the call returns without any real delay.
    if (deviceClock().isVirtual()) {
        deviceClock().advanceTo(deviceClock().nowMs() + ms);
        return;
    }
    // 1500 ms become 1 s and 500000000 ns, as nanosleep wants less than a full second in the
    // second field.
    struct timespec ts {
        static_cast<time_t>(ms / 1000), static_cast<long>((ms % 1000) * 1000000)
    };
    nanosleep(&ts, nullptr);
}
