// A window's text as the window itself answers WM_GETTEXT: controls keep their own.
#pragma once

#include <string>

#include "platform/api/window.h"

namespace platform {

std::u16string windowText(HWND hwnd);

}  // namespace platform
