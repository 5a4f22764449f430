// Moving a device file or folder to the desktop's Trash, in the freedesktop layout, so that the
// desktop's file manager can restore it: the entry goes to TRASH/files/NAME and
// TRASH/info/NAME.trashinfo holds where it was and when it went. TRASH is the home trash
// ($XDG_DATA_HOME/Trash) on its file system, else the top folder's .Trash/UID or .Trash-UID.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/api/system.h"
#include "platform/api/window.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/system/device_root.h"
#include "platform/system/host_errors.h"
#include "platform/system/resolved_path.h"

namespace {

// A trash folder, and the top folder that the original paths in its info files are relative
// to (empty for the home trash, whose info files hold absolute paths).
struct TrashPlace {
    std::string folder;
    std::string top;
};

std::string parentOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

// A folder that is there, or made: never a link, so the trash cannot be led elsewhere.
bool haveFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The home trash's folders above it may not be there yet on a new account.
bool haveFolders(const std::string& path) {
    struct stat st {};
    if (path == "/" || stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode) || path == "/";
    return haveFolders(parentOf(path)) && haveFolder(path);
}

bool haveTrash(const std::string& folder) {
    return haveFolder(folder) && haveFolder(folder + "/files") && haveFolder(folder + "/info");
}

std::optional<std::string> homeTrash() {
    const char* data = getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return std::string(data) + "/Trash";
    const char* home = getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share/Trash";
    return std::nullopt;
}

// The file system of a path not made yet is that of the nearest folder above it that is there.
std::optional<dev_t> deviceOf(std::string path) {
    struct stat st {};
    while (stat(path.c_str(), &st) != 0) {
        if (path == "/") return std::nullopt;
        path = parentOf(path);
    }
    return st.st_dev;
}

// The top folder of the file system that holds path: the highest folder above it on that file
// system.
std::string topOf(const std::string& path, dev_t device) {
    std::string top = parentOf(path);
    while (top != "/") {
        std::string up = parentOf(top);
        if (deviceOf(up) != device) break;
        top = up;
    }
    return top;
}

std::optional<TrashPlace> topTrash(const std::string& top) {
    std::string uid = std::to_string(getuid());
    std::string base = top == "/" ? "" : top;
    // An administrator's shared .Trash counts only when it is a sticky folder, not a link.
    struct stat st {};
    std::string shared = base + "/.Trash";
    if (lstat(shared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) &&
        haveTrash(shared + "/" + uid))
        return TrashPlace{shared + "/" + uid, top};
    std::string own = base + "/.Trash-" + uid;
    if (!haveTrash(own) || lstat(own.c_str(), &st) != 0 || st.st_uid != getuid())
        return std::nullopt;
    return TrashPlace{own, top};
}

std::optional<TrashPlace> trashFor(const std::string& hostPath) {
    std::optional<dev_t> device = deviceOf(hostPath);
    if (!device) return std::nullopt;
    std::optional<std::string> home = homeTrash();
    if (home && deviceOf(*home) == device && haveFolders(parentOf(*home)) && haveTrash(*home))
        return TrashPlace{*home, ""};
    return topTrash(topOf(hostPath, *device));
}

bool unreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~' || c == '/';
}

std::string percentEncoded(const std::string& path) {
    std::string out;
    for (unsigned char c : path) {
        if (unreserved(c)) {
            out += static_cast<char>(c);
            continue;
        }
        char escape[4];
        snprintf(escape, sizeof escape, "%%%02X", c);
        out += escape;
    }
    return out;
}

// The deletion time as the device's local time, as the desktop shows it.
std::string deletionDate() {
    time_t seconds = static_cast<time_t>(platform::deviceClock().localEpochMs() / 1000);
    struct tm fields {};
    gmtime_r(&seconds, &fields);
    char text[32];
    strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &fields);
    return text;
}

std::string infoText(const TrashPlace& place, const std::string& hostPath) {
    std::string path = hostPath;
    if (!place.top.empty() && place.top != "/") path = hostPath.substr(place.top.size() + 1);
    if (place.top == "/") path = hostPath.substr(1);
    return "[Trash Info]\nPath=" + percentEncoded(path) + "\nDeletionDate=" + deletionDate() + "\n";
}

// NAME, NAME.2, NAME.3 ... before the extension: the first whose info file this call makes.
std::string candidate(const std::string& name, int n) {
    if (n == 1) return name;
    size_t dot = name.find_last_of('.');
    if (dot == 0 || dot == std::string::npos) dot = name.size();
    return name.substr(0, dot) + "." + std::to_string(n) + name.substr(dot);
}

DWORD writeInfo(const std::string& infoPath, const std::string& text) {
    int fd = open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return platform::errorFromErrno(errno);
    bool whole = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    bool closed = close(fd) == 0;
    if (whole && closed) return ERROR_SUCCESS;
    unlink(infoPath.c_str());
    return ERROR_WRITE_FAULT;
}

// Reserves a name by its info file, then moves the entry in; the info file goes again when the
// move fails, so the trash never lists what it does not hold.
DWORD moveInto(const TrashPlace& place, const std::string& hostPath) {
    std::string text = infoText(place, hostPath);
    std::string name = nameOf(hostPath);
    for (int n = 1; n < 10000; ++n) {
        std::string entry = candidate(name, n);
        std::string info = place.folder + "/info/" + entry + ".trashinfo";
        DWORD written = writeInfo(info, text);
        if (written == ERROR_ALREADY_EXISTS) continue;
        if (written != ERROR_SUCCESS) return written;
        platform::ResolvedEntry source(hostPath);
        std::string target = place.folder + "/files/" + entry;
        if (source.folder() >= 0 && renameat2(source.folder(), source.name().c_str(), AT_FDCWD,
                                              target.c_str(), RENAME_NOREPLACE) == 0)
            return ERROR_SUCCESS;
        int error = errno;
        unlink(info.c_str());
        if (error == EXDEV) return ERROR_NOT_SUPPORTED;
        if (error != EEXIST) return platform::errorFromErrno(error);
    }
    return ERROR_ALREADY_EXISTS;
}

BOOL finish(DWORD error) {
    SetLastError(error);
    return error == ERROR_SUCCESS ? TRUE : FALSE;
}

}  // namespace

BOOL DeviceMoveToTrash(LPCWSTR devicePath) {
    auto lexical = devicePath ? platform::hostPathOf(platform::viewOf(devicePath)) : std::nullopt;
    if (!lexical || *lexical == platform::deviceRoot()) return finish(ERROR_INVALID_NAME);
    platform::HostTarget host =
        platform::confinedHostPath(platform::viewOf(devicePath), platform::LastName::Kept);
    if (host.error != ERROR_SUCCESS) return finish(host.error);
    struct stat st {};
    if (lstat(host.path.c_str(), &st) != 0) return finish(platform::errorFromErrno(errno));
    std::optional<TrashPlace> place = trashFor(host.path);
    if (!place) return finish(ERROR_NOT_SUPPORTED);
    return finish(moveInto(*place, host.path));
}
