// A stand-in for the program's main window in the harnesses: a top-level window of its own
// class over the work area above the soft-key bar, as start-up places the real one.
#pragma once

#include "platform/api/platform.h"

// Registers the class (white background) and creates the visible window titled title.
HWND createStandInMainWindow(HINSTANCE instance, LPCWSTR className, WNDPROC procedure,
                             LPCWSTR title);
