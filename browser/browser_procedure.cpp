#include "browser/browser_procedure.h"

#include "browser/browser_ids.h"
#include "frame/control_ids.h"
#include "frame/mode.h"
#include "frame/mode_procedures.h"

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
