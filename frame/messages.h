// The program's private messages, sent (never posted) to the main window by the modes to ask
// for a switch.
#pragma once

#include "platform/api/platform.h"

constexpr UINT WM_OPENMEMO = WM_USER + 2;     // wParam: the MemoNode of a memo file
constexpr UINT WM_SHOWBROWSER = WM_USER + 3;  // no parameters
// Posted deferred once at start, so that it waits under an open question: offer the drafts.
constexpr UINT WM_OFFERDRAFTS = WM_USER + 20;
