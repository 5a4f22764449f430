// The program's private messages to the main window: the modes send the first two to ask for a
// switch; the last two are posted.
#pragma once

#include "platform/api/platform.h"

constexpr UINT WM_OPENMEMO = WM_USER + 2;     // wParam: the MemoNode of a memo file
constexpr UINT WM_SHOWBROWSER = WM_USER + 3;  // no parameters
// Posted once the first screen is painted: the work that must not delay it (the watch of the
// memo root, the memo the start names).
constexpr UINT WM_STARTED = WM_USER + 4;
// A memo a later start hands over: wParam HANDOVER_MEMO or HANDOVER_OUTSIDE, lParam its path.
constexpr UINT WM_HANDOVER = WM_USER + 5;
