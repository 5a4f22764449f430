#include "editor/editor_procedure.h"

#include "frame/control_ids.h"
#include "frame/mode.h"
#include "frame/mode_procedures.h"

LRESULT CALLBACK editorModeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Only an EditingMode installs this procedure.
    auto* mode = static_cast<EditingMode*>(modeOf(hwnd));
    if (!mode) return DefWindowProcW(hwnd, msg, wParam, lParam);
    switch (msg) {
        case WM_SIZE:
            return modeOnSize(*mode, wParam, lParam);
        case WM_PAINT:
            return modeOnPaint(*mode, hwnd, wParam, lParam);
        case WM_COMMAND:
            if (LOWORD(wParam) != kEditControlId) break;
            mode->editNotify(WM_COMMAND, wParam, lParam);
            return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}
