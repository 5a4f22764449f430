#include "platform/system/resolved_path.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

int openResolved(const std::string& hostPath, int flags, mode_t mode) {
    open_how how{};
    how.flags = static_cast<unsigned>(flags);
    // openat2 refuses a mode for an open that creates nothing.
    how.mode = flags & (O_CREAT | O_TMPFILE) ? mode : 0;
    how.resolve = RESOLVE_NO_SYMLINKS;
    long fd = syscall(SYS_openat2, AT_FDCWD, hostPath.c_str(), &how, sizeof how);
    if (fd >= 0) return static_cast<int>(fd);
    // A kernel without openat2, or a sandbox that forbids it: EPERM from a real open recurs.
    if (errno != ENOSYS && errno != EPERM) return -1;
    return open(hostPath.c_str(), flags, mode);
}

int statResolved(const std::string& hostPath, struct stat& st) {
    int fd = openResolved(hostPath, O_PATH | O_CLOEXEC);
    if (fd < 0) return -1;
    int result = fstat(fd, &st);
    close(fd);
    return result;
}

ResolvedEntry::ResolvedEntry(const std::string& hostPath) {
    size_t slash = hostPath.rfind('/');
    if (slash == std::string::npos) {
        name_ = hostPath;
        folder_ = openResolved(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        return;
    }
    name_ = hostPath.substr(slash + 1);
    folder_ = openResolved(hostPath.substr(0, std::max<size_t>(slash, 1)),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

ResolvedEntry::~ResolvedEntry() {
    if (folder_ >= 0) close(folder_);
}

}  // namespace platform
