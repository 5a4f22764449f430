// The window procedure of the browser's mode window.
#pragma once

#include "platform/api/platform.h"

// Fetches the mode from the window's user-data slot; passes on every notification and the
// commands of the three panes only: the menu's commands come to the mode from the main window.
LRESULT CALLBACK browserModeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
