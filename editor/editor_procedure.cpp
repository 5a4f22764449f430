#include "editor/editor_procedure.h"

#include "frame/control_ids.h"
#include "frame/mode.h"
#include "frame/mode_procedures.h"

namespace {
bool routeEditor(Mode& mode, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The mode window's timers are the draft's.
    if (msg == WM_TIMER) {
        static_cast<EditingMode&>(mode).editNotify(WM_TIMER, wParam, lParam);
        return true;
    }
    if (msg != WM_COMMAND || LOWORD(wParam) != kEditControlId) return false;
    // Only an EditingMode installs this procedure.
    static_cast<EditingMode&>(mode).editNotify(WM_COMMAND, wParam, lParam);
    return true;
}
}  // namespace

LRESULT CALLBACK editorModeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return routeModeMessage(hwnd, msg, wParam, lParam, routeEditor);
}
