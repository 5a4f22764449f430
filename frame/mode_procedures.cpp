#include "frame/mode_procedures.h"

#include "frame/mode.h"

namespace {
Mode* modeOf(HWND hwnd) {
    return reinterpret_cast<Mode*>(GetWindowLongW(hwnd, GWL_USERDATA));
}

void paintMode(Mode& mode, HWND hwnd, WPARAM wParam, LPARAM lParam) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    mode.paint(hdc, WM_PAINT, wParam, lParam);
    EndPaint(hwnd, &ps);
}
}  // namespace

LRESULT routeModeMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, ModeRoute route) {
    Mode* mode = modeOf(hwnd);
    if (!mode) return DefWindowProcW(hwnd, msg, wParam, lParam);
    if (msg == WM_SIZE) {
        mode->layout(WM_SIZE, wParam, lParam);
        return 0;
    }
    if (msg == WM_PAINT) {
        paintMode(*mode, hwnd, wParam, lParam);
        return 0;
    }
    if (route(*mode, msg, wParam, lParam)) return 0;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}
