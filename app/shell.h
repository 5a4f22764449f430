// The application shell: the state of the main window, its menu bar and the hooks through which
// the wiring of the modes plugs into start-up and the main window.
#pragma once

#include <functional>

#include "frame/messages.h"
#include "platform/api/platform.h"

class Mode;
class Settings;

struct ShellState {
    HINSTANCE instance = nullptr;
    HWND mainWindow = nullptr;
    HWND menuBar = nullptr;  // the soft-key bar last made for the main window, or none
    Mode* currentMode = nullptr;
    SHACTIVATEINFO activation{};
};

// What the wiring of the application fills in; an empty hook does nothing.
struct ShellHooks {
    // Start-up step between loading the settings and showing the main window.
    std::function<void(HINSTANCE instance, HWND mainWindow, Settings& settings)> wire;
    // WM_SIZE of the main window: place the mode windows over its client area.
    std::function<void(HWND mainWindow, int width, int height)> placeModes;
    std::function<void(HWND mainWindow, WPARAM memoNode)> openMemo;
    std::function<void(HWND mainWindow)> showBrowser;
    // WM_CLOSE: false keeps the program running (the user chose to stay).
    std::function<bool(HWND mainWindow)> mayClose;
    // What comes from outside: WM_STARTED, WM_FILECHANGEINFO and WM_HANDOVER, each posted
    // deferred so that it waits for an open question's answer; and WM_DESTROY, at the end.
    std::function<void(HWND mainWindow, UINT msg, WPARAM wParam, LPARAM lParam)> outside;
};

// What the main window works with. It is the creation parameter of the main window, whose
// procedure keeps it in the window's user-data slot.
struct Shell {
    ShellState state;
    ShellHooks hooks;
};
// The shell of a main window made with mainWindowProc; nullptr before its WM_CREATE.
Shell* shellOf(HWND mainWindow);

// Replaces the main window's soft-key bar by one made from the menu resource; gives whether
// the new bar was made. The old bar goes either way, so no stale keys stay on the screen.
bool showMenuBar(HWND owner, int menuId);

LRESULT CALLBACK mainWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The About box, modal, owned by owner; gives IDOK (Done) or 16 (closed).
INT_PTR showAboutBox(HWND owner);
INT_PTR CALLBACK aboutProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
