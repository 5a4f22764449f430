// What the window procedures of every mode share.
#pragma once

#include "platform/api/platform.h"

class Mode;

// How one mode's window takes a message other than WM_SIZE and WM_PAINT: true when it took the
// message, which then answers 0.
using ModeRoute = bool (*)(Mode& mode, UINT msg, WPARAM wParam, LPARAM lParam);

// The body of a mode window's procedure: fetches the mode from the window's user-data slot, lays
// it out on WM_SIZE, paints it on WM_PAINT and offers it the rest through route. What none of
// them takes, and every message before the mode is installed, goes to DefWindowProcW.
LRESULT routeModeMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, ModeRoute route);
