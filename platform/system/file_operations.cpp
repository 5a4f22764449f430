// Creating, moving and deleting device files and folders.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <set>
#include <string>

#include "platform/api/files.h"
#include "platform/api/ini_support.h"
#include "platform/api/window.h"
#include "platform/base/text.h"
#include "platform/system/device_root.h"
#include "platform/system/file_info.h"
#include "platform/system/host_errors.h"
#include "platform/system/regular_file.h"

namespace {

struct FileHandle {
    int fd;
};

std::set<FileHandle*>& fileHandles() {
    // Never destroyed, so what is still open at exit stays reachable.
    static auto* live = new std::set<FileHandle*>;
    return *live;
}

BOOL failed(DWORD error) {
    SetLastError(error);
    return FALSE;
}

BOOL succeeded() {
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

platform::HostTarget hostOf(LPCWSTR path, platform::LastName last) {
    if (!path) return {{}, ERROR_INVALID_NAME};
    return platform::confinedHostPath(platform::viewOf(path), last);
}

// The root itself is never moved or removed through a device path.
platform::HostTarget entryOf(LPCWSTR path) {
    auto lexical = path ? platform::hostPathOf(platform::viewOf(path)) : std::nullopt;
    if (!lexical || *lexical == platform::deviceRoot()) return {{}, ERROR_INVALID_NAME};
    return hostOf(path, platform::LastName::Kept);
}

int openFlags(DWORD access, DWORD disposition) {
    // The path has its links resolved; one that appears since is not followed.
    int flags = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY;
    bool reads = access & GENERIC_READ, writes = access & GENERIC_WRITE;
    flags |= reads && writes ? O_RDWR : writes ? O_WRONLY : O_RDONLY;
    switch (disposition) {
        case CREATE_NEW:
            return flags | O_CREAT | O_EXCL;
        case CREATE_ALWAYS:
            return flags | O_CREAT | O_TRUNC;
        case OPEN_EXISTING:
            return flags;
        case OPEN_ALWAYS:
            return flags | O_CREAT;
        case TRUNCATE_EXISTING:
            return flags | O_TRUNC;
        default:
            return -1;
    }
}

DWORD openError(int hostError, DWORD disposition) {
    if (hostError == EEXIST && disposition == CREATE_NEW) return ERROR_FILE_EXISTS;
    if (hostError == ENOENT && disposition != OPEN_EXISTING && disposition != TRUNCATE_EXISTING)
        return ERROR_PATH_NOT_FOUND;
    return platform::errorFromErrno(hostError);
}

}  // namespace

BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES) {
    auto host = entryOf(path);
    if (host.error != ERROR_SUCCESS) return failed(host.error);
    if (mkdir(host.path.c_str(), 0777) != 0) {
        return failed(errno == ENOENT ? ERROR_PATH_NOT_FOUND : platform::errorFromErrno(errno));
    }
    return succeeded();
}

HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD, LPSECURITY_ATTRIBUTES, DWORD disposition,
                   DWORD, HANDLE) {
    auto lexical = path ? platform::hostPathOf(platform::viewOf(path)) : std::nullopt;
    auto host = hostOf(path, platform::LastName::Followed);
    if (lexical == platform::deviceRoot()) host.error = ERROR_INVALID_NAME;
    int flags = openFlags(access, disposition);
    if (host.error != ERROR_SUCCESS || flags < 0) {
        SetLastError(host.error != ERROR_SUCCESS ? host.error : ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    struct stat before {};
    bool existed = stat(host.path.c_str(), &before) == 0;
    if (existed && S_ISDIR(before.st_mode)) {
        SetLastError(disposition == CREATE_NEW ? ERROR_FILE_EXISTS : ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    int fd = open(host.path.c_str(), flags, 0666);
    if (fd < 0) {
        SetLastError(openError(errno, disposition));
        return INVALID_HANDLE_VALUE;
    }
    auto* handle = new FileHandle{fd};
    fileHandles().insert(handle);
    bool reportsExisting = disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS;
    SetLastError(existed && reportsExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

HANDLE DeviceOpenForLibrary(LPCWSTR devicePath, DWORD maxBytes, char* hostPath, DWORD capacity) {
    if (!hostPath) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    auto host = hostOf(devicePath, platform::LastName::Followed);
    DWORD error = host.error;
    int fd = error == ERROR_SUCCESS ? platform::openRegularFile(host.path, error) : -1;
    struct stat st {};
    if (fd >= 0 && (fstat(fd, &st) != 0 || st.st_size > static_cast<off_t>(maxBytes)))
        error = ERROR_FILE_TOO_LARGE;
    std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (error == ERROR_SUCCESS && self.size() + 1 > capacity) error = ERROR_INSUFFICIENT_BUFFER;
    if (error != ERROR_SUCCESS) {
        if (fd >= 0) close(fd);
        SetLastError(error);
        return INVALID_HANDLE_VALUE;
    }
    std::memcpy(hostPath, self.c_str(), self.size() + 1);
    auto* handle = new FileHandle{fd};
    fileHandles().insert(handle);
    SetLastError(ERROR_SUCCESS);
    return handle;
}

BOOL CloseHandle(HANDLE handle) {
    auto* file = static_cast<FileHandle*>(handle);
    if (!fileHandles().erase(file)) return failed(ERROR_INVALID_HANDLE);
    int result = close(file->fd);
    delete file;
    return result == 0 ? succeeded() : failed(platform::errorFromErrno(errno));
}

BOOL MoveFileW(LPCWSTR existingPath, LPCWSTR newPath) {
    auto from = entryOf(existingPath);
    auto to = entryOf(newPath);
    if (from.error != ERROR_SUCCESS) return failed(from.error);
    if (to.error != ERROR_SUCCESS) return failed(to.error);
    // The new name must not exist: a move never destroys another file.
    if (renameat2(AT_FDCWD, from.path.c_str(), AT_FDCWD, to.path.c_str(), RENAME_NOREPLACE) == 0)
        return succeeded();
    if (errno != EINVAL) return failed(platform::errorFromErrno(errno));
    // A file system without the no-replace rename: check first, then rename.
    struct stat st {};
    if (lstat(to.path.c_str(), &st) == 0) return failed(ERROR_ALREADY_EXISTS);
    if (rename(from.path.c_str(), to.path.c_str()) != 0)
        return failed(platform::errorFromErrno(errno));
    return succeeded();
}

BOOL DeleteFileW(LPCWSTR path) {
    auto host = entryOf(path);
    if (host.error != ERROR_SUCCESS) return failed(host.error);
    struct stat st {};
    if (lstat(host.path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return failed(ERROR_ACCESS_DENIED);
    if (unlink(host.path.c_str()) != 0) return failed(platform::errorFromErrno(errno));
    return succeeded();
}

BOOL RemoveDirectoryW(LPCWSTR path) {
    auto host = entryOf(path);
    if (host.error != ERROR_SUCCESS) return failed(host.error);
    if (rmdir(host.path.c_str()) != 0) return failed(platform::errorFromErrno(errno));
    return succeeded();
}

DWORD GetFileAttributesW(LPCWSTR path) {
    auto host = hostOf(path, platform::LastName::Followed);
    if (host.error != ERROR_SUCCESS) {
        SetLastError(host.error);
        return INVALID_FILE_ATTRIBUTES;
    }
    struct stat st {};
    if (stat(host.path.c_str(), &st) != 0) {
        SetLastError(platform::errorFromErrno(errno));
        return INVALID_FILE_ATTRIBUTES;
    }
    SetLastError(ERROR_SUCCESS);
    DWORD attributes = platform::attributesOf(st);
    // A folder that takes no new entries (a read-only mount, or no write permission) is
    // read-only for the program, which cannot save in it.
    if (S_ISDIR(st.st_mode) && access(host.path.c_str(), W_OK) != 0)
        attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes;
}
