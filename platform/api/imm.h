// The input method's composition text.
#pragma once

#include "platform/api/types.h"

struct HIMC__;
using HIMC = HIMC__*;

HIMC ImmGetContext(HWND hwnd);
// With a null buffer or a size of 0, gives the size in bytes the text needs; else copies at
// most bufferBytes bytes and gives the bytes copied. Negative for an unknown context.
LONG ImmGetCompositionStringW(HIMC context, DWORD index, LPVOID buffer, DWORD bufferBytes);
BOOL ImmReleaseContext(HWND hwnd, HIMC context);
