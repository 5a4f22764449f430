// The window procedure of the editor's mode window: it fetches its object from the window's
// user-data slot and routes by message and control identifier.
#pragma once

#include "platform/api/platform.h"

LRESULT CALLBACK editorModeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
