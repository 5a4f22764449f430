// Device files and folders, wide-character text streams, local time and string comparison.
#pragma once

#include "platform/api/types.h"

// ---- Files and folders -----------------------------------------------------------------------

#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFF

#define GENERIC_READ 0x80000000
#define GENERIC_WRITE 0x40000000
#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002

#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5

struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwOID;
    WCHAR cFileName[MAX_PATH];
};
using LPWIN32_FIND_DATAW = WIN32_FIND_DATAW*;

// A path whose last name holds '*' or '?' lists the folder's matching entries (never "." or
// ".."); any other path describes that one entry.
HANDLE FindFirstFileW(LPCWSTR fileName, LPWIN32_FIND_DATAW findData);
BOOL FindNextFileW(HANDLE search, LPWIN32_FIND_DATAW findData);
BOOL FindClose(HANDLE search);

// How much of each entry FindFirstFileExW and the FindNextFileW calls on its search fill in.
// FindExInfoStandard and FindExInfoBasic fill the whole record, as FindFirstFileW does.
// FindExInfoNamesAndKinds, this platform's own, fills only cFileName and the
// FILE_ATTRIBUTE_DIRECTORY bit (else FILE_ATTRIBUTE_ARCHIVE), leaving times and sizes zero:
// most entries then need no look at the file itself. Both list the same entries.
enum FINDEX_INFO_LEVELS { FindExInfoStandard, FindExInfoBasic, FindExInfoNamesAndKinds };
enum FINDEX_SEARCH_OPS { FindExSearchNameMatch };
// Only FindExSearchNameMatch, without a filter or flags; anything else is
// ERROR_INVALID_PARAMETER.
HANDLE FindFirstFileExW(LPCWSTR fileName, FINDEX_INFO_LEVELS infoLevel, LPVOID findFileData,
                        FINDEX_SEARCH_OPS searchOp, LPVOID searchFilter, DWORD additionalFlags);

BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES security);
HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES security,
                   DWORD disposition, DWORD flagsAndAttributes, HANDLE templateFile);
BOOL CloseHandle(HANDLE handle);
// Never replaces: fails with ERROR_ALREADY_EXISTS when the new path exists.
BOOL MoveFileW(LPCWSTR existingPath, LPCWSTR newPath);
BOOL DeleteFileW(LPCWSTR path);
BOOL RemoveDirectoryW(LPCWSTR path);
DWORD GetFileAttributesW(LPCWSTR path);

// ---- Wide-character text streams -------------------------------------------------------------
// The device's streams are a type of their own, not the C library's FILE. fgetws, fputws and
// fclose live in the stream's namespace and are found from their stream argument, so they
// never meet the C library's functions of the same names (which <cstdio> refers to in its own
// declarations). There is no line-end translation. Reading takes UTF-8 (a byte-order mark is
// skipped), UTF-16 with a byte-order mark, code page 949 when the bytes are valid there, else
// the encoding ICU's charset detector names whose text gives the bytes back exactly; a file
// that no encoding gives back is read as UTF-8 and flagged (DeviceStreamEncoding). Mode "w"
// collects the text; fclose writes it in the encoding the file already has (new files: UTF-8
// without a byte-order mark) by atomic replacement, and gives EOF when that fails, keeping the
// old file. Two failures are questions for the user: ERROR_NO_UNICODE_TRANSLATION, the text
// holds a character that encoding cannot hold; ERROR_INVALID_DATA, the file being replaced is
// one that no encoding gives back exactly. Mode "w, ccs=UTF-8" (or "ccs=UTF-16LE") writes in
// that encoding whatever the file had, for the save the user agreed to.

#ifndef EOF
#define EOF (-1)
#endif

namespace device_io {

struct Stream;

// "r" or "w" ('t' and 'b' are accepted), "w" with ", ccs=UTF-8" or ", ccs=UTF-16LE"
Stream* _wfopen(LPCWSTR path, LPCWSTR mode);
// Reads up to count - 1 characters, stopping after a line feed; nullptr at the end.
WCHAR* fgetws(WCHAR* buffer, int count, Stream* stream);
int fputws(LPCWSTR text, Stream* stream);  // non-negative, or EOF
int fclose(Stream* stream);                // 0, or EOF

}  // namespace device_io

using DeviceStream = device_io::Stream;
using device_io::_wfopen;

// Our own: the encoding a stream reads or will write ("UTF-8", "UTF-16LE", "windows-949", or
// the detected name such as "windows-1252") into name, and in *exact whether the file's bytes
// come back exactly from its text (FALSE: show a notice; a save over it asks first).
BOOL DeviceStreamEncoding(DeviceStream* stream, char* name, DWORD capacity, BOOL* exact);

// ---- Local time and strings ------------------------------------------------------------------

void GetLocalTime(LPSYSTEMTIME time);

// Locale-aware comparison of the host's locale (root collation for C and POSIX): negative,
// zero or positive.
int lstrcmpW(LPCWSTR a, LPCWSTR b);
int lstrcmpiW(LPCWSTR a, LPCWSTR b);
