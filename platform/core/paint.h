// Update regions and the paint cycle.
#pragma once

#include "platform/api/window.h"

namespace platform {

// WM_PAINT for the first shown window, parents first, that has an update region.
bool takePaint(MSG& msg);
// A procedure that answered WM_PAINT without painting must not get it forever.
void validateAfterPaint(HWND hwnd);
unsigned paintsOf(HWND hwnd);  // how often BeginPaint ran for the window
// Gives the window a surface of its current size, keeping what fits of the old picture.
void resizeSurface(HWND hwnd);

}  // namespace platform
