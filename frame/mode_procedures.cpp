#include "frame/mode_procedures.h"

#include "frame/control_ids.h"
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

bool routeEditor(Mode& mode, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_COMMAND || LOWORD(wParam) != kEditControlId) return false;
    // Only an EditingMode installs this procedure.
    static_cast<EditingMode&>(mode).editNotify(WM_COMMAND, wParam, lParam);
    return true;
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

LRESULT CALLBACK editorModeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return routeModeMessage(hwnd, msg, wParam, lParam, routeEditor);
}
