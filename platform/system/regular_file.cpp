/*
 * Reads bounded regular files in two ways: into a string that grows as it is read, or into a
 * buffer the caller provides. DeviceReadFile takes the second way: the device path is resolved to
 * a host path, opened, checked and read, and the descriptor is closed before the result comes
 * back. Both ways try to read one byte past the bound, so a file that is too long is reported as
 * an error and not cut short.
 */
#include "platform/system/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "platform/api/system.h"
#include "platform/api/window.h"
#include "platform/base/text.h"
#include "platform/system/device_root.h"
#include "platform/system/host_errors.h"
#include "platform/system/resolved_path.h"

namespace platform {

int openRegularFile(const std::string& hostPath, DWORD& error) {
    int fd = openResolved(hostPath, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error = errno == ENOENT || errno == ENOTDIR ? errorFromErrno(errno) : ERROR_ACCESS_DENIED;
        return -1;
    }
    // The check is on the open descriptor, so it judges the very file that will be read, whatever
    // happens to the name meanwhile.
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        error = ERROR_ACCESS_DENIED;
        return -1;
    }
    error = ERROR_SUCCESS;
    return fd;
}

std::optional<std::string> readPrefix(int fd, size_t limit) {
    try {
        std::string bytes;
        char buffer[16384];
        while (bytes.size() < limit) {
            // The last read is cut to what the limit leaves: with a limit of 20000, full reads ask
            // for 16384 bytes and then 3616.
            size_t want = std::min(sizeof buffer, limit - bytes.size());
            ssize_t n = read(fd, buffer, want);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return std::nullopt;
            if (n == 0) break;
            bytes.append(buffer, static_cast<size_t>(n));
        }
        return bytes;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::optional<std::string> readRegularFile(const std::string& hostPath, size_t limit,
                                           DWORD& error) {
    int fd = openRegularFile(hostPath, error);
    if (fd < 0) return std::nullopt;
    // One byte more than allowed tells a file that is too long from one that just fits.
    auto bytes = readPrefix(fd, limit + 1);
    close(fd);
    // Running out of memory also ends here and is reported as ERROR_ACCESS_DENIED.
    if (!bytes) {
        error = ERROR_ACCESS_DENIED;
        return std::nullopt;
    }
    // With a limit of 100, up to 101 bytes are asked for: 100 read means the file fits, 101 that
    // it is too long.
    if (bytes->size() > limit) {
        error = ERROR_FILE_TOO_LARGE;
        return std::nullopt;
    }
    return bytes;
}

}  // namespace platform

namespace {
// Reads until the buffer is full or the file ends; -1 when reading fails.
ssize_t readInto(int fd, char* buffer, size_t capacity) {
    size_t have = 0;
    while (have < capacity) {
        ssize_t n = read(fd, buffer + have, capacity - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        have += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(have);
}

}  // namespace

namespace platform {

// Sets size only on success; on an error the buffer may already be partly filled.
DWORD readWholeFile(int fd, char* buffer, DWORD capacity, DWORD& size) {
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return ERROR_ACCESS_DENIED;
    }
    if (st.st_size > static_cast<off_t>(capacity)) {
        close(fd);
        return ERROR_FILE_TOO_LARGE;
    }
    // One byte more than the room tells a file that grew since from one that just fits.
    char extra = 0;
    ssize_t n = readInto(fd, buffer, capacity);
    // The extra read is tried only when the buffer was filled to the end. With capacity 0, an
    // empty file gives 0 here and succeeds.
    bool grew = n == static_cast<ssize_t>(capacity) && readInto(fd, &extra, 1) == 1;
    close(fd);
    if (n < 0) return ERROR_ACCESS_DENIED;
    if (grew) return ERROR_FILE_TOO_LARGE;
    size = static_cast<DWORD>(n);
    return ERROR_SUCCESS;
}

DWORD readConfinedDeviceFile(LPCWSTR devicePath, char* buffer, DWORD capacity, DWORD& size) {
    HostTarget host = confinedHostPath(viewOf(devicePath));
    if (host.error != ERROR_SUCCESS) return host.error;
    DWORD error = ERROR_SUCCESS;
    int fd = openRegularFile(host.path, error);
    if (fd < 0) return error;
    // The descriptor passes to readWholeFile, which closes it on every path, so it must not be
    // closed here.
    return readWholeFile(fd, buffer, capacity, size);
}

}  // namespace platform

BOOL DeviceReadFile(LPCWSTR devicePath, void* buffer, DWORD capacity, DWORD* size) {
    // A null buffer is accepted with capacity 0: an empty file then succeeds, and a longer one
    // gives ERROR_FILE_TOO_LARGE.
    if (!devicePath || !size || (!buffer && capacity > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DWORD error =
        platform::readConfinedDeviceFile(devicePath, static_cast<char*>(buffer), capacity, *size);
    SetLastError(error);
    return error == ERROR_SUCCESS ? TRUE : FALSE;
}
