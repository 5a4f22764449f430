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

// ---- Change notification of the handheld shell -------------------------------------------------

// A window registered with SHChangeNotifyRegister is posted WM_FILECHANGEINFO for each change
// below the watched folder, deferred as PostDeferredMessageW does, so that it waits for an open
// question's answer: wParam 0, lParam a FILECHANGENOTIFY that the window frees with
// SHChangeNotifyFree. dwItem1 (and for a rename dwItem2, the new path) point to device paths.
// Changes are coalesced (a file written many times in a moment is one SHCNE_UPDATEITEM), and
// this process's own file operations are not reported.
#define WM_FILECHANGEINFO (WM_APP + 0x0101)

#define SHCNE_RENAMEITEM 0x00000001
#define SHCNE_CREATE 0x00000002
#define SHCNE_DELETE 0x00000004
#define SHCNE_MKDIR 0x00000008
#define SHCNE_RMDIR 0x00000010
#define SHCNE_UPDATEDIR 0x00001000
#define SHCNE_UPDATEITEM 0x00002000
#define SHCNE_RENAMEFOLDER 0x00020000
#define SHCNE_ALLEVENTS 0x7FFFFFFF
// Our own, beside the platform's: the host's limit on watched folders was reached, so changes
// in some folders below dwItem1 are not seen. Sent once a registration, whatever the mask.
#define SHCNE_WATCHLIMIT 0x40000000

#define SHCNF_PATH 0x0001

struct SHCHANGENOTIFYENTRY {
    DWORD dwEventMask;
    LPWSTR pszWatchDir;
    BOOL fRecursive;
};

struct FILECHANGEINFO {
    DWORD cbSize;
    LONG wEventId;
    ULONG uFlags;
    DWORD_PTR dwItem1;  // pointer-sized, as it holds a pointer
    DWORD_PTR dwItem2;
    DWORD dwAttributes;
    FILETIME ftModified;
    ULONG nFileSize;
};

struct FILECHANGENOTIFY {
    DWORD dwRefCount;
    FILECHANGEINFO fci;
};

// Watches entry->pszWatchDir (and, with fRecursive, every folder below it) for the window; one
// registration a window, a new one replacing the old. FALSE for a folder that cannot be watched.
BOOL SHChangeNotifyRegister(HWND hwnd, SHCHANGENOTIFYENTRY* entry);
BOOL SHChangeNotifyDeregister(HWND hwnd);
void SHChangeNotifyFree(FILECHANGENOTIFY* notify);
