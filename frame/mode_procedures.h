// What the window procedures of every mode share: each fetches its object from the window's
// user-data slot, lays the mode out on WM_SIZE and paints it on WM_PAINT.
#pragma once

#include "platform/api/platform.h"

class Mode;

// The object of a mode window, or nullptr before it is installed.
Mode* modeOf(HWND hwnd);
LRESULT modeOnSize(Mode& mode, WPARAM wParam, LPARAM lParam);
LRESULT modeOnPaint(Mode& mode, HWND hwnd, WPARAM wParam, LPARAM lParam);
