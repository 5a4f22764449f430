// The clipboard and the local memory blocks it holds.
#pragma once

#include "platform/api/types.h"

using SIZE_T = ULONG_PTR;

#define CF_TEXT 1
#define CF_UNICODETEXT 13

#define LMEM_FIXED 0x0000
#define LMEM_MOVEABLE 0x0002
#define LMEM_ZEROINIT 0x0040
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)

HLOCAL LocalAlloc(UINT flags, SIZE_T bytes);
HLOCAL LocalFree(HLOCAL memory);  // nullptr on success, the block itself on failure
SIZE_T LocalSize(HLOCAL memory);  // 0 for an unknown block
LPVOID LocalLock(HLOCAL memory);
BOOL LocalUnlock(HLOCAL memory);

BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
// The clipboard takes ownership of a block made by LocalAlloc; gives it back, or nullptr.
HANDLE SetClipboardData(UINT format, HANDLE data);
HANDLE GetClipboardData(UINT format);  // the clipboard keeps owning the block
BOOL IsClipboardFormatAvailable(UINT format);
