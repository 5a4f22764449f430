#include "frame/control_ids.h"
#include "frame/mode.h"

namespace {
Mode* modeOf(HWND hwnd) {
    return reinterpret_cast<Mode*>(GetWindowLongW(hwnd, GWL_USERDATA));
}

LRESULT onSize(Mode& mode, WPARAM wParam, LPARAM lParam) {
    mode.layout(WM_SIZE, wParam, lParam);
    return 0;
}

LRESULT onPaint(Mode& mode, HWND hwnd, WPARAM wParam, LPARAM lParam) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    mode.paint(hdc, WM_PAINT, wParam, lParam);
    EndPaint(hwnd, &ps);
    return 0;
}

bool isBrowserPaneId(int id) {
    return id == kFolderTreeId || id == kFileListId || id == kMemoViewerId;
}
}  // namespace

LRESULT CALLBACK browserModeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Mode* mode = modeOf(hwnd);
    if (!mode) return DefWindowProcW(hwnd, msg, wParam, lParam);
    switch (msg) {
        case WM_SIZE:
            return onSize(*mode, wParam, lParam);
        case WM_PAINT:
            return onPaint(*mode, hwnd, wParam, lParam);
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

LRESULT CALLBACK editorModeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Only an EditingMode installs this procedure.
    auto* mode = static_cast<EditingMode*>(modeOf(hwnd));
    if (!mode) return DefWindowProcW(hwnd, msg, wParam, lParam);
    switch (msg) {
        case WM_SIZE:
            return onSize(*mode, wParam, lParam);
        case WM_PAINT:
            return onPaint(*mode, hwnd, wParam, lParam);
        case WM_COMMAND:
            if (LOWORD(wParam) != kEditControlId) break;
            mode->editNotify(WM_COMMAND, wParam, lParam);
            return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}
