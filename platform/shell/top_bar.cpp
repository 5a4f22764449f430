/*
 * Keeps one bar window in step with the foreground window, showing its title and, for windows that
 * asked for it, an OK button. createTopBar has to come first: it resets the shared state, dropping
 * earlier button requests, and installs followForeground as the listener. That function compares
 * title and button with what is shown and invalidates the bar on a change; onPaint then draws from
 * the cached title. A tap on the button reaches the bar as WM_COMMAND, and onCommand passes it on
 * to the foreground window.
 */
#include "platform/shell/top_bar.h"

#include <algorithm>
#include <vector>

#include "platform/api/controls.h"
#include "platform/api/shell.h"
#include "platform/base/text.h"
#include "platform/core/activation.h"
#include "platform/core/screen.h"
#include "platform/core/window_manager.h"
#include "platform/core/window_text.h"
#include "platform/gdi/device_context.h"
#include "platform/shell/bar_style.h"

using namespace platform;

namespace {
constexpr char16_t kClassName[] = u"TopBar";
HWND bar = nullptr;
std::u16string shownTitle;  // the foreground window's title as last drawn
// Created when first wanted, then shown and hidden as the foreground changes.
HWND doneButton = nullptr;
std::vector<HWND> doneRequests;

bool wantsDoneButton(HWND fg) {
    // Drops requests of windows that no longer exist, so the list does not grow with dead handles.
    doneRequests.erase(std::remove_if(doneRequests.begin(), doneRequests.end(),
                                      [](HWND h) { return !windowOf(h); }),
                       doneRequests.end());
    return fg && std::find(doneRequests.begin(), doneRequests.end(), fg) != doneRequests.end();
}

// In the bar's client coordinates, which match the screen's because the bar sits at 0, 0. Unscaled
// on a 240-pixel screen, the button runs from 201 to 237.
RECT doneButtonRect() {
    int margin = screen().scaled(3);
    int width = screen().scaled(36);
    int right = screen().width() - margin;
    return RECT{right - width, margin, right, screen().topBarHeight() - margin};
}

void followDoneButton(HWND fg) {
    bool wanted = wantsDoneButton(fg);
    if (wanted && !windowOf(doneButton)) {
        RECT r = doneButtonRect();
        // Created without WS_VISIBLE, so the comparison below finds it hidden and shows it.
        doneButton =
            CreateWindowExW(0, WC_BUTTONW, u"OK", WS_CHILD | BS_PUSHBUTTON, r.left, r.top,
                            r.right - r.left, r.bottom - r.top, bar,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDOK)), nullptr, nullptr);
    }
    if (!windowOf(doneButton) || (IsWindowVisible(doneButton) != FALSE) == wanted) return;
    ShowWindow(doneButton, wanted ? SW_SHOWNA : SW_HIDE);
    // The room for the title changes with the button, so the bar is redrawn even if the title
    // stays the same.
    InvalidateRect(bar, nullptr, TRUE);
}

void followForeground() {
    if (!windowOf(bar)) return;
    HWND fg = GetForegroundWindow();
    followDoneButton(fg);
    std::u16string title = windowText(fg);
    if (shownTitle == title) return;
    shownTitle = title;
    InvalidateRect(bar, nullptr, TRUE);
}

LRESULT onPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH brush = CreateSolidBrush(kBarColor);
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
    RECT text = r;
    text.left += screen().scaled(6);
    if (windowOf(doneButton) && IsWindowVisible(doneButton)) text.right = doneButtonRect().left;
    SelectObject(hdc, barFont());
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, kBarTextColor);
    DrawTextW(hdc, shownTitle.c_str(), static_cast<int>(shownTitle.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT onCommand(WPARAM wp) {
    HWND fg = GetForegroundWindow();
    // The request is checked again because the foreground window may have changed since the button
    // was shown.
    if (LOWORD(wp) != IDOK || !wantsDoneButton(fg)) return 0;
    PostMessageW(fg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return 0;
}

LRESULT CALLBACK topBarProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_PAINT:
            return onPaint(hwnd);
        case WM_ERASEBKGND:
            return 1;
        case WM_COMMAND:
            return onCommand(wp);
        case WM_GETTEXT:
            // The window's own caption is empty, so readers of its text get the cached title
            // instead.
            return copyToBuffer(shownTitle, reinterpret_cast<LPWSTR>(lp), static_cast<int>(wp));
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(shownTitle.size());
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}
}  // namespace

namespace platform {

HWND createTopBar() {
    WNDCLASSW wc{};
    if (!GetClassInfoW(nullptr, kClassName, &wc)) {
        wc.lpfnWndProc = topBarProc;
        wc.lpszClassName = kClassName;
        RegisterClassW(&wc);
    }
    bar = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kClassName, u"",
                          WS_POPUP | WS_VISIBLE, 0, 0, screen().width(), screen().topBarHeight(),
                          nullptr, nullptr, nullptr, nullptr);
    // A button from an earlier bar was that bar's child, so its handle is not carried over.
    doneButton = nullptr;
    doneRequests.clear();
    shownTitle.clear();
    setForegroundListener(followForeground);
    // Called once directly, so the bar starts with the current title without waiting for a change
    // of foreground.
    followForeground();
    return bar;
}

void requestDoneButton(HWND topLevel) {
    // A repeated request is ignored, so each window is listed once.
    if (!windowOf(topLevel) || wantsDoneButton(topLevel)) return;
    doneRequests.push_back(topLevel);
    // Shows the button at once if the window is already in front.
    followForeground();
}

HWND topBar() {
    return windowOf(bar) ? bar : nullptr;
}

}  // namespace platform
