#include "browser/browser_procedure.h"

#include "browser/browser_ids.h"
#include "frame/control_ids.h"
#include "frame/mode.h"
#include "frame/mode_procedures.h"

namespace {
bool isBrowserPaneId(int id) {
    return id == kFolderTreeId || id == kFileListId || id == kMemoViewerId;
}

bool routeBrowser(Mode& mode, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NOTIFY) {
        mode.notify(WM_NOTIFY, wParam, lParam);
        return true;
    }
    if (msg != WM_COMMAND || !isBrowserPaneId(LOWORD(wParam))) return false;
    mode.command(WM_COMMAND, wParam, lParam);
    return true;
}
}  // namespace

LRESULT CALLBACK browserModeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return routeModeMessage(hwnd, msg, wParam, lParam, routeBrowser);
}
