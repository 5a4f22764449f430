#include "platform/core/instances.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/base/text.h"
#include "platform/core/hand_over.h"
#include "platform/core/window_manager.h"

using namespace platform;

// Each instance serves a socket in a folder that only its user can enter (the runtime folder,
// or one of the user's own under the temporary folder), named after its root and process id,
// so no other user can answer or stall a start. A reply names the root it comes from, and a
// socket that nobody serves any more is removed.
namespace {
int serverFd = -1;
std::string serverPath;    // the socket this instance serves
pid_t serverPid = 0;       // a forked child must not remove its parent's socket
std::string socketFolder;  // empty when no private folder could be had
std::string rootTag;       // the root's hash, which names the sockets and tags the replies
int lockFd = -1;           // held until the process ends; the kernel lets it go with the process

constexpr char kSeparator = '\x1f';
constexpr UINT_PTR kRemoteBit = 2;
constexpr char kReplyWord[] = "brenquil ";
// A running instance answers between two messages; one that takes longer is not waited for.
constexpr int kAnswerTimeoutMs = 500;
constexpr int kRequestTimeoutMs = 200;

std::string rootHash(const std::string& root) {
    char resolved[PATH_MAX];
    std::string canonical = realpath(root.c_str(), resolved) ? resolved : root;
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : canonical) h = (h ^ c) * 1099511628211ull;
    char buf[32];
    snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

bool isOwnPrivateFolder(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
           (st.st_mode & 077) == 0;
}

std::string privateFolder() {
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && isOwnPrivateFolder(runtime)) return runtime;
    const char* temporary = getenv("TMPDIR");
    std::string base = temporary && temporary[0] == '/' ? temporary : "/tmp";
    std::string own = base + "/brenquil-" + std::to_string(getuid());
    mkdir(own.c_str(), 0700);
    // Someone else's folder of that name, or one others may enter, is not used.
    return isOwnPrivateFolder(own) ? own : "";
}

std::string socketPrefix() {
    return "brenquil-" + rootTag + "-";
}

std::string socketPathOf(pid_t pid) {
    return socketFolder + "/" + socketPrefix() + std::to_string(pid);
}

std::optional<sockaddr_un> addressOf(const std::string& path, socklen_t& len) {
    sockaddr_un addr{};
    if (path.size() >= sizeof(addr.sun_path)) return std::nullopt;
    addr.sun_family = AF_UNIX;
    memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
    return addr;
}

std::vector<pid_t> otherInstances() {
    std::vector<pid_t> pids;
    if (socketFolder.empty() || rootTag.empty()) return pids;
    DIR* dir = opendir(socketFolder.c_str());
    if (!dir) return pids;
    std::string prefix = socketPrefix();
    while (dirent* e = readdir(dir)) {
        if (std::strncmp(e->d_name, prefix.c_str(), prefix.size()) != 0) continue;
        char* end = nullptr;
        long pid = strtol(e->d_name + prefix.size(), &end, 10);
        if (pid > 0 && pid <= INT_MAX && *end == 0 && pid != getpid())
            pids.push_back(static_cast<pid_t>(pid));
    }
    closedir(dir);
    return pids;
}

bool samePeer(int fd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
    return cred.uid == getuid();
}

using Deadline = std::chrono::steady_clock::time_point;

int millisecondsLeft(Deadline deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Sends all of text before the deadline, never raising SIGPIPE when the peer has gone.
bool sendAll(int fd, std::string_view text, Deadline deadline) {
    while (!text.empty()) {
        ssize_t n = send(fd, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            text.remove_prefix(static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) return false;
        pollfd p{fd, POLLOUT, 0};
        if (poll(&p, 1, millisecondsLeft(deadline)) <= 0) return false;
    }
    return true;
}

// A line of at most limit bytes received before the deadline; none otherwise.
std::optional<std::string> receiveLine(int fd, size_t limit, Deadline deadline) {
    std::string line;
    while (line.size() < limit) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, millisecondsLeft(deadline)) <= 0) return std::nullopt;
        char buf[512];
        ssize_t n = recv(fd, buf, std::min(sizeof buf, limit - line.size()), MSG_DONTWAIT);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return std::nullopt;
        line.append(buf, static_cast<size_t>(n));
        if (auto end = line.find('\n'); end != std::string::npos) return line.substr(0, end);
    }
    return std::nullopt;
}

// The answer of the instance with that process id, which must name this root; none when it
// does not answer in time. A socket that nobody serves any more is removed.
std::optional<std::string> ask(pid_t pid, const std::string& request) {
    std::string path = socketPathOf(pid);
    socklen_t len = 0;
    auto addr = addressOf(path, len);
    if (!addr) return std::nullopt;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return std::nullopt;
    Deadline deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerTimeoutMs);
    std::optional<std::string> reply;
    if (connect(fd, reinterpret_cast<sockaddr*>(&*addr), len) != 0) {
        if (errno == ECONNREFUSED) unlink(path.c_str());
    } else if (samePeer(fd) && sendAll(fd, request, deadline)) {
        reply = receiveLine(fd, 256, deadline);
    }
    close(fd);
    std::string tag = kReplyWord + rootTag + " ";
    if (!reply || reply->rfind(tag, 0) != 0) return std::nullopt;
    return reply->substr(tag.size());
}

std::string hexOf(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

std::optional<std::string> bytesOfHex(std::string_view hex) {
    if (hex.size() % 2) return std::nullopt;
    std::string bytes;
    for (size_t i = 0; i < hex.size(); i += 2) {
        char pair[3] = {hex[i], hex[i + 1], 0};
        char* end = nullptr;
        long value = strtol(pair, &end, 16);
        if (*end) return std::nullopt;
        bytes += static_cast<char>(value);
    }
    return bytes;
}

// A later start's request; hex keeps any byte of a host path off the line's framing.
std::string answerHandOver(std::string_view hexFile) {
    auto file = bytesOfHex(hexFile);
    return file && receiveHandOver(*file) ? "1" : "0";
}

std::string answer(const std::string& request) {
    if (request.rfind("HAND ", 0) == 0) return answerHandOver(std::string_view(request).substr(5));
    if (request.rfind("FIND ", 0) == 0) {
        std::string body = request.substr(5);
        auto sep = body.find(kSeparator);
        if (sep == std::string::npos) return "0";
        std::u16string cls = fromUtf8(body.substr(0, sep));
        std::u16string title = fromUtf8(body.substr(sep + 1));
        bool anyTitle = !title.empty() && title[0] == u'\x1e';
        HWND h = localFindWindow(cls, title, false, anyTitle);
        return std::to_string(numberOf(h));
    }
    if (request.rfind("FG ", 0) == 0) {
        UINT_PTR n = strtoull(request.c_str() + 3, nullptr, 10);
        return SetForegroundWindow(handleOf(n)) ? "1" : "0";
    }
    return "0";
}

void serveOne() {
    int fd = accept4(serverFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;
    Deadline deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kRequestTimeoutMs);
    if (samePeer(fd)) {
        // An asker that has gone away is no concern of this instance: the reply is dropped.
        if (auto request = receiveLine(fd, 4096, deadline))
            sendAll(fd, kReplyWord + rootTag + " " + answer(*request) + "\n", deadline);
    }
    close(fd);
}

std::string clean(std::u16string_view text) {
    std::string s = toUtf8(text);
    for (char& c : s) {
        if (c == '\n' || c == kSeparator) c = ' ';
    }
    return s;
}
}  // namespace

namespace platform {

bool lockDeviceRoot(const std::string& root) {
    rootTag = rootHash(root);
    socketFolder = privateFolder();
    // Without a private folder, the lock lies in the root, which only its owner should write.
    std::string path =
        (socketFolder.empty() ? root + "/." : socketFolder + "/") + socketPrefix() + "lock";
    // A lock held on another root (an earlier session of this process) is let go.
    if (lockFd >= 0) close(lockFd);
    lockFd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd < 0) return true;  // no lock to be had: the start goes on as before locks
    return flock(lockFd, LOCK_EX | LOCK_NB) == 0;
}

bool handOverToLockHolder(const std::string& hostFile) {
    std::string request = "HAND " + hexOf(hostFile) + "\n";
    for (;;) {
        for (pid_t pid : otherInstances()) {
            if (ask(pid, request) == std::optional<std::string>("1")) return true;
        }
        if (flock(lockFd, LOCK_EX | LOCK_NB) == 0) return false;
        // The holder is starting (no socket yet) or busy: it is asked again in a moment.
        usleep(20 * 1000);
    }
}

void startInstanceServer(const std::string& root) {
    stopInstanceServer();
    rootTag = rootHash(root);
    socketFolder = privateFolder();
    if (socketFolder.empty()) return;
    std::string path = socketPathOf(getpid());
    socklen_t len = 0;
    auto addr = addressOf(path, len);
    if (!addr) return;
    serverFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (serverFd < 0) return;
    // A socket of this name was left by an earlier process that had this id.
    unlink(path.c_str());
    if (bind(serverFd, reinterpret_cast<sockaddr*>(&*addr), len) != 0 ||
        listen(serverFd, 16) != 0) {
        close(serverFd);
        serverFd = -1;
        return;
    }
    serverPath = path;
    serverPid = getpid();
}

void stopInstanceServer() {
    if (serverFd >= 0) close(serverFd);
    serverFd = -1;
    if (!serverPath.empty() && serverPid == getpid()) unlink(serverPath.c_str());
    serverPath.clear();
}

int instanceServerFd() {
    return serverFd;
}

void serveInstances(int timeoutMs) {
    if (serverFd < 0) {
        if (timeoutMs > 0) usleep(static_cast<useconds_t>(timeoutMs) * 1000);
        return;
    }
    pollfd p{serverFd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) > 0 && (p.revents & POLLIN)) serveOne();
}

bool isRemoteHandle(HWND hwnd) {
    return (reinterpret_cast<UINT_PTR>(hwnd) & kRemoteBit) != 0;
}

HWND localFindWindow(std::u16string_view cls, std::u16string_view title, bool anyClass,
                     bool anyTitle) {
    for (HWND h : wm().topLevels()) {
        Window* w = windowOf(h);
        if (!w) continue;
        if (!anyClass && !equalsIgnoreCase(w->cls->name, cls)) continue;
        if (!anyTitle && w->text != title) continue;
        return h;
    }
    return nullptr;
}

HWND remoteFindWindow(std::u16string_view cls, std::u16string_view title, bool anyTitle) {
    std::string request =
        "FIND " + clean(cls) + kSeparator + (anyTitle ? "\x1e" : clean(title)) + "\n";
    for (pid_t pid : otherInstances()) {
        std::optional<std::string> reply = ask(pid, request);
        UINT_PTR n = reply ? strtoull(reply->c_str(), nullptr, 10) : 0;
        if (n)
            return reinterpret_cast<HWND>((static_cast<UINT_PTR>(pid) << 32) | (n << 2) |
                                          kRemoteBit);
    }
    return nullptr;
}

bool remoteSetForeground(HWND hwnd) {
    auto v = reinterpret_cast<UINT_PTR>(hwnd);
    auto pid = static_cast<pid_t>(v >> 32);
    UINT_PTR n = (v & 0xFFFFFFFFu) >> 2;
    return ask(pid, "FG " + std::to_string(n) + "\n") == std::optional<std::string>("1");
}

}  // namespace platform

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
    bool anyClass = !className, anyTitle = !windowName;
    if (HWND local = localFindWindow(viewOf(className), viewOf(windowName), anyClass, anyTitle))
        return local;
    if (anyClass) return nullptr;
    return remoteFindWindow(viewOf(className), viewOf(windowName), anyTitle);
}
