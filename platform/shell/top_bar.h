// The bar at the top of the screen that shows the foreground window's title.
#pragma once

#include "platform/api/window.h"

namespace platform {

HWND createTopBar();  // registers the class on first use
HWND topBar();
// Shows an OK button at the bar's right while topLevel is the foreground window; a tap on it
// sends WM_COMMAND IDOK to that window.
void requestDoneButton(HWND topLevel);

}  // namespace platform
