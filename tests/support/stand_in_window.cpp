/*
 * Registers a class around the caller's procedure and opens a visible top-level window of it,
 * sized from the platform's screen.
 */
#include "tests/support/stand_in_window.h"

#include "platform/core/screen.h"

HWND createStandInMainWindow(HINSTANCE instance, LPCWSTR className, WNDPROC procedure,
                             LPCWSTR title) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = className;
    RegisterClassW(&wc);
    RECT work = platform::screen().workArea();
    // With a work area from 26 to 320 and a bar of 26, the window is 268 high.
    work.bottom -= platform::screen().softKeyBarHeight();
    return CreateWindowExW(0, className, title, WS_VISIBLE, work.left, work.top,
                           work.right - work.left, work.bottom - work.top, nullptr, nullptr,
                           instance, nullptr);
}
