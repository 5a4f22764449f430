// Creating, moving and deleting device files and folders.
#include <fcntl.h>
#include <sys/mman.h>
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
#include "platform/system/own_changes.h"
#include "platform/system/regular_file.h"
#include "platform/system/resolved_path.h"

namespace {

// The object behind a HANDLE from CreateFileW or DeviceOpenForLibrary. It owns the descriptor, and
// CloseHandle closes the one and frees the other.
struct FileHandle {
    int fd;
};

// Holds each handle given out here until CloseHandle erases it, so a value passed back can be
// checked before it is dereferenced.
std::set<FileHandle*>& fileHandles() {
    // Never destroyed, so what is still open at exit stays reachable.
    static auto* live = new std::set<FileHandle*>;
    return *live;
}

BOOL failed(DWORD error) {
    SetLastError(error);
    return FALSE;
}

// Success resets the last error too, so a code left by an earlier call is not taken for this
// one's.
BOOL succeeded() {
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

platform::HostTarget hostOf(LPCWSTR path, platform::LastName last) {
    if (!path) return {{}, ERROR_INVALID_NAME};
    return platform::confinedHostPath(platform::viewOf(path), last);
}

// The root and the bound folder are never moved or removed through a device path.
platform::HostTarget entryOf(LPCWSTR path) {
    // The lexical path is compared, before links are resolved, so it is the spelling the caller
    // used that must not name a base folder.
    auto lexical = path ? platform::hostPathOf(platform::viewOf(path)) : std::nullopt;
    if (!lexical || platform::isConfinementBase(*lexical)) return {{}, ERROR_INVALID_NAME};
    // With the last name kept, a symbolic link there is itself moved or deleted, not what it
    // points to.
    return hostOf(path, platform::LastName::Kept);
}

// Gives -1 for an unknown disposition, which CreateFileW turns into ERROR_INVALID_PARAMETER. For
// example, read and write access with CREATE_NEW adds O_RDWR, O_CREAT and O_EXCL to the fixed
// flags, so the open fails if the name is already taken.
int openFlags(DWORD access, DWORD disposition) {
    // The path has its links resolved; one that appears since is not followed.
    // A pipe or a device must not block the open; on a regular file O_NONBLOCK changes nothing.
    int flags = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
    bool reads = access & GENERIC_READ, writes = access & GENERIC_WRITE;
    // Access that asks for neither reading nor writing still opens for reading, as open needs one
    // of the three modes.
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
    // These dispositions would have created a missing file, so ENOENT means that a folder on the
    // way to it is missing.
    if (hostError == ENOENT && disposition != OPEN_EXISTING && disposition != TRUNCATE_EXISTING)
        return ERROR_PATH_NOT_FOUND;
    return platform::errorFromErrno(hostError);
}

// The library opens the path later, when the file could have grown past the bound; it reads
// a copy in memory of what was checked instead.
int copyInMemory(const std::string& hostPath, DWORD maxBytes, DWORD& error) {
    auto bytes = platform::readRegularFile(hostPath, maxBytes, error);
    if (!bytes) return -1;
    int fd = memfd_create("brenquil-library-copy", MFD_CLOEXEC);
    // A short write counts as failure, so the library never gets a truncated copy.
    if (fd >= 0 && write(fd, bytes->data(), bytes->size()) == static_cast<ssize_t>(bytes->size()))
        return fd;
    if (fd >= 0) close(fd);
    error = ERROR_NOT_ENOUGH_MEMORY;
    return -1;
}

}  // namespace

BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES) {
    auto host = entryOf(path);
    if (host.error != ERROR_SUCCESS) return failed(host.error);
    // Noted before the change is made, so that a watch which sees the event at once already finds
    // the note.
    platform::noteOwnChange(host.path);
    platform::ResolvedEntry entry(host.path);
    if (entry.folder() < 0 || mkdirat(entry.folder(), entry.name().c_str(), 0777) != 0) {
        // The new folder's own absence is no error here, so ENOENT is about its parent and becomes
        // ERROR_PATH_NOT_FOUND.
        return failed(errno == ENOENT ? ERROR_PATH_NOT_FOUND : platform::errorFromErrno(errno));
    }
    return succeeded();
}

HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD, LPSECURITY_ATTRIBUTES, DWORD disposition,
                   DWORD, HANDLE) {
    auto lexical = path ? platform::hostPathOf(platform::viewOf(path)) : std::nullopt;
    auto host = hostOf(path, platform::LastName::Followed);
    // Unlike entryOf, this follows a link in the last name, so the base folders have to be refused
    // separately.
    if (lexical && platform::isConfinementBase(*lexical)) host.error = ERROR_INVALID_NAME;
    int flags = openFlags(access, disposition);
    if (host.error != ERROR_SUCCESS || flags < 0) {
        SetLastError(host.error != ERROR_SUCCESS ? host.error : ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    struct stat before {};
    // Looked up before the open, which may create the file; afterwards a new file could not be
    // told from an old one.
    bool existed = platform::statResolved(host.path, before) == 0;
    if (!existed) platform::noteOwnChange(host.path);
    // Folders, pipes and devices are refused before the open can act on them. CREATE_NEW reports
    // that the name is taken, the others that access is denied.
    if (existed && !S_ISREG(before.st_mode)) {
        SetLastError(disposition == CREATE_NEW ? ERROR_FILE_EXISTS : ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    int fd = platform::openResolved(host.path, flags, 0666);
    if (fd < 0) {
        SetLastError(openError(errno, disposition));
        return INVALID_HANDLE_VALUE;
    }
    // What was put there since the check is refused as well: only regular files are opened.
    struct stat opened {};
    if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    auto* handle = new FileHandle{fd};
    fileHandles().insert(handle);
    bool reportsExisting = disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS;
    // ERROR_ALREADY_EXISTS goes with a valid handle here: CREATE_ALWAYS on an existing file
    // succeeds and sets it. Callers must judge failure by the returned handle, not by the last
    // error.
    SetLastError(existed && reportsExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

// Gives the library a path to an in-memory copy of the device file. The returned handle keeps that
// copy's descriptor open, so the path written to hostPath is good only until CloseHandle.
HANDLE DeviceOpenForLibrary(LPCWSTR devicePath, DWORD maxBytes, char* hostPath, DWORD capacity) {
    if (!hostPath) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    auto host = hostOf(devicePath, platform::LastName::Followed);
    DWORD error = host.error;
    int fd = error == ERROR_SUCCESS ? copyInMemory(host.path, maxBytes, error) : -1;
    // Opening this path makes a new open file of the copy, which starts at offset 0 although the
    // descriptor itself stands at the end after the write. When the copy failed, fd is -1 and the
    // string is not used.
    std::string self = "/proc/self/fd/" + std::to_string(fd);
    // The terminating zero needs room as well: "/proc/self/fd/7" has 15 characters, so a capacity
    // of 16 is the least that works.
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
    // The set compares only the pointer's value, so a null, unknown or already closed handle is
    // refused without touching its memory.
    if (!fileHandles().erase(file)) return failed(ERROR_INVALID_HANDLE);
    int result = close(file->fd);
    delete file;
    return result == 0 ? succeeded() : failed(platform::errorFromErrno(errno));
}

BOOL MoveFileW(LPCWSTR existingPath, LPCWSTR newPath) {
    auto from = entryOf(existingPath);
    auto to = entryOf(newPath);
    // Both paths are resolved first, but when both are bad the source's error is the one reported.
    if (from.error != ERROR_SUCCESS) return failed(from.error);
    if (to.error != ERROR_SUCCESS) return failed(to.error);
    // A move changes the entries at both ends, and a watch may see either.
    platform::noteOwnChange(from.path);
    platform::noteOwnChange(to.path);
    platform::ResolvedEntry source(from.path), target(to.path);
    if (source.folder() < 0 || target.folder() < 0) return failed(platform::errorFromErrno(errno));
    const char* sourceName = source.name().c_str();
    const char* targetName = target.name().c_str();
    // The new name must not exist: a move never destroys another file.
    if (renameat2(source.folder(), sourceName, target.folder(), targetName, RENAME_NOREPLACE) == 0)
        return succeeded();
    // Only EINVAL leads to the fallback below; any other error, such as a target that already
    // exists, is final.
    if (errno != EINVAL) return failed(platform::errorFromErrno(errno));
    // A file system without the no-replace rename: check first, then rename.
    struct stat st {};
    // Links are not followed, so even a link that leads nowhere counts as an existing target.
    if (fstatat(target.folder(), targetName, &st, AT_SYMLINK_NOFOLLOW) == 0)
        return failed(ERROR_ALREADY_EXISTS);
    if (renameat(source.folder(), sourceName, target.folder(), targetName) != 0)
        return failed(platform::errorFromErrno(errno));
    return succeeded();
}

BOOL DeleteFileW(LPCWSTR path) {
    auto host = entryOf(path);
    if (host.error != ERROR_SUCCESS) return failed(host.error);
    platform::ResolvedEntry entry(host.path);
    if (entry.folder() < 0) return failed(platform::errorFromErrno(errno));
    struct stat st {};
    // A folder gets its own error here, while a link to a folder is no folder under this flag and
    // is unlinked. If the look fails, unlinkat below reports why.
    if (fstatat(entry.folder(), entry.name().c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISDIR(st.st_mode))
        return failed(ERROR_ACCESS_DENIED);
    // Noted only after the folder check, so a refused call leaves no note that could hide another
    // program's change.
    platform::noteOwnChange(host.path);
    if (unlinkat(entry.folder(), entry.name().c_str(), 0) != 0)
        return failed(platform::errorFromErrno(errno));
    return succeeded();
}

BOOL RemoveDirectoryW(LPCWSTR path) {
    auto host = entryOf(path);
    if (host.error != ERROR_SUCCESS) return failed(host.error);
    platform::noteOwnChange(host.path);
    platform::ResolvedEntry entry(host.path);
    // AT_REMOVEDIR makes this act as rmdir, so it fails on a folder that still has entries and on
    // anything that is not a folder.
    if (entry.folder() < 0 || unlinkat(entry.folder(), entry.name().c_str(), AT_REMOVEDIR) != 0)
        return failed(platform::errorFromErrno(errno));
    return succeeded();
}

// Links are followed, so the attributes are those of the target. Failure is told by
// INVALID_FILE_ATTRIBUTES, with the reason in the last error.
DWORD GetFileAttributesW(LPCWSTR path) {
    auto host = hostOf(path, platform::LastName::Followed);
    if (host.error != ERROR_SUCCESS) {
        SetLastError(host.error);
        return INVALID_FILE_ATTRIBUTES;
    }
    struct stat st {};
    if (platform::statResolved(host.path, st) != 0) {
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
