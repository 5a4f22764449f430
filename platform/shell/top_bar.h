// The bar at the top of the screen that shows the foreground window's title.
#pragma once

#include "platform/api/window.h"

namespace platform {

HWND createTopBar();  // registers the class on first use
HWND topBar();

}  // namespace platform
