// Basic types, handles and helper macros of the platform API.
// Text is UTF-16 (WCHAR is char16_t); pointer-sized message parameters, since the program keeps
// procedures and object pointers in them on a 64-bit host.
#pragma once

#include <cstddef>
#include <cstdint>

#define WINAPI
#define CALLBACK
#define APIENTRY

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using INT = int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using BOOL = int;
using BOOLEAN = BYTE;
using CHAR = char;
using WCHAR = char16_t;
using TCHAR = char16_t;
using LPSTR = char*;
using LPCSTR = const char*;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using LPTSTR = WCHAR*;
using LPCTSTR = const WCHAR*;

// The one surrogate rule of UTF-16: a high unit followed by a low unit is one character; any
// other surrogate unit stands alone.
constexpr bool IS_HIGH_SURROGATE(char32_t u) {
    // Taking char32_t keeps a whole code point intact: 0x1D800 is no surrogate, yet cut to 16 bits
    // it would become 0xD800 and pass.
    return u >= 0xD800 && u <= 0xDBFF;
}
constexpr bool IS_LOW_SURROGATE(char32_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}
// The order of the units counts: U+1F600 is 0xD83D followed by 0xDE00, and the same two units
// swapped give false.
constexpr bool IS_SURROGATE_PAIR(char32_t high, char32_t low) {
    return IS_HIGH_SURROGATE(high) && IS_LOW_SURROGATE(low);
}
using LPVOID = void*;
using LPCVOID = const void*;
using PVOID = void*;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;
using LPLONG = LONG*;
using LPINT = int*;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using ATOM = WORD;
using COLORREF = DWORD;
using HRESULT = LONG;
using LCID = DWORD;

// Makes each handle a pointer to its own incomplete struct, so passing an HMENU where an HWND is
// wanted fails to compile. The use supplies the closing semicolon.
#define DECLARE_PLATFORM_HANDLE(name) \
    struct name##__;                  \
    using name = name##__*
DECLARE_PLATFORM_HANDLE(HWND);
DECLARE_PLATFORM_HANDLE(HINSTANCE);
DECLARE_PLATFORM_HANDLE(HMENU);
DECLARE_PLATFORM_HANDLE(HDC);
DECLARE_PLATFORM_HANDLE(HICON);
DECLARE_PLATFORM_HANDLE(HACCEL);
DECLARE_PLATFORM_HANDLE(HRSRC);
DECLARE_PLATFORM_HANDLE(HKEY);
DECLARE_PLATFORM_HANDLE(HTREEITEM);
DECLARE_PLATFORM_HANDLE(HIMAGELIST);
#undef DECLARE_PLATFORM_HANDLE
// GDI objects share one handle space so SelectObject and DeleteObject take any of them.
struct HGDIOBJ__;
using HGDIOBJ = HGDIOBJ__*;
using HFONT = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HPEN = HGDIOBJ;
using HBITMAP = HGDIOBJ;
using HRGN = HGDIOBJ;
using HMODULE = HINSTANCE;
using HGLOBAL = void*;
using HLOCAL = void*;
using HCURSOR = HICON;
using HANDLE = void*;
using LPHANDLE = HANDLE*;

#ifndef TRUE
// BOOL is a plain int, so a true result may be another nonzero value; compare with FALSE, not with
// TRUE.
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef NULL
#define NULL nullptr
#endif
// All bits set, hence not null: a null test does not catch it.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)))
#define MAX_PATH 260

struct POINT {
    LONG x;
    LONG y;
};
using LPPOINT = POINT*;

struct SIZE {
    LONG cx;
    LONG cy;
};
using LPSIZE = SIZE*;

// By the platform's convention right and bottom lie just outside, so the width is right - left
// with no 1 added.
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;

// The day of the week, 0 for Sunday, sits between month and day; a positional initializer has to
// allow for it.
struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;

// Join the halves by shifting the high one up 32 bits; the struct is aligned only for a DWORD, so
// it can't simply be read as a 64-bit integer.
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

constexpr WORD LOWORD(DWORD_PTR v) {
    return static_cast<WORD>(v & 0xFFFF);
}
// Takes bits 16 to 31 and drops anything above them: 0x00120034 gives 0x0012.
constexpr WORD HIWORD(DWORD_PTR v) {
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
constexpr BYTE LOBYTE(DWORD_PTR v) {
    return static_cast<BYTE>(v & 0xFF);
}
// The high word is widened before the shift; as a promoted int, 0x8000 or more would run into the
// sign bit.
constexpr DWORD MAKELONG(WORD lo, WORD hi) {
    return static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16);
}
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) {
    return static_cast<WPARAM>(MAKELONG(lo, hi));
}
// MAKELONG is unsigned, so on a 64-bit host a high word of 0xFFFF still gives a positive LPARAM.
// Test the halves, not the sign of the whole.
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) {
    return static_cast<LPARAM>(MAKELONG(lo, hi));
}
constexpr LRESULT MAKELRESULT(WORD lo, WORD hi) {
    return static_cast<LRESULT>(MAKELONG(lo, hi));
}
// The cast through SHORT brings back negative coordinates, as when the stylus is dragged left of a
// window: 0xFFFB becomes -5, not 65531.
constexpr int GET_X_LPARAM(LPARAM lp) {
    return static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lp)));
}
constexpr int GET_Y_LPARAM(LPARAM lp) {
    return static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lp)));
}
// Red goes in the lowest byte, the reverse of the usual hex notation: RGB(0x12, 0x34, 0x56) is
// 0x563412.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
           (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) {
    return static_cast<BYTE>(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c) {
    return static_cast<BYTE>((c >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF c) {
    return static_cast<BYTE>((c >> 16) & 0xFF);
}

// Resource numbers travel as pointers whose value is below 0x10000.
#define MAKEINTRESOURCEW(i) (reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEW
// Null passes too, so test for it separately where it means something else. Test before reading
// the pointer as text.
#define IS_INTRESOURCE(p) ((reinterpret_cast<ULONG_PTR>(p) >> 16) == 0)
