#include "platform/system/replace_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>

#include "platform/api/system.h"
#include "platform/api/window.h"
#include "platform/base/text.h"
#include "platform/system/device_root.h"
#include "platform/system/host_errors.h"
#include "platform/system/own_changes.h"
#include "platform/system/resolved_path.h"

namespace platform {

namespace {
// A short name of its own, so a long target name cannot make the temporary name too long; it
// carries the writer's process id, so a leftover can be told from a save under way.
std::string temporaryName() {
    static std::atomic<unsigned> counter{0};
    auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    char name[64];
    std::snprintf(name, sizeof name, ".bq-%x-%x-%llx.tmp", static_cast<unsigned>(getpid()),
                  counter++, static_cast<unsigned long long>(ticks) & 0xFFFFFFu);
    return name;
}

// The writer's process id of a temporary name; none for any other name.
std::optional<pid_t> writerOf(std::string_view name) {
    unsigned pid = 0, counter = 0;
    unsigned long long ticks = 0;
    int used = 0;
    std::string text(name);
    if (std::sscanf(text.c_str(), ".bq-%x-%x-%llx.tmp%n", &pid, &counter, &ticks, &used) != 3 ||
        static_cast<size_t>(used) != text.size() || pid == 0)
        return std::nullopt;
    return static_cast<pid_t>(pid);
}

bool writerHasEnded(pid_t pid) {
    return kill(pid, 0) != 0 && errno == ESRCH;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

constexpr int kUnsupported = -1;

// Writes and syncs; gives 0 or the host error. The descriptor is closed either way.
int fillAndClose(int fd, std::string_view bytes) {
    int error = 0;
    if (!writeAll(fd, bytes) || fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    return error;
}

// Names the unnamed file at fd in the folder; gives 0, kUnsupported or the host error, and
// leaves name empty unless the link was made.
int linkUnnamed(const std::string& self, int folder, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryName();
        if (linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
        int error = errno;
        name.clear();
        if (error == ENOENT) return kUnsupported;
        if (error != EEXIST) return error;
    }
    return EEXIST;
}

// An unnamed file vanishes by itself if the process dies while writing it; it gets a name
// only for the moment before the rename. Gives 0 with the name, kUnsupported where the file
// system (or a missing /proc) has no such files, or the host error.
int writeUnnamed(int folder, std::string_view bytes, std::optional<mode_t> kept,
                 std::string& name) {
    int fd = openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, kept.value_or(0666));
    if (fd < 0) return errno == ENOSPC || errno == EDQUOT || errno == EROFS ? errno : kUnsupported;
    if (kept) fchmod(fd, *kept);
    int error = writeAll(fd, bytes) && fsync(fd) == 0 ? 0 : errno;
    std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (error == 0) error = linkUnnamed(self, folder, name);
    if (close(fd) != 0 && error == 0) error = errno;
    if (error != 0 && !name.empty()) unlinkat(folder, name.c_str(), 0);
    return error;
}

int writeNamed(int folder, std::string_view bytes, std::optional<mode_t> kept, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryName();
        int fd = openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                        kept.value_or(0666));
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return errno;
        if (kept) fchmod(fd, *kept);
        int error = fillAndClose(fd, bytes);
        if (error != 0) unlinkat(folder, name.c_str(), 0);
        return error;
    }
    return EEXIST;
}
}  // namespace

bool isOwnTemporaryName(std::string_view name) {
    return writerOf(name) == getpid();
}

DWORD replaceHostFile(const std::string& hostPath, std::string_view bytes) {
    ResolvedEntry entry(hostPath);
    if (entry.name().empty()) return ERROR_INVALID_NAME;
    int folder = entry.folder();
    if (folder < 0) return errno == ENOENT ? ERROR_PATH_NOT_FOUND : errorFromErrno(errno);
    const char* name = entry.name().c_str();

    // A replaced file keeps its permissions; a new one gets what the file-creation mask allows,
    // as any file made with open does.
    std::optional<mode_t> kept;
    struct stat existing {};
    bool exists = fstatat(folder, name, &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && S_ISDIR(existing.st_mode)) return ERROR_ACCESS_DENIED;
    if (exists && S_ISREG(existing.st_mode)) kept = existing.st_mode & 07777;

    std::string temporary;
    int error = writeUnnamed(folder, bytes, kept, temporary);
    if (error == kUnsupported) error = writeNamed(folder, bytes, kept, temporary);
    if (error != 0) return errorFromErrno(error);
    noteOwnChange(hostPath);
    if (renameat(folder, temporary.c_str(), folder, name) != 0) {
        error = errno;
        unlinkat(folder, temporary.c_str(), 0);
        return errorFromErrno(error);
    }
    // The rename is durable only once the folder is synced; an unsynced one is not a success.
    if (fsync(folder) != 0) return errorFromErrno(errno);
    return ERROR_SUCCESS;
}

}  // namespace platform

BOOL DeviceRemoveLeftover(LPCWSTR devicePath, DWORD minimumAgeSeconds) {
    if (!devicePath) return FALSE;
    platform::HostTarget host =
        platform::confinedHostPath(platform::viewOf(devicePath), platform::LastName::Kept);
    if (host.error != ERROR_SUCCESS) return FALSE;
    platform::ResolvedEntry entry(host.path);
    auto writer = platform::writerOf(entry.name());
    struct stat st {};
    if (!writer || entry.folder() < 0 ||
        fstatat(entry.folder(), entry.name().c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(st.st_mode))
        return FALSE;
    if (time(nullptr) - st.st_mtime < static_cast<time_t>(minimumAgeSeconds)) return FALSE;
    if (!platform::writerHasEnded(*writer)) return FALSE;
    platform::noteOwnChange(host.path);
    return unlinkat(entry.folder(), entry.name().c_str(), 0) == 0 ? TRUE : FALSE;
}

BOOL DeviceReplaceFile(LPCWSTR devicePath, const void* data, DWORD size) {
    if (!devicePath || (!data && size > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The replacement is renamed over the entry itself: a link there is replaced, not followed.
    platform::HostTarget host =
        platform::confinedHostPath(platform::viewOf(devicePath), platform::LastName::Kept);
    if (host.error != ERROR_SUCCESS) {
        SetLastError(host.error);
        return FALSE;
    }
    std::string_view bytes(static_cast<const char*>(data), data ? size : 0);
    DWORD error = platform::replaceHostFile(host.path, bytes);
    SetLastError(error);
    return error == ERROR_SUCCESS ? TRUE : FALSE;
}
