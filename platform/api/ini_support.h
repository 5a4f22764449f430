// Support for libraries that write only to a C stream (the INI library's dump) or read only
// from a host path (its loader).
#pragma once

#include <cstdio>
#include <string>

#include "platform/api/types.h"

// Opens a stream whose bytes collect in memory; nullptr when it cannot be made.
FILE* OpenMemoryStream();

// Closes a stream from OpenMemoryStream and gives the bytes written to it. FALSE (and bytes
// left empty) when writing or closing failed, so that no partial text is taken for the whole.
BOOL CloseMemoryStream(FILE* stream, std::string* bytes);

// Opens a device file for a library that reads only from a host path: only a regular file of
// at most maxBytes, opened so that a pipe or a device cannot block. Gives the handle, and in
// hostPath a path that reads the file's bytes as they were checked until CloseHandle (a copy,
// which the file growing since cannot change); else INVALID_HANDLE_VALUE
// with GetLastError ERROR_FILE_NOT_FOUND or ERROR_PATH_NOT_FOUND when nothing is there, or
// ERROR_ACCESS_DENIED or ERROR_FILE_TOO_LARGE for what is there but refused.
HANDLE DeviceOpenForLibrary(LPCWSTR devicePath, DWORD maxBytes, char* hostPath, DWORD capacity);
