// Registration of the program's own window classes (the modes and the memo viewer).
#pragma once

#include "platform/api/platform.h"

// Registers a class with the given procedure (the default one unless said), CS_HREDRAW |
// CS_VREDRAW, the program icon and a white background; gives its atom, or 0 when it fails.
ATOM registerClass(HINSTANCE instance, LPCWSTR className, WNDPROC procedure = DefWindowProcW);
