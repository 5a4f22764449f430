#include "platform/core/input.h"

#include <cstdlib>
#include <deque>

#include "platform/base/clock.h"
#include "platform/core/activation.h"
#include "platform/core/window_manager.h"

using namespace platform;

namespace {
enum class RawKind { Stylus, Pointer, Key, Char, Composition, Commit };

struct RawEvent {
    RawKind kind = RawKind::Char;
    StylusAction action = StylusAction::Down;
    POINT point{};
    UINT vk = 0;
    bool down = false;
    char16_t ch = 0;
    std::u16string text;
    UINT message = 0;  // a pointer event's message
    int delta = 0;     // the wheel's turn
};

std::deque<RawEvent> raw;
bool keyDown[256] = {};
bool stylusDown = false;
std::u16string composition;
bool composing = false;
HWND composingFor = nullptr;  // the window that was sent WM_IME_STARTCOMPOSITION
// The preedit that the platform committed or dropped when the focus left it. The input method
// still holds it and may commit it later, or it may already wait in the queue behind the
// focus change; that commit would type it a second time into the new focus, so it goes
// nowhere. The next commit or the next preedit ends the wait.
std::u16string lateCommit;
ImeResetHandler imeResetHandler;
SoftKeyHandler softKeyHandler = nullptr;
ScrollBarStylusHandler scrollBarHandler = nullptr;
POINT lastPoint{};

struct LastTap {
    HWND hwnd = nullptr;
    std::int64_t time = -100000;
    POINT point{};
    bool pending = false;  // the next down may become a double tap
} lastTap;

constexpr std::int64_t kDoubleTapMs = 500;

HWND keyTarget() {
    if (HWND f = GetFocus()) return f;
    return GetForegroundWindow();
}

LPARAM clientPoint(HWND hwnd, POINT p) {
    ScreenToClient(hwnd, &p);
    return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(p.x)),
                      static_cast<WORD>(static_cast<SHORT>(p.y)));
}

bool isDoubleTap(HWND target, POINT p, std::int64_t now) {
    Window* w = windowOf(target);
    if (!w || !(w->cls->info.style & CS_DBLCLKS)) return false;
    int slop = GetSystemMetrics(SM_CXDOUBLECLK);
    return lastTap.pending && lastTap.hwnd == target && now - lastTap.time <= kDoubleTapMs &&
           std::abs(std::int64_t{p.x} - lastTap.point.x) <= slop &&
           std::abs(std::int64_t{p.y} - lastTap.point.y) <= slop;
}

WPARAM modifierKeys() {
    return (stylusDown ? MK_LBUTTON : 0) | (keyDown[VK_SHIFT] ? MK_SHIFT : 0) |
           (keyDown[VK_CONTROL] ? MK_CONTROL : 0);
}

bool stylusMessage(const RawEvent& e, MSG& msg) {
    lastPoint = e.point;
    if (e.action == StylusAction::Down) stylusDown = true;
    if (e.action == StylusAction::Up) stylusDown = false;
    HWND target = stylusTarget(e.point);
    // A window's own scroll bar is the platform's: it answers with WM_VSCROLL instead.
    if (scrollBarHandler && scrollBarHandler(target, e.action, e.point)) return false;
    if (!target) return false;
    std::int64_t now = deviceClock().nowMs();
    UINT message = WM_MOUSEMOVE;
    if (e.action == StylusAction::Down) {
        HWND top = topLevelOf(target);
        if (top != GetForegroundWindow()) activateTopLevel(top);
        bool dbl = isDoubleTap(target, e.point, now);
        message = dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
        lastTap = LastTap{target, now, e.point, !dbl};
    } else if (e.action == StylusAction::Up) {
        message = WM_LBUTTONUP;
    }
    WPARAM keys = modifierKeys();
    msg =
        MSG{target, message, keys, clientPoint(target, e.point), static_cast<DWORD>(now), e.point};
    return true;
}

// The right and middle buttons and the wheel go to the window under the pointer, never to a scroll
// bar: the wheel with the screen point, a button with the client point.
bool pointerMessage(const RawEvent& e, MSG& msg) {
    HWND target = stylusTarget(e.point);
    if (!target) return false;
    WPARAM wp = modifierKeys();
    LPARAM lp = clientPoint(target, e.point);
    if (e.message == WM_MOUSEWHEEL) {
        wp = MAKEWPARAM(static_cast<WORD>(wp), static_cast<WORD>(static_cast<short>(e.delta)));
        lp = MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(e.point.x)),
                        static_cast<WORD>(static_cast<SHORT>(e.point.y)));
    } else if (e.message == WM_RBUTTONDOWN) {
        wp |= MK_RBUTTON;
    } else if (e.message == WM_MBUTTONDOWN) {
        // The middle button pastes; it neither moves the stylus nor takes the capture.
        wp |= MK_MBUTTON;
    }
    msg = MSG{target, e.message, wp, lp, static_cast<DWORD>(deviceClock().nowMs()), e.point};
    return true;
}

bool keyMessage(const RawEvent& e, MSG& msg) {
    keyDown[e.vk & 0xFF] = e.down;
    if (e.down && softKeyHandler && (e.vk == VK_F1 || e.vk == VK_F2)) {
        if (softKeyHandler(e.vk == VK_F1 ? 1 : 2)) return false;
    }
    HWND target = keyTarget();
    if (!target) return false;
    // The typed character rides in the upper half of lParam for TranslateMessage.
    LPARAM lp = 1 | (static_cast<LPARAM>(e.ch) << 32);
    if (!e.down) lp |= (LPARAM(1) << 30) | (LPARAM(1) << 31);
    msg = MSG{target, static_cast<UINT>(e.down ? WM_KEYDOWN : WM_KEYUP), e.vk,
              lp,     static_cast<DWORD>(deviceClock().nowMs()),         lastPoint};
    return true;
}

bool charMessage(const RawEvent& e, MSG& msg) {
    HWND target = keyTarget();
    if (!target) return false;
    msg = MSG{target, WM_CHAR, e.ch, 1, static_cast<DWORD>(deviceClock().nowMs()), lastPoint};
    return true;
}

bool compositionMessage(const RawEvent& e, MSG& msg) {
    HWND target = keyTarget();
    if (!target) return false;
    DWORD now = static_cast<DWORD>(deviceClock().nowMs());
    if (e.text.empty()) {
        if (!composing) return false;
        composing = false;
        composingFor = nullptr;
        composition.clear();
        msg = MSG{target, WM_IME_ENDCOMPOSITION, 0, 0, now, lastPoint};
        return true;
    }
    // The window that composed is gone or no longer takes the keys.
    if (composing && composingFor != target) commitComposition();
    lateCommit.clear();
    if (!composing) {
        composing = true;
        composingFor = target;
        composition = e.text;
        SendMessageW(target, WM_IME_STARTCOMPOSITION, 0, 0);
    }
    composition = e.text;
    msg = MSG{target, WM_IME_COMPOSITION, e.text.back(), GCS_COMPSTR, now, lastPoint};
    return true;
}

bool takeRaw(MSG& msg);

// The commit becomes its characters and the end of its composition, taken in turn.
bool commitMessage(const RawEvent& e, MSG& msg) {
    bool late = !lateCommit.empty() && e.text == lateCommit;
    lateCommit.clear();
    if (late) return false;
    RawEvent end;
    end.kind = RawKind::Composition;
    raw.push_front(end);
    for (auto unit = e.text.rbegin(); unit != e.text.rend(); ++unit) {
        RawEvent c;
        c.kind = RawKind::Char;
        c.ch = *unit;
        raw.push_front(c);
    }
    return takeRaw(msg);
}

bool takeRaw(MSG& msg) {
    if (raw.empty()) return false;
    RawEvent e = raw.front();
    raw.pop_front();
    switch (e.kind) {
        case RawKind::Stylus:
            return stylusMessage(e, msg);
        case RawKind::Pointer:
            return pointerMessage(e, msg);
        case RawKind::Key:
            return keyMessage(e, msg);
        case RawKind::Char:
            return charMessage(e, msg);
        case RawKind::Composition:
            return compositionMessage(e, msg);
        case RawKind::Commit:
            return commitMessage(e, msg);
    }
    return false;
}

// Only a window that is still shown and not going can take the text.
bool takesCommit(HWND hwnd) {
    Window* w = windowOf(hwnd);
    return w && !w->destroying && isShown(*w);
}
}  // namespace

namespace platform {

void injectStylus(StylusAction action, POINT p) {
    RawEvent e;
    e.kind = RawKind::Stylus;
    e.action = action;
    e.point = p;
    raw.push_back(e);
}

void injectMiddleClick(POINT p) {
    RawEvent e;
    e.kind = RawKind::Pointer;
    e.message = WM_MBUTTONDOWN;
    e.point = p;
    raw.push_back(e);
}

void injectKey(UINT vk, bool down, char16_t ch) {
    RawEvent e;
    e.kind = RawKind::Key;
    e.vk = vk;
    e.down = down;
    e.ch = ch;
    raw.push_back(e);
}

void injectRightButton(bool down, POINT p) {
    RawEvent e;
    e.kind = RawKind::Pointer;
    e.message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    e.point = p;
    raw.push_back(e);
}

void injectWheel(POINT p, int delta) {
    RawEvent e;
    e.kind = RawKind::Pointer;
    e.message = WM_MOUSEWHEEL;
    e.point = p;
    e.delta = delta;
    raw.push_back(e);
}

void injectChar(char16_t ch) {
    RawEvent e;
    e.kind = RawKind::Char;
    e.ch = ch;
    raw.push_back(e);
}

void injectComposition(const std::u16string& preedit) {
    RawEvent e;
    e.kind = RawKind::Composition;
    e.text = preedit;
    raw.push_back(e);
}

void injectCommit(const std::u16string& text) {
    RawEvent e;
    e.kind = RawKind::Commit;
    e.text = text;
    raw.push_back(e);
}

void setImeResetHandler(ImeResetHandler handler) {
    imeResetHandler = std::move(handler);
}

bool hasRawInput() {
    return !raw.empty();
}

bool takeRawInput(MSG& msg, bool& hadInput) {
    hadInput = !raw.empty();
    return takeRaw(msg);
}

// As a desktop edit box does, the preedit is committed where it was composed, as its commit
// would be. The state is cleared first, so a handler that moves the focus again, or a command
// that follows, commits nothing twice.
void commitComposition() {
    if (!composing) return;
    std::u16string text = std::move(composition);
    HWND target = composingFor;
    composing = false;
    composition.clear();
    composingFor = nullptr;
    lateCommit = text;
    if (imeResetHandler) imeResetHandler();
    if (takesCommit(target)) {
        for (char16_t unit : text) SendMessageW(target, WM_CHAR, unit, 1);
    }
    if (windowOf(target)) SendMessageW(target, WM_IME_ENDCOMPOSITION, 0, 0);
}

void windowGoing(HWND hwnd) {
    if (composing && composingFor == hwnd) commitComposition();
}

const std::u16string& compositionText() {
    return composition;
}

void setSoftKeyHandler(SoftKeyHandler handler) {
    softKeyHandler = handler;
}

void setScrollBarStylusHandler(ScrollBarStylusHandler handler) {
    scrollBarHandler = handler;
}

void resetInput() {
    raw.clear();
    for (bool& k : keyDown) k = false;
    stylusDown = false;
    composition.clear();
    composing = false;
    composingFor = nullptr;
    lateCommit.clear();
    imeResetHandler = nullptr;
    softKeyHandler = nullptr;
    lastTap = LastTap{};
}

}  // namespace platform

SHORT GetKeyState(int vk) {
    bool down = vk == VK_LBUTTON ? stylusDown : keyDown[vk & 0xFF];
    return down ? static_cast<SHORT>(0x8000) : 0;
}
SHORT GetAsyncKeyState(int vk) {
    return GetKeyState(vk);
}
