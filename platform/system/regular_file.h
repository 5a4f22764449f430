// Reading host files that anyone may have put in the device root: only regular files, opened
// so that a pipe or a device cannot block, and never read further than the caller's bound.
#pragma once

#include <optional>
#include <string>

#include "platform/api/types.h"

namespace platform {

// A descriptor of a regular file opened for reading, or -1 with the error: ERROR_FILE_NOT_FOUND
// or ERROR_PATH_NOT_FOUND when there is none, ERROR_ACCESS_DENIED for anything else.
int openRegularFile(const std::string& hostPath, DWORD& error);

// At most limit bytes from the start of the file; none when reading fails or memory runs out.
std::optional<std::string> readPrefix(int fd, size_t limit);

// The whole of a regular file of at most limit bytes, or the error (ERROR_FILE_TOO_LARGE for
// a longer one).
std::optional<std::string> readRegularFile(const std::string& hostPath, size_t limit, DWORD& error);

// Reads the whole regular file open at fd, which it closes, into buffer of capacity bytes:
// ERROR_FILE_TOO_LARGE for a longer file, ERROR_ACCESS_DENIED for anything not a regular file.
DWORD readWholeFile(int fd, char* buffer, DWORD capacity, DWORD& size);

// DeviceReadFile's error: the device path resolved against the device root, link by link.
DWORD readConfinedDeviceFile(LPCWSTR devicePath, char* buffer, DWORD capacity, DWORD& size);

}  // namespace platform
