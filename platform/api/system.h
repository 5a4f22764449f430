// System services: device files, text streams, registry, clipboard, clock and strings.
#pragma once

#include "platform/api/types.h"

// ---- Registry --------------------------------------------------------------------------------

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000000)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002)))
#define HKEY_USERS (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000003)))

#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_ALL_ACCESS 0xF003F

#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4

#define REG_OPTION_NON_VOLATILE 0
#define REG_CREATED_NEW_KEY 1
#define REG_OPENED_EXISTING_KEY 2

LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, DWORD access, HKEY* result);
LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options,
                     DWORD access, void* security, HKEY* result, LPDWORD disposition);
LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                      LPDWORD dataSize);
LONG RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD dataSize);
LONG RegCloseKey(HKEY key);

// ---- Device files: our own operations beside the platform's ---------------------------------

// Replaces (or creates) a device file with the given bytes, atomically: a failure leaves the
// old file whole. Gives FALSE on failure, with GetLastError set.
BOOL DeviceReplaceFile(LPCWSTR devicePath, const void* data, DWORD size);

// Reads a whole regular device file of at most capacity bytes into buffer and gives its size
// in *size. Gives FALSE with GetLastError set: ERROR_FILE_TOO_LARGE for a longer file,
// ERROR_ACCESS_DENIED for a folder or anything else that is not a regular file. Any thread may
// call it.
BOOL DeviceReadFile(LPCWSTR devicePath, void* buffer, DWORD capacity, DWORD* size);

// The text that a device file of these bytes reads as through the text streams (its encoding
// found as they find it, no line ends changed), into out of outSize units. Gives the units
// written, or with an outSize of 0 the units needed; 0 when out is too small. Any thread may
// call it.
int DeviceDecodeText(const void* bytes, DWORD size, LPWSTR out, int outSize);

// A device folder held open for reading many files below it, from any thread: its path is
// resolved once, and each file below is opened relative to it with the host refusing any step
// out of it. DeviceReadFileIn refuses what DeviceReadFile refuses and reads what it reads
// (a link that stays in the device root is followed); a folder bound from elsewhere on the
// host is a confinement root of its own in the same way. DeviceOpenFolder gives nullptr with
// GetLastError set.
struct DEVICE_FOLDER;
using HDEVICEFOLDER = DEVICE_FOLDER*;
HDEVICEFOLDER DeviceOpenFolder(LPCWSTR devicePath);
// A path outside the folder is read as DeviceReadFile reads it.
BOOL DeviceReadFileIn(HDEVICEFOLDER folder, LPCWSTR devicePath, void* buffer, DWORD capacity,
                      DWORD* size);
void DeviceCloseFolder(HDEVICEFOLDER folder);

// A replacement names its temporary file, beside the file it replaces, only for the moment
// before the rename; a process that dies there leaves it behind. Removes the file at path when
// it is such a file, its writer has ended and it is at least minimumAgeSeconds old; FALSE,
// keeping it, for any other file.
BOOL DeviceRemoveLeftover(LPCWSTR devicePath, DWORD minimumAgeSeconds);

// The host path of a device path, for the few libraries that open files themselves. Gives
// FALSE when the path would leave the device root or the buffer is too small.
BOOL DeviceHostPath(LPCWSTR devicePath, char* hostPath, DWORD capacity);

// Names the memo root. When the start was given an existing notes folder (or a memo file
// outside the device root, whose folder it then is), that host folder is bound there: every
// device path at or below memoRoot lies in it, confined to it as other paths are to the root.
// Call it once the settings are read, before the memo root is used. FALSE for a refused path,
// and with ERROR_ACCESS_DENIED for a notes folder that would be bound at "\", where it would
// hold the program's own files; the device's own memo root is used then.
BOOL DeviceBindMemoRoot(LPCWSTR memoRoot);

// The device path of the memo file the start was given, once DeviceBindMemoRoot has named the
// memo root; FALSE with ERROR_FILE_NOT_FOUND when the start named none, ERROR_ACCESS_DENIED
// when it lies in the device root outside the memo root.
BOOL DeviceStartFile(LPWSTR path, DWORD capacity);

// Moves a device file or folder, with all it holds, to the desktop's Trash (the freedesktop
// layout: TRASH/files and an info/*.trashinfo file with the original host path and the time),
// so that the desktop's file manager can restore it; under a unique name there. TRASH is the
// home trash when it is on the entry's file system, else the top folder's .Trash-UID. Gives
// FALSE with GetLastError set: ERROR_NOT_SUPPORTED when no Trash can take the entry (the caller
// may then ask before deleting it for good), or why the move failed (the entry stays).
BOOL DeviceMoveToTrash(LPCWSTR devicePath);

// The number of entries of a device folder as the host holds them, including those that
// FindFirstFileW leaves out (names a device path cannot express). FALSE with GetLastError set.
BOOL DeviceCountEntries(LPCWSTR folderPath, DWORD* count);

// ---- Code pages ------------------------------------------------------------------------------

#define CP_ACP 0
#define CP_UTF8 65001
// The device's code page for Korean (Unified Hangul Code), as its memo files use it.
#define CP_KOREAN 949

#define WC_NO_BEST_FIT_CHARS 0x00000400

// UTF-8 and the Korean code page: a length of -1 converts up to and with the terminator; an
// output size of 0 asks for the size needed. Gives the units written (or needed), 0 on
// failure. Any thread may call them. From UTF-16 to the Korean code page, a character it has
// no form for becomes '?' and sets *usedDefaultChar.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR out,
                        int outSize);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR text, int length, LPSTR out,
                        int outSize, LPCSTR defaultChar, BOOL* usedDefaultChar);

// ---- Unicode forms and character classes ----------------------------------------------------

typedef enum _NORM_FORM {
    NormalizationOther = 0,
    NormalizationC = 0x1,
    NormalizationD = 0x2,
    NormalizationKC = 0x5,
    NormalizationKD = 0x6,
} NORM_FORM;

// The text in the normalization form; a length of -1 reads up to the terminator. Gives the
// units written, or with an output size of 0 an estimate of the size needed; 0 on failure (a
// lone surrogate, an output too small). Any thread may call it.
int NormalizeString(NORM_FORM form, LPCWSTR source, int sourceLength, LPWSTR out, int outSize);

// Lowercases length units in place, each character to one of the same length. Gives length.
DWORD CharLowerBuffW(LPWSTR text, DWORD length);
DWORD CharUpperBuffW(LPWSTR text, DWORD length);

#define CT_CTYPE3 0x0004
#define C3_NONSPACING 0x0001
#define C3_DIACRITIC 0x0002

// One type word per unit of the text; for CT_CTYPE3, C3_NONSPACING marks a character that
// combines with the one before it. Both units of a pair get the pair's type.
BOOL GetStringTypeW(DWORD infoType, LPCWSTR source, int length, WORD* types);
