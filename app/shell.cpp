/*
 * Runs the main window: its procedure finds the Shell kept in the window's user-data slot and
 * routes each message to a small handler. The handlers work on the shell's state or call a hook,
 * and an empty hook is skipped, so the window does not depend on the application's types.
 * WM_CREATE has to come first, since it fills the slot that shellOf, showMenuBar and showAboutBox
 * read. Commands go to the current mode before the window handles its own, and closing passes
 * through the mayClose hook before the window is destroyed.
 */
#include "app/shell.h"

#include "config/settings.h"
#include "frame/mode.h"
#include "resources/resource_ids.h"

namespace {
// Differs from IDOK, so a caller can tell a closed box from one ended with Done.
constexpr INT_PTR kClosedResult = 16;

LRESULT onCreate(HWND hwnd, LPARAM lParam) {
    auto* shell = static_cast<Shell*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    if (!shell) return 0;
    // Stored before showMenuBar, which finds the shell through this slot and would otherwise make
    // no bar.
    SetWindowLongW(hwnd, GWL_USERDATA, reinterpret_cast<LONG_PTR>(shell));
    showMenuBar(hwnd, kBrowserMenu);
    shell->state.activation = SHACTIVATEINFO{};
    // The shell functions called for WM_ACTIVATE and WM_SETTINGCHANGE work on this structure, so
    // its size is set before either can arrive.
    shell->state.activation.cbSize = sizeof(SHACTIVATEINFO);
    return 0;
}

LRESULT onDestroy(ShellState& state) {
    if (state.menuBar) DestroyWindow(state.menuBar);
    state.menuBar = nullptr;
    // Puts WM_QUIT in the queue, which ends the message loop.
    PostQuitMessage(0);
    return 0;
}

LRESULT onSize(const ShellHooks& hooks, HWND hwnd, LPARAM lParam) {
    if (hooks.placeModes) hooks.placeModes(hwnd, LOWORD(lParam), HIWORD(lParam));
    return 0;
}

LRESULT onPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    // The empty BeginPaint and EndPaint pair marks the window as painted; without it WM_PAINT
    // would keep coming.
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    return 0;
}

// The current mode sees every command first; a negative answer lets the main window go on.
LRESULT onCommand(const ShellState& state, HWND hwnd, WPARAM wParam, LPARAM lParam) {
    if (Mode* mode = state.currentMode) {
        int answer = mode->command(WM_COMMAND, wParam, lParam);
        // Zero counts as handled: an answer of 0 stops here, while -1 goes on to the commands
        // below.
        if (answer >= 0) return answer;
    }
    switch (LOWORD(wParam)) {
        case kCmdExit:
            // Sent as WM_CLOSE rather than destroying the window, so that leaving by the menu also
            // asks mayClose.
            SendMessageW(hwnd, WM_CLOSE, 0, 0);
            return 0;
        case kCmdAbout:
            showAboutBox(hwnd);
            return 0;
    }
    return DefWindowProcW(hwnd, WM_COMMAND, wParam, lParam);
}

LRESULT onOpenMemo(const ShellHooks& hooks, HWND hwnd, WPARAM node) {
    if (hooks.openMemo) hooks.openMemo(hwnd, node);
    return 0;
}

LRESULT onClose(const ShellHooks& hooks, HWND hwnd) {
    // Returning without DefWindowProcW keeps the window, because the default handling of WM_CLOSE
    // destroys it. With no hook set, the window closes at once.
    if (hooks.mayClose && !hooks.mayClose(hwnd)) return 0;
    DestroyWindow(hwnd);
    return 0;
}

LRESULT onShowBrowser(const ShellHooks& hooks, HWND hwnd) {
    if (hooks.showBrowser) hooks.showBrowser(hwnd);
    return 0;
}

LRESULT onOutside(const ShellHooks& hooks, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (hooks.outside) hooks.outside(hwnd, msg, wParam, lParam);
    return 0;
}

LRESULT route(Shell& shell, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_DESTROY:
            // The outside hook runs first, so the file watch is ended before the menu bar goes and
            // the quit message is posted.
            onOutside(shell.hooks, hwnd, msg, wParam, lParam);
            return onDestroy(shell.state);
        case WM_STARTED:
        case WM_FILECHANGEINFO:
        case WM_HANDOVER:
            return onOutside(shell.hooks, hwnd, msg, wParam, lParam);
        case WM_SIZE:
            return onSize(shell.hooks, hwnd, lParam);
        case WM_ACTIVATE:
            SHHandleWMActivate(hwnd, wParam, lParam, &shell.state.activation, 0);
            return 0;
        case WM_SETTINGCHANGE:
            SHHandleWMSettingChange(hwnd, wParam, lParam, &shell.state.activation);
            return 0;
        case WM_PAINT:
            return onPaint(hwnd);
        case WM_COMMAND:
            return onCommand(shell.state, hwnd, wParam, lParam);
        case WM_OPENMEMO:
            return onOpenMemo(shell.hooks, hwnd, wParam);
        case WM_SHOWBROWSER:
            return onShowBrowser(shell.hooks, hwnd);
        case WM_CLOSE:
            return onClose(shell.hooks, hwnd);
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}
}  // namespace

Shell* shellOf(HWND mainWindow) {
    return reinterpret_cast<Shell*>(GetWindowLongW(mainWindow, GWL_USERDATA));
}

bool showMenuBar(HWND owner, int menuId) {
    Shell* shell = shellOf(owner);
    if (!shell) return false;
    ShellState& state = shell->state;
    SHMENUBARINFO info{};
    info.cbSize = sizeof(SHMENUBARINFO);
    info.hwndParent = owner;
    info.dwFlags = SHCMBF_HMENU;
    info.nToolBarId = static_cast<UINT>(menuId);
    info.hInstRes = state.instance;
    // The new bar is made before the old one is destroyed. If that fails, menuBar becomes null and
    // so never keeps the handle of a destroyed window.
    bool made = SHCreateMenuBar(&info) != FALSE;
    if (state.menuBar) DestroyWindow(state.menuBar);
    state.menuBar = made ? info.hwndMB : nullptr;
    return made;
}

LRESULT CALLBACK mainWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Handled ahead of the lookup because the slot is still empty at this point.
    if (msg == WM_CREATE) return onCreate(hwnd, lParam);
    Shell* shell = shellOf(hwnd);
    // Windows sends some messages, such as WM_NCCREATE, before WM_CREATE; with no shell yet they
    // get the default handling.
    if (!shell) return DefWindowProcW(hwnd, msg, wParam, lParam);
    return route(*shell, hwnd, msg, wParam, lParam);
}

INT_PTR showAboutBox(HWND owner) {
    Shell* shell = shellOf(owner);
    if (!shell) return -1;
    HINSTANCE instance = shell->state.instance;
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(kAboutDialog), RT_DIALOG);
    auto* dialogTemplate =
        static_cast<LPCDLGTEMPLATEW>(LockResource(LoadResource(instance, found)));
    // A missing template gives -1, the same result as a missing shell, and no dialog opens.
    if (!dialogTemplate) return -1;
    return DialogBoxIndirectParamW(instance, dialogTemplate, owner, aboutProc, 0);
}

INT_PTR CALLBACK aboutProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
        case WM_INITDIALOG: {
            SHINITDLGINFO info{};
            info.dwMask = SHIDIM_FLAGS;
            info.hDlg = dialog;
            info.dwFlags =
                SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN | SHIDIF_EMPTYMENU;
            SHInitDialog(&info);
            return TRUE;
        }
        case WM_COMMAND:
            // Commands other than IDOK are reported as not handled, and the box stays open.
            if (LOWORD(wParam) != IDOK) return FALSE;
            EndDialog(dialog, IDOK);
            return TRUE;
        case WM_CLOSE:
            EndDialog(dialog, kClosedResult);
            return TRUE;
    }
    return FALSE;
}
