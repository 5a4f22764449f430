#include "platform/system/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "platform/api/window.h"
#include "platform/system/host_errors.h"

namespace platform {

int openRegularFile(const std::string& hostPath, DWORD& error) {
    int fd = open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error = errno == ENOENT || errno == ENOTDIR ? errorFromErrno(errno) : ERROR_ACCESS_DENIED;
        return -1;
    }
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
    if (!bytes) {
        error = ERROR_ACCESS_DENIED;
        return std::nullopt;
    }
    if (bytes->size() > limit) {
        error = ERROR_FILE_TOO_LARGE;
        return std::nullopt;
    }
    return bytes;
}

}  // namespace platform
