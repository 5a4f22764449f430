// Device folders held open as confinement roots. The folder's path is resolved once, link by
// link as every device path is; each file below it is then opened relative to the folder's
// descriptor, where the host refuses any step out of the folder and any link. A path with a
// link along it, which may still stay in the device root, is read as DeviceReadFile reads it.
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/api/system.h"
#include "platform/api/window.h"
#include "platform/base/text.h"
#include "platform/system/device_root.h"
#include "platform/system/host_errors.h"
#include "platform/system/regular_file.h"
#include "platform/system/resolved_path.h"

struct DEVICE_FOLDER {
    std::u16string devicePath;  // without a trailing backslash; empty for the root
    int fd = -1;
};

namespace {

// The names below the folder of a device path, or none for a path not below it.
std::optional<std::u16string_view> namesBelow(const DEVICE_FOLDER& folder,
                                              std::u16string_view path) {
    const std::u16string& base = folder.devicePath;
    if (path.size() > platform::kMaxDevicePath || path.size() <= base.size() + 1) return {};
    if (path.compare(0, base.size(), base) != 0 || path[base.size()] != u'\\') return {};
    // A notes folder bound below the held one is not reached through it.
    if (!platform::sharesConfinement(base, path)) return {};
    return path.substr(base.size() + 1);
}

// -2 when the host cannot tell within the folder: a link along the path, or no openat2.
int openBelow(const DEVICE_FOLDER& folder, const std::string& names, DWORD& error) {
    open_how how{};
    how.flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    long fd = syscall(SYS_openat2, folder.fd, names.c_str(), &how, sizeof how);
    if (fd >= 0) return static_cast<int>(fd);
    if (errno == ELOOP || errno == EXDEV || errno == ENOSYS || errno == EPERM) return -2;
    error =
        errno == ENOENT || errno == ENOTDIR ? platform::errorFromErrno(errno) : ERROR_ACCESS_DENIED;
    return -1;
}

DWORD readIn(const DEVICE_FOLDER& folder, LPCWSTR devicePath, char* buffer, DWORD capacity,
             DWORD& size) {
    auto below = namesBelow(folder, platform::viewOf(devicePath));
    auto names = below ? platform::hostNamesOf(*below) : std::nullopt;
    if (!names || names->empty())
        return platform::readConfinedDeviceFile(devicePath, buffer, capacity, size);
    DWORD error = ERROR_SUCCESS;
    int fd = openBelow(folder, *names, error);
    if (fd == -2) return platform::readConfinedDeviceFile(devicePath, buffer, capacity, size);
    if (fd < 0) return error;
    return platform::readWholeFile(fd, buffer, capacity, size);
}

}  // namespace

HDEVICEFOLDER DeviceOpenFolder(LPCWSTR devicePath) {
    if (!devicePath) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    platform::HostTarget host = platform::confinedHostPath(platform::viewOf(devicePath));
    if (host.error != ERROR_SUCCESS) {
        SetLastError(host.error);
        return nullptr;
    }
    int fd = platform::openResolved(host.path, O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED);
        return nullptr;
    }
    std::u16string path(platform::viewOf(devicePath));
    while (!path.empty() && path.back() == u'\\') path.pop_back();
    SetLastError(ERROR_SUCCESS);
    return new DEVICE_FOLDER{std::move(path), fd};
}

BOOL DeviceReadFileIn(HDEVICEFOLDER folder, LPCWSTR devicePath, void* buffer, DWORD capacity,
                      DWORD* size) {
    if (!folder || !devicePath || !size || (!buffer && capacity > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DWORD error = readIn(*folder, devicePath, static_cast<char*>(buffer), capacity, *size);
    SetLastError(error);
    return error == ERROR_SUCCESS ? TRUE : FALSE;
}

void DeviceCloseFolder(HDEVICEFOLDER folder) {
    if (!folder) return;
    close(folder->fd);
    delete folder;
}
