// "static": a label, or an icon named "#N" in its text.
#include <string>

#include "platform/api/shell.h"
#include "platform/base/text.h"
#include "platform/controls/control_support.h"
#include "platform/core/window_manager.h"
#include "platform/core/window_text.h"

using namespace platform;

namespace {
// Implements the window procedure of a control that shows either text or one icon, chosen by the
// type bits of its window style. WM_CREATE attaches a StaticState to the window; other messages
// look it up and fall back to DefWindowProcW when there is none. The text stays with the window
// and is read afresh at each paint, while an SS_ICON window derives its icon from the text at
// creation and on WM_SETTEXT and keeps it in the state. STM_SETICON replaces that icon until the
// text is next set.
struct StaticState : ControlState {
    HFONT font = nullptr;
    HICON icon = nullptr;
};

DWORD kindOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)) & SS_TYPEMASK;
}

// Accepts '#' followed by decimal digits: "#101" gives 101, while "#", "101" and "#1a" give null.
HICON iconNamedBy(HINSTANCE instance, std::u16string_view text) {
    if (text.size() < 2 || text[0] != u'#') return nullptr;
    int number = 0;
    for (char16_t c : text.substr(1)) {
        if (c < u'0' || c > u'9') return nullptr;
        number = number * 10 + (c - u'0');
        // Resource ordinals are 16-bit. Testing after each digit also keeps the next
        // multiplication by ten far from int overflow.
        if (number > 0xFFFF) return nullptr;
    }
    return LoadIconW(instance, MAKEINTRESOURCEW(number));
}

// An SS_ICON static names its icon by its text, "#101", in its instance's resources.
HICON iconOf(HWND hwnd) {
    auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongW(hwnd, GWL_HINSTANCE));
    return iconNamedBy(instance, windowText(hwnd));
}

LRESULT onCreate(HWND hwnd) {
    auto state = std::make_unique<StaticState>();
    if (kindOf(hwnd) == SS_ICON) state->icon = iconOf(hwnd);
    setState(hwnd, std::move(state));
    return 0;
}

void paintText(HWND hwnd, HDC hdc, const StaticState& s) {
    RECT c;
    GetClientRect(hwnd, &c);
    SelectObject(hdc, fontOrDefault(s.font));
    SetBkMode(hdc, TRANSPARENT);
    DWORD kind = kindOf(hwnd);
    UINT format = DT_NOPREFIX | DT_EXPANDTABS;
    if (kind == SS_CENTER) format |= DT_CENTER | DT_WORDBREAK;
    if (kind == SS_RIGHT) format |= DT_RIGHT | DT_WORDBREAK;
    if (kind == SS_LEFT) format |= DT_WORDBREAK;
    if (kind == SS_LEFTNOWORDWRAP) format |= DT_SINGLELINE;
    std::u16string text = windowText(hwnd);
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &c, format);
}

LRESULT onPaint(HWND hwnd, StaticState& s) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    paintControlBackground(hwnd, hdc, WM_CTLCOLORSTATIC);
    if (kindOf(hwnd) == SS_ICON) {
        if (s.icon) DrawIcon(hdc, 0, 0, s.icon);
    } else {
        paintText(hwnd, hdc, s);
    }
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT onSetText(HWND hwnd, StaticState& s, WPARAM wp, LPARAM lp) {
    // The default handler stores the new text first, because iconOf reads it back from the window.
    LRESULT r = DefWindowProcW(hwnd, WM_SETTEXT, wp, lp);
    if (kindOf(hwnd) == SS_ICON) s.icon = iconOf(hwnd);
    InvalidateRect(hwnd, nullptr, TRUE);
    return r;
}

// Hands the previous icon back without destroying it, so its ownership is not settled here.
LRESULT onSetIcon(HWND hwnd, StaticState& s, HICON icon) {
    HICON old = s.icon;
    s.icon = icon;
    InvalidateRect(hwnd, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(old);
}

LRESULT onSetFont(HWND hwnd, StaticState& s, HFONT font, bool redraw) {
    s.font = font;
    if (redraw) InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT onLButtonUp(HWND hwnd) {
    // Without SS_NOTIFY the tap is consumed and the parent hears nothing.
    if (GetWindowLongW(hwnd, GWL_STYLE) & SS_NOTIFY) notifyParent(hwnd, STN_CLICKED);
    return 0;
}

LRESULT CALLBACK staticProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // Handled before the lookup, since no state exists until onCreate attaches it.
    if (msg == WM_CREATE) return onCreate(hwnd);
    StaticState* s = stateOf<StaticState>(hwnd);
    if (!s) return DefWindowProcW(hwnd, msg, wp, lp);
    switch (msg) {
        case WM_PAINT:
            return onPaint(hwnd, *s);
        case WM_ERASEBKGND:
            // Claims the erase as done, because onPaint paints the background itself.
            return 1;
        case WM_SETTEXT:
            return onSetText(hwnd, *s, wp, lp);
        case STM_SETICON:
            return onSetIcon(hwnd, *s, reinterpret_cast<HICON>(wp));
        case STM_GETICON:
            return reinterpret_cast<LRESULT>(s->icon);
        case WM_SETFONT:
            return onSetFont(hwnd, *s, reinterpret_cast<HFONT>(wp), lp != 0);
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(s->font);
        case WM_ENABLE:
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_LBUTTONUP:
            return onLButtonUp(hwnd);
        case WM_GETDLGCODE:
            return DLGC_STATIC;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}
}  // namespace

namespace platform {

void registerStaticClass() {
    registerBuiltInClass(WC_STATICW, staticProc, 0);
}

}  // namespace platform
