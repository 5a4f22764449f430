#include "frame/mode_procedures.h"

#include "frame/control_ids.h"
#include "frame/mode.h"

Mode* modeOf(HWND hwnd) {
    return reinterpret_cast<Mode*>(GetWindowLongW(hwnd, GWL_USERDATA));
}

LRESULT modeOnSize(Mode& mode, WPARAM wParam, LPARAM lParam) {
    mode.layout(WM_SIZE, wParam, lParam);
    return 0;
}

LRESULT modeOnPaint(Mode& mode, HWND hwnd, WPARAM wParam, LPARAM lParam) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    mode.paint(hdc, WM_PAINT, wParam, lParam);
    EndPaint(hwnd, &ps);
    return 0;
}

namespace {
bool isBrowserPaneId(int id) {
    return id == kFolderTreeId || id == kFileListId || id == kMemoViewerId;
}
}  // namespace

LRESULT CALLBACK browserModeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Mode* mode = modeOf(hwnd);
    if (!mode) return DefWindowProcW(hwnd, msg, wParam, lParam);
    switch (msg) {
        case WM_SIZE:
            return modeOnSize(*mode, wParam, lParam);
        case WM_PAINT:
            return modeOnPaint(*mode, hwnd, wParam, lParam);
        case WM_NOTIFY:
            mode->notify(WM_NOTIFY, wParam, lParam);
            return 0;
        case WM_COMMAND:
            if (!isBrowserPaneId(LOWORD(wParam))) break;
            mode->command(WM_COMMAND, wParam, lParam);
            return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}
