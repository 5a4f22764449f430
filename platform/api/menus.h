// Menus, popup menus and the soft-key menu bar.
#pragma once

#include "platform/api/types.h"
#include "platform/api/window.h"

// Menu item flags
#define MF_STRING 0x0000U
#define MF_ENABLED 0x0000U
#define MF_UNCHECKED 0x0000U
#define MF_BYCOMMAND 0x0000U
#define MF_GRAYED 0x0001U
#define MF_DISABLED 0x0002U
#define MF_CHECKED 0x0008U
#define MF_POPUP 0x0010U
#define MF_BYPOSITION 0x0400U
#define MF_SEPARATOR 0x0800U

// TrackPopupMenuEx flags
#define TPM_LEFTALIGN 0x0000U
#define TPM_TOPALIGN 0x0000U
#define TPM_LEFTBUTTON 0x0000U
#define TPM_HORIZONTAL 0x0000U
#define TPM_CENTERALIGN 0x0004U
#define TPM_RIGHTALIGN 0x0008U
#define TPM_VCENTERALIGN 0x0010U
#define TPM_BOTTOMALIGN 0x0020U
#define TPM_VERTICAL 0x0040U
#define TPM_NONOTIFY 0x0080U
#define TPM_RETURNCMD 0x0100U

struct TPMPARAMS {
    UINT cbSize;
    RECT rcExclude;
};
using LPTPMPARAMS = TPMPARAMS*;

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);  // destroys its submenus too
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCWSTR text);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);  // 0xFFFFFFFF for a submenu or no item
// Both give the previous state (MF_GRAYED / MF_CHECKED bits), or 0xFFFFFFFF for no such item.
UINT EnableMenuItem(HMENU menu, UINT item, UINT enable);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);
// A modal popup: runs the queue until an item is chosen or the menu is cancelled. The chosen
// command is posted to owner as WM_COMMAND, or given back with TPM_RETURNCMD.
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS params);

// ---- The soft-key menu bar of the handheld shell --------------------------------------------

#define SHCMBF_EMPTYBAR 0x0001
#define SHCMBF_HIDDEN 0x0002
#define SHCMBF_HIDESIPBUTTON 0x0004
#define SHCMBF_COLORBK 0x0008
#define SHCMBF_HMENU 0x0010

#define SHCMBM_GETMENU (WM_USER + 402)  // gives the bar's HMENU

struct SHMENUBARINFO {
    DWORD cbSize;  // sizeof(SHMENUBARINFO)
    HWND hwndParent;
    DWORD dwFlags;
    UINT nToolBarId;  // with SHCMBF_HMENU: the menu resource
    HINSTANCE hInstRes;
    int nBmpId;
    int cBmpImages;
    HWND hwndMB;  // out: the bar
    COLORREF clrBk;
};
using PSHMENUBARINFO = SHMENUBARINFO*;

// Makes the bar at the bottom of the screen: each top-level item of the menu is a soft key
// (F1, F2); a key with a submenu opens it upwards, a key with a command sends it to the parent.
BOOL SHCreateMenuBar(PSHMENUBARINFO info);

struct SHACTIVATEINFO {
    DWORD cbSize;  // sizeof(SHACTIVATEINFO)
    HWND hwndLastFocus;
    UINT fSipUp : 1;
    UINT fSipOnDeactivation : 1;
    UINT fActive : 1;
    UINT fReserved : 29;
};
using PSHACTIVATEINFO = SHACTIVATEINFO*;

#define SHA_INPUTDIALOG 0x00000001

BOOL SHHandleWMActivate(HWND hwnd, WPARAM wParam, LPARAM lParam, PSHACTIVATEINFO info, DWORD flags);
BOOL SHHandleWMSettingChange(HWND hwnd, WPARAM wParam, LPARAM lParam, PSHACTIVATEINFO info);
