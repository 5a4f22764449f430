/*
 * Picks the messages of the browser's mode window that the mode handles and passes them on:
 * owner-draw measuring and drawing, notifications, and commands from the panes. browserModeProc
 * hands routeBrowser to routeModeMessage, and the returned flag tells whether the message was
 * dealt with here.
 */
#include "browser/browser_procedure.h"

#include "browser/browser_ids.h"
#include "browser/mode_browser.h"
#include "frame/control_ids.h"
#include "frame/mode.h"
#include "frame/mode_procedures.h"

namespace {
bool isBrowserPaneId(int id) {
    return id == kFolderTreeId || id == kFileListId || id == kMemoViewerId;
}

bool routeBrowser(Mode& mode, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Only the browser's mode window has this procedure.
    auto& browser = static_cast<ModeBrowser&>(mode);
    if (msg == WM_MEASUREITEM) {
        browser.measureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return true;
    }
    if (msg == WM_DRAWITEM) {
        browser.drawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return true;
    }
    if (msg == WM_NOTIFY) {
        mode.notify(WM_NOTIFY, wParam, lParam);
        return true;
    }
    // The low word of wParam holds the identifier for controls and menu items alike, so testing it
    // against the panes lets other commands through.
    if (msg != WM_COMMAND || !isBrowserPaneId(LOWORD(wParam))) return false;
    mode.command(WM_COMMAND, wParam, lParam);
    return true;
}
}  // namespace

LRESULT CALLBACK browserModeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return routeModeMessage(hwnd, msg, wParam, lParam, routeBrowser);
}
