// The window tree as JSON, one object a line, for scripts and tests.
#pragma once

#include <ostream>
#include <string>

#include "platform/api/window.h"

namespace platform {

void dumpWindows(std::ostream& out);
std::string dumpWindow(HWND hwnd);

}  // namespace platform
