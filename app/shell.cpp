#include "app/shell.h"

#include "config/settings.h"
#include "frame/mode.h"
#include "resources/resource_ids.h"

namespace {
constexpr INT_PTR kClosedResult = 16;

LRESULT onCreate(HWND hwnd) {
    showMenuBar(hwnd, kBrowserMenu);
    shell().activation = SHACTIVATEINFO{};
    shell().activation.cbSize = sizeof(SHACTIVATEINFO);
    return 0;
}

LRESULT onDestroy() {
    if (shell().menuBar) DestroyWindow(shell().menuBar);
    shell().menuBar = nullptr;
    PostQuitMessage(0);
    return 0;
}

LRESULT onSize(HWND hwnd, LPARAM lParam) {
    if (shellHooks().placeModes) shellHooks().placeModes(hwnd, LOWORD(lParam), HIWORD(lParam));
    return 0;
}

LRESULT onPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    return 0;
}

// The current mode sees every command first; a negative answer lets the main window go on.
LRESULT onCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    if (Mode* mode = shell().currentMode) {
        int answer = mode->command(WM_COMMAND, wParam, lParam);
        if (answer >= 0) return answer;
    }
    switch (LOWORD(wParam)) {
        case kCmdExit:
            SendMessageW(hwnd, WM_CLOSE, 0, 0);
            return 0;
        case kCmdAbout:
            showAboutBox(hwnd);
            return 0;
    }
    return DefWindowProcW(hwnd, WM_COMMAND, wParam, lParam);
}

LRESULT onOpenMemo(HWND hwnd, WPARAM node) {
    if (shellHooks().openMemo) shellHooks().openMemo(hwnd, node);
    return 0;
}

LRESULT onClose(HWND hwnd) {
    if (shellHooks().mayClose && !shellHooks().mayClose(hwnd)) return 0;
    DestroyWindow(hwnd);
    return 0;
}

LRESULT onShowBrowser(HWND hwnd) {
    if (shellHooks().showBrowser) shellHooks().showBrowser(hwnd);
    return 0;
}
}  // namespace

bool showMenuBar(HWND owner, int menuId) {
    SHMENUBARINFO info{};
    info.cbSize = sizeof(SHMENUBARINFO);
    info.hwndParent = owner;
    info.dwFlags = SHCMBF_HMENU;
    info.nToolBarId = static_cast<UINT>(menuId);
    info.hInstRes = shell().instance;
    bool made = SHCreateMenuBar(&info) != FALSE;
    if (shell().menuBar) DestroyWindow(shell().menuBar);
    shell().menuBar = made ? info.hwndMB : nullptr;
    return made;
}

LRESULT CALLBACK mainWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CREATE:
            return onCreate(hwnd);
        case WM_DESTROY:
            return onDestroy();
        case WM_SIZE:
            return onSize(hwnd, lParam);
        case WM_ACTIVATE:
            SHHandleWMActivate(hwnd, wParam, lParam, &shell().activation, 0);
            return 0;
        case WM_SETTINGCHANGE:
            SHHandleWMSettingChange(hwnd, wParam, lParam, &shell().activation);
            return 0;
        case WM_PAINT:
            return onPaint(hwnd);
        case WM_COMMAND:
            return onCommand(hwnd, wParam, lParam);
        case WM_OPENMEMO:
            return onOpenMemo(hwnd, wParam);
        case WM_SHOWBROWSER:
            return onShowBrowser(hwnd);
        case WM_CLOSE:
            return onClose(hwnd);
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

INT_PTR showAboutBox(HWND owner) {
    HINSTANCE instance = shell().instance;
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(kAboutDialog), RT_DIALOG);
    auto* dialogTemplate =
        static_cast<LPCDLGTEMPLATEW>(LockResource(LoadResource(instance, found)));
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
            if (LOWORD(wParam) != IDOK) return FALSE;
            EndDialog(dialog, IDOK);
            return TRUE;
        case WM_CLOSE:
            EndDialog(dialog, kClosedResult);
            return TRUE;
    }
    return FALSE;
}
