#include "platform/core/instances.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/base/text.h"
#include "platform/core/window_manager.h"

using namespace platform;

namespace {
int serverFd = -1;
std::string socketPrefix;  // "brenquil-<root hash>-"

constexpr char kSeparator = '\x1f';
constexpr UINT_PTR kRemoteBit = 2;

std::string rootHash(const std::string& root) {
    char resolved[PATH_MAX];
    std::string canonical = realpath(root.c_str(), resolved) ? resolved : root;
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : canonical) h = (h ^ c) * 1099511628211ull;
    char buf[32];
    snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

sockaddr_un abstractAddress(const std::string& name, socklen_t& len) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    size_t n = std::min(name.size(), sizeof(addr.sun_path) - 1);
    memcpy(addr.sun_path + 1, name.data(), n);
    len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
    return addr;
}

std::vector<pid_t> otherInstances() {
    std::vector<pid_t> pids;
    if (socketPrefix.empty()) return pids;
    std::ifstream table("/proc/net/unix");
    std::string line, marker = "@" + socketPrefix;
    while (std::getline(table, line)) {
        auto at = line.find(marker);
        if (at == std::string::npos) continue;
        pid_t pid = static_cast<pid_t>(atol(line.c_str() + at + marker.size()));
        if (pid > 0 && pid != getpid()) pids.push_back(pid);
    }
    return pids;
}

bool samePeer(int fd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
    return cred.uid == getuid();
}

std::string ask(pid_t pid, const std::string& request) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return "";
    timeval tv{2, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    socklen_t len;
    sockaddr_un addr = abstractAddress(socketPrefix + std::to_string(pid), len);
    std::string reply;
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), len) == 0 && samePeer(fd) &&
        write(fd, request.data(), request.size()) == static_cast<ssize_t>(request.size())) {
        char buf[256];
        ssize_t n;
        while ((n = read(fd, buf, sizeof buf)) > 0) {
            reply.append(buf, static_cast<size_t>(n));
            if (reply.find('\n') != std::string::npos) break;
        }
    }
    close(fd);
    return reply;
}

std::string answer(const std::string& request) {
    if (request.rfind("FIND ", 0) == 0) {
        std::string body = request.substr(5);
        auto sep = body.find(kSeparator);
        if (sep == std::string::npos) return "0\n";
        std::u16string cls = fromUtf8(body.substr(0, sep));
        std::u16string title = fromUtf8(body.substr(sep + 1));
        bool anyTitle = !title.empty() && title[0] == u'\x1e';
        HWND h = localFindWindow(cls, title, false, anyTitle);
        return std::to_string(numberOf(h)) + "\n";
    }
    if (request.rfind("FG ", 0) == 0) {
        UINT_PTR n = strtoull(request.c_str() + 3, nullptr, 10);
        return SetForegroundWindow(handleOf(n)) ? "1\n" : "0\n";
    }
    return "0\n";
}

void serveOne() {
    int fd = accept4(serverFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    timeval tv{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    if (samePeer(fd)) {
        std::string request;
        char buf[512];
        ssize_t n;
        while (request.size() < 4096 && (n = read(fd, buf, sizeof buf)) > 0) {
            request.append(buf, static_cast<size_t>(n));
            if (request.find('\n') != std::string::npos) break;
        }
        auto end = request.find('\n');
        if (end != std::string::npos) {
            std::string reply = answer(request.substr(0, end));
            ssize_t written = write(fd, reply.data(), reply.size());
            (void)written;
        }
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

void startInstanceServer(const std::string& root) {
    stopInstanceServer();
    socketPrefix = "brenquil-" + rootHash(root) + "-";
    serverFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (serverFd < 0) return;
    socklen_t len;
    sockaddr_un addr = abstractAddress(socketPrefix + std::to_string(getpid()), len);
    if (bind(serverFd, reinterpret_cast<sockaddr*>(&addr), len) != 0 || listen(serverFd, 8) != 0) {
        close(serverFd);
        serverFd = -1;
    }
}

void stopInstanceServer() {
    if (serverFd >= 0) close(serverFd);
    serverFd = -1;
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
        UINT_PTR n = strtoull(ask(pid, request).c_str(), nullptr, 10);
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
    return ask(pid, "FG " + std::to_string(n) + "\n").rfind("1", 0) == 0;
}

}  // namespace platform

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
    bool anyClass = !className, anyTitle = !windowName;
    if (HWND local = localFindWindow(viewOf(className), viewOf(windowName), anyClass, anyTitle))
        return local;
    if (anyClass) return nullptr;
    return remoteFindWindow(viewOf(className), viewOf(windowName), anyTitle);
}
