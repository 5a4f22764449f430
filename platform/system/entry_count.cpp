// Counting a device folder's entries as the host holds them, including those a listing leaves
// out (names a device path cannot express), so that a caller can tell whether it knows them all.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/api/system.h"
#include "platform/api/window.h"
#include "platform/base/text.h"
#include "platform/system/device_root.h"
#include "platform/system/host_errors.h"
#include "platform/system/resolved_path.h"

BOOL DeviceCountEntries(LPCWSTR folderPath, DWORD* count) {
    if (!folderPath || !count) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    platform::HostTarget host = platform::confinedHostPath(platform::viewOf(folderPath));
    int fd = host.error == ERROR_SUCCESS
                 ? platform::openResolved(host.path, O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                 : -1;
    DIR* folder = fd >= 0 ? fdopendir(fd) : nullptr;
    if (!folder) {
        SetLastError(host.error != ERROR_SUCCESS ? host.error : platform::errorFromErrno(errno));
        if (fd >= 0) close(fd);
        return FALSE;
    }
    DWORD n = 0;
    while (dirent* e = readdir(folder)) {
        if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) ++n;
    }
    closedir(folder);
    *count = n;
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}
