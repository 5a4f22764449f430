/*
 * Tracks which window is in the foreground, which has the focus and which holds the capture, and
 * tells windows by message when these change. Activation raises a window together with those it
 * owns, then moves the foreground, then notifies; a focus change goes through activation first.
 * Message handlers run inside these calls and may destroy windows or move the focus, so handles
 * are looked up again with windowOf, and the getters answer nullptr for a window that is gone.
 */
#include "platform/core/activation.h"

#include <algorithm>

#include "platform/core/input.h"
#include "platform/core/instances.h"
#include "platform/core/screen.h"
#include "platform/core/timers.h"
#include "platform/core/window_manager.h"

using namespace platform;

namespace {
HWND foreground = nullptr;
HWND focus = nullptr;
HWND capture = nullptr;
ForegroundListener foregroundListener = nullptr;

bool canBeForeground(const Window& w) {
    return isTopLevel(w) && (w.style & WS_VISIBLE) && !(w.exStyle & WS_EX_NOACTIVATE);
}

// Moves a window to the front of its band, topmost windows standing before the others. With T
// topmost, raising B in [T, A, B] gives [T, B, A]; if B owns D, D is raised next and lands before
// B.
void bringToTopOfGroup(HWND topLevel) {
    Window* w = windowOf(topLevel);
    if (!w) return;
    auto& tops = wm().topLevels();
    tops.erase(std::remove(tops.begin(), tops.end(), topLevel), tops.end());
    auto firstPlain = std::find_if(tops.begin(), tops.end(), [](HWND h) {
        const Window* s = windowOf(h);
        return s && !(s->exStyle & WS_EX_TOPMOST);
    });
    tops.insert((w->exStyle & WS_EX_TOPMOST) ? tops.begin() : firstPlain, topLevel);
    // Owned windows stay above their owner.
    for (HWND h : std::vector<HWND>(tops)) {
        // The loop walks a copy because each nested raise erases from and inserts into the real
        // list.
        Window* owned = windowOf(h);
        if (owned && owned->owner == topLevel && h != topLevel) bringToTopOfGroup(h);
    }
    screen().markDirty();
}

// The foreground is cleared first, so activateTopLevel sends no WA_INACTIVE to the leaving window.
// That window may still be in the list, hence the explicit skip. The listener is called here only
// when no window qualifies, as activation calls it itself.
void pickNextForeground(HWND leaving) {
    foreground = nullptr;
    for (HWND h : wm().topLevels()) {
        Window* w = windowOf(h);
        if (h != leaving && w && canBeForeground(*w)) {
            activateTopLevel(h);
            return;
        }
    }
    if (foregroundListener) foregroundListener();
}

// Children are tried in list order and the first hit wins. They are tried only when the point lies
// in the client area, so a point on the frame yields the window itself. PtInRect leaves out the
// right and bottom edges: origin 10 and width 100 cover 10 to 109.
HWND deepestAt(HWND hwnd, POINT p) {
    Window* w = windowOf(hwnd);
    if (!w || !(w->style & WS_VISIBLE)) return nullptr;
    POINT o = windowOriginOnScreen(*w);
    RECT r{o.x, o.y, o.x + windowWidth(*w), o.y + windowHeight(*w)};
    if (!PtInRect(&r, p)) return nullptr;
    POINT c = clientOriginOnScreen(*w);
    RECT cr = clientRectOf(*w);
    RECT client{c.x, c.y, c.x + cr.right - cr.left, c.y + cr.bottom - cr.top};
    if (PtInRect(&client, p)) {
        for (HWND child : w->children) {
            if (HWND hit = deepestAt(child, p)) return hit;
        }
    }
    return hwnd;
}
}  // namespace

namespace platform {

void activateTopLevel(HWND topLevel) {
    Window* w = windowOf(topLevel);
    if (!w || !isTopLevel(*w)) return;
    bringToTopOfGroup(topLevel);
    if (!canBeForeground(*w) || foreground == topLevel) return;
    HWND old = foreground;
    foreground = topLevel;
    if (old && windowOf(old))
        SendMessageW(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(topLevel));
    if (windowOf(topLevel))
        SendMessageW(topLevel, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
    if (foregroundListener) foregroundListener();
}

void titleChanged(HWND topLevel) {
    if (topLevel == foreground && foregroundListener) foregroundListener();
}

void forgetWindow(HWND hwnd) {
    windowGoing(hwnd);
    killTimersOf(hwnd);
    if (capture == hwnd) capture = nullptr;
    if (focus == hwnd) focus = nullptr;
    // This comes last because it sends messages: by then capture and focus no longer name the
    // window.
    if (foreground == hwnd) pickNextForeground(hwnd);
}

HWND windowAt(POINT p) {
    for (HWND top : wm().topLevels()) {
        if (HWND hit = deepestAt(top, p)) return hit;
    }
    return nullptr;
}

HWND stylusTarget(POINT p) {
    if (capture && windowOf(capture)) return capture;
    HWND hit = windowAt(p);
    Window* w = windowOf(hit);
    if (!w || !isEnabledChain(*w)) return nullptr;
    if (Window* top = windowOf(topLevelOf(hit)); top && (top->style & WS_DISABLED)) return nullptr;
    return hit;
}

void foregroundHidden(HWND topLevel) {
    if (foreground == topLevel) pickNextForeground(topLevel);
}

void focusLeaves(HWND hwnd) {
    if (HWND f = GetFocus(); f && (f == hwnd || IsChild(hwnd, f))) SetFocus(nullptr);
}

void setForegroundListener(ForegroundListener listener) {
    foregroundListener = listener;
}

void resetActivation() {
    foreground = focus = capture = nullptr;
    foregroundListener = nullptr;
}

}  // namespace platform

HWND GetForegroundWindow() {
    return windowOf(foreground) ? foreground : nullptr;
}
HWND GetActiveWindow() {
    return GetForegroundWindow();
}

HWND SetActiveWindow(HWND hwnd) {
    HWND old = GetForegroundWindow();
    activateTopLevel(topLevelOf(hwnd));
    return old;
}

BOOL BringWindowToTop(HWND hwnd) {
    Window* w = windowOf(hwnd);
    if (!w) return FALSE;
    if (isTopLevel(*w)) {
        activateTopLevel(hwnd);
        return TRUE;
    }
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

HWND SetFocus(HWND hwnd) {
    if (hwnd && !windowOf(hwnd)) return nullptr;
    HWND previous = GetFocus();
    // The window's top level is activated first, while the old focus still holds, as its
    // WM_ACTIVATE handlers expect; the focus then goes where it was asked to.
    if (HWND top = topLevelOf(hwnd); top && top != foreground) activateTopLevel(top);
    // WM_ACTIVATE handlers may have destroyed the window or moved the focus, so both are read
    // again. The return value remains the focus from before the activation.
    if (hwnd && !windowOf(hwnd)) return nullptr;
    HWND old = GetFocus();
    if (hwnd == old) return previous;
    commitComposition();
    focus = hwnd;
    if (old) SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // A WM_KILLFOCUS handler may already have moved the focus on or destroyed the window;
    // WM_SETFOCUS is then left out.
    if (hwnd && focus == hwnd && windowOf(hwnd))
        SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return previous;
}

HWND GetFocus() {
    return windowOf(focus) ? focus : nullptr;
}

HWND SetCapture(HWND hwnd) {
    HWND old = windowOf(capture) ? capture : nullptr;
    // The new capture is stored before the message goes out, so a handler that calls GetCapture
    // sees it.
    capture = windowOf(hwnd) ? hwnd : nullptr;
    if (old && old != capture)
        SendMessageW(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(capture));
    return old;
}

BOOL ReleaseCapture() {
    HWND old = windowOf(capture) ? capture : nullptr;
    capture = nullptr;
    if (old) SendMessageW(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    return windowOf(capture) ? capture : nullptr;
}

namespace {
// A window disabled by a modal window it owns hands the activation on to that window, as the
// user could do nothing with the owner itself.
HWND enabledPopupOf(HWND top) {
    Window* w = windowOf(top);
    if (!w || !(w->style & WS_DISABLED)) return top;
    for (HWND h : wm().topLevels()) {
        Window* owned = windowOf(h);
        if (owned && owned->owner == top && (owned->style & WS_VISIBLE) &&
            !(owned->exStyle & WS_EX_NOACTIVATE)) {
            // The search goes on down the chain: if disabled A owns disabled B, which owns enabled
            // C, the answer is C.
            return enabledPopupOf(h);
        }
    }
    return top;
}

bool raisedRemote = false;
}  // namespace

bool platform::raisedAnotherInstance() {
    return raisedRemote;
}

BOOL SetForegroundWindow(HWND hwnd) {
    // Bit 0 of the handle is ignored: 0x1235 names the same window as 0x1234.
    HWND plain = reinterpret_cast<HWND>(reinterpret_cast<UINT_PTR>(hwnd) & ~UINT_PTR(1));
    if (isRemoteHandle(plain)) {
        if (!remoteSetForeground(plain)) return FALSE;
        raisedRemote = true;
        return TRUE;
    }
    HWND top = topLevelOf(plain);
    if (!top) return FALSE;
    activateTopLevel(top);
    HWND popup = enabledPopupOf(top);
    if (popup != top) activateTopLevel(popup);
    return TRUE;
}
