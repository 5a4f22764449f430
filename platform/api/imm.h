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
// NI_COMPOSITIONSTR with CPS_COMPLETE: the text being composed is committed where it is, as the
// input method's own commit would be. FALSE for an unknown context or another action.
#define NI_COMPOSITIONSTR 0x0015
#define CPS_COMPLETE 0x0001
BOOL ImmNotifyIME(HIMC context, DWORD action, DWORD index, DWORD value);
