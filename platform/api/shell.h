// Shell services: resources, dialogs, message boxes, menus and the soft-key bar.
#pragma once

#include "platform/api/types.h"
#include "platform/api/window.h"

// ---- Resources -------------------------------------------------------------------------------
// Resources are C++ records that the program registers in one table at its entry.

#define RT_BITMAP MAKEINTRESOURCEW(2)
#define RT_ICON MAKEINTRESOURCEW(3)
#define RT_MENU MAKEINTRESOURCEW(4)
#define RT_DIALOG MAKEINTRESOURCEW(5)
#define RT_STRING MAKEINTRESOURCEW(6)
#define RT_ACCELERATOR MAKEINTRESOURCEW(9)
#define RT_GROUP_ICON MAKEINTRESOURCEW(14)

// One control of a dialog template, in dialog units.
struct DialogItemTemplate {
    DWORD style;
    DWORD exStyle;
    short x;
    short y;
    short cx;
    short cy;
    WORD id;
    LPCWSTR className;  // "button", "edit", "static", "combobox", "SysTabControl32" ...
    LPCWSTR text;       // for an icon control, "#N" names icon resource N
};

struct DialogTemplate {
    DWORD style;
    DWORD exStyle;
    short x;
    short y;
    short cx;
    short cy;
    LPCWSTR caption;
    LPCWSTR fontFace;  // the dialog font, whose base units convert dialog units to pixels
    WORD fontPoints;
    const DialogItemTemplate* items;
    int itemCount;
};
using LPCDLGTEMPLATEW = const DialogTemplate*;

// One item of a menu; a popup item has children.
struct MenuItemTemplate {
    UINT flags;  // MF_STRING, MF_POPUP, MF_SEPARATOR, MF_GRAYED
    UINT id;
    LPCWSTR text;
    const MenuItemTemplate* children;
    int childCount;
};

struct MenuTemplate {
    const MenuItemTemplate* items;
    int itemCount;
};

struct StringResource {
    LPCWSTR text;
};

struct AcceleratorResource {
    const ACCEL* entries;
    int count;
};

// A picture for icons and bitmaps: 0xAARRGGBB pixels, row by row.
struct PictureResource {
    int width;
    int height;
    const DWORD* pixels;
};

// A bitmap: its size in pixels at 96 dpi, and its picture, which may be finer by a whole
// factor so that it stays sharp on a denser screen.
struct BitmapResource {
    int width;
    int height;
    const PictureResource* picture;
};

struct ResourceEntry {
    LPCWSTR type;  // one of the RT_ numbers
    WORD id;
    const void* data;  // the record for that type
};

struct ResourceTable {
    const ResourceEntry* entries;
    int count;
};

// Registers the program's resources for the instance; the Load and Find calls read them.
BOOL RegisterResourceTable(HINSTANCE instance, const ResourceTable* table);

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax);
HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name);
HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR name);
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);
BOOL DestroyIcon(HICON icon);
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);

// ---- Dialogs ---------------------------------------------------------------------------------

using DLGPROC = INT_PTR(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_CENTER 0x0800L
#define DS_CONTROL 0x0400L

#define WC_DIALOG MAKEINTRESOURCEW(0x8002)

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND owner,
                                DLGPROC dialogProc, LPARAM initParam);
HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent,
                                DLGPROC dialogProc, LPARAM initParam);
BOOL EndDialog(HWND dialog, INT_PTR result);
BOOL IsDialogMessageW(HWND dialog, LPMSG msg);
LRESULT DefDlgProcW(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL MapDialogRect(HWND dialog, LPRECT rect);
LONG GetDialogBaseUnits();

// Full-screen dialogs of the handheld shell.
#define SHIDIM_FLAGS 0x0001
#define SHIDIF_DONEBUTTON 0x0001
#define SHIDIF_SIZEDLG 0x0002
#define SHIDIF_SIZEDLGFULLSCREEN 0x0004
#define SHIDIF_SIPDOWN 0x0008
#define SHIDIF_FULLSCREENNOMENUBAR 0x0010
#define SHIDIF_EMPTYMENU 0x0020

struct SHINITDLGINFO {
    DWORD dwMask;
    HWND hDlg;
    DWORD dwFlags;
};
using PSHINITDLGINFO = SHINITDLGINFO*;

BOOL SHInitDialog(PSHINITDLGINFO info);
BOOL SHInitExtraControls();
