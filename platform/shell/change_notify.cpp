#include "platform/shell/change_notify.h"

#include <dirent.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/api/files.h"
#include "platform/api/shell.h"
#include "platform/api/window.h"
#include "platform/base/text.h"
#include "platform/system/device_root.h"
#include "platform/system/own_changes.h"

namespace {
using Clock = std::chrono::steady_clock;

// A burst of events (a sync tool writing a file in pieces) is gathered until it has been quiet
// this long, but never held longer than the second bound.
constexpr auto kQuiet = std::chrono::milliseconds(60);
constexpr auto kLongest = std::chrono::milliseconds(400);

constexpr uint32_t kWatchedEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                    IN_CLOSE_WRITE | IN_ONLYDIR | IN_DONT_FOLLOW | IN_EXCL_UNLINK;

struct Change {
    LONG event;
    std::u16string path;
    std::u16string newPath;  // a rename's
};

// The half of a rename seen first; alone once it is due, it was a move out of the watch.
struct MoveOut {
    std::string host;
    std::u16string path;
    bool folder;
    Clock::time_point seen;
};

struct Watch {
    int fd = -1;
    HWND window = nullptr;
    DWORD mask = 0;
    bool recursive = false;
    std::u16string top;  // the watched folder's device path
    bool limitSaid = false;
    std::unordered_map<int, std::string> folderOf;  // watch descriptor to resolved host folder
    std::unordered_map<uint32_t, MoveOut> movesOut;
    std::vector<Change> pending;
    Clock::time_point first, last;
};

Watch watch;

// The message's record with the paths its items point to, freed as one.
struct Notification : FILECHANGENOTIFY {
    std::u16string item1, item2;
};

void post(const Change& change) {
    if (!(watch.mask & static_cast<DWORD>(change.event)) && change.event != SHCNE_WATCHLIMIT)
        return;
    auto* n = new Notification{};
    n->item1 = change.path;
    n->item2 = change.newPath;
    n->dwRefCount = 1;
    n->fci.cbSize = sizeof(FILECHANGEINFO);
    n->fci.wEventId = change.event;
    n->fci.uFlags = SHCNF_PATH;
    n->fci.dwItem1 = reinterpret_cast<DWORD_PTR>(n->item1.c_str());
    n->fci.dwItem2 = change.newPath.empty() ? 0 : reinterpret_cast<DWORD_PTR>(n->item2.c_str());
    n->fci.dwAttributes = change.event == SHCNE_MKDIR || change.event == SHCNE_RENAMEFOLDER ||
                                  change.event == SHCNE_RMDIR
                              ? FILE_ATTRIBUTE_DIRECTORY
                              : 0;
    FILECHANGENOTIFY* base = n;
    // Deferred: a change waits while a question is open, as acting under it could free what
    // the question is about.
    if (!PostDeferredMessageW(watch.window, WM_FILECHANGEINFO, 0, reinterpret_cast<LPARAM>(base)))
        SHChangeNotifyFree(base);
}

// A change that repeats one still waiting adds nothing; a file made and gone within the burst
// was never there for the program.
void queue(Change change) {
    Clock::time_point now = Clock::now();
    if (watch.pending.empty()) watch.first = now;
    watch.last = now;
    for (auto at = watch.pending.begin(); at != watch.pending.end(); ++at) {
        if (at->path != change.path || !at->newPath.empty()) continue;
        bool made = at->event == SHCNE_CREATE;
        if (change.event == SHCNE_UPDATEITEM && (made || at->event == SHCNE_UPDATEITEM)) return;
        if (change.event == SHCNE_DELETE && made) {
            watch.pending.erase(at);
            return;
        }
    }
    watch.pending.push_back(std::move(change));
}

void sayLimitOnce() {
    if (watch.limitSaid) return;
    watch.limitSaid = true;
    queue({SHCNE_WATCHLIMIT, watch.top, {}});
}

void addTree(const std::string& folder, bool below);

void addFolder(const std::string& folder, bool below) {
    int wd = inotify_add_watch(watch.fd, folder.c_str(), kWatchedEvents);
    if (wd < 0) {
        if (errno == ENOSPC) sayLimitOnce();
        return;
    }
    watch.folderOf[wd] = folder;
    if (below) addTree(folder, below);
}

// Every folder below, not through links: a listing does not follow them either.
void addTree(const std::string& folder, bool below) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        if (e->d_type != DT_DIR && e->d_type != DT_UNKNOWN) continue;
        struct stat st {};
        std::string path = folder + "/" + name;
        // Most file systems give the kind in the listing, which saves a look at each memo.
        bool isFolder =
            e->d_type == DT_DIR || (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
        if (isFolder) addFolder(path, below);
    }
    closedir(dir);
}

// A folder renamed inside the watch keeps its watches; their folders take the new name.
void renameWatchedFolders(const std::string& from, const std::string& to) {
    for (auto& [wd, folder] : watch.folderOf) {
        if (folder == from)
            folder = to;
        else if (folder.compare(0, from.size() + 1, from + "/") == 0)
            folder = to + folder.substr(from.size());
    }
}

void movedIn(const std::string& host, const std::u16string& path, bool folder, uint32_t cookie) {
    auto out = watch.movesOut.find(cookie);
    if (out == watch.movesOut.end() || cookie == 0) {
        queue({folder ? SHCNE_MKDIR : SHCNE_CREATE, path, {}});
        if (folder && watch.recursive) addFolder(host, true);
        return;
    }
    if (folder) renameWatchedFolders(out->second.host, host);
    queue({folder ? SHCNE_RENAMEFOLDER : SHCNE_RENAMEITEM, out->second.path, path});
    watch.movesOut.erase(out);
}

void handle(const inotify_event& e) {
    if (e.mask & IN_Q_OVERFLOW) {
        queue({SHCNE_UPDATEDIR, watch.top, {}});
        return;
    }
    auto folder = watch.folderOf.find(e.wd);
    if (folder == watch.folderOf.end()) return;
    if (e.mask & IN_IGNORED) {
        watch.folderOf.erase(folder);
        return;
    }
    if (e.len == 0) return;
    std::string host = folder->second + "/" + e.name;
    if (platform::isOwnChange(host)) return;
    auto path = platform::devicePathOfHost(host);
    if (!path) return;
    bool isFolder = (e.mask & IN_ISDIR) != 0;
    if (e.mask & IN_CREATE) {
        queue({isFolder ? SHCNE_MKDIR : SHCNE_CREATE, *path, {}});
        if (isFolder && watch.recursive) addFolder(host, true);
    } else if (e.mask & IN_DELETE) {
        queue({isFolder ? SHCNE_RMDIR : SHCNE_DELETE, *path, {}});
    } else if (e.mask & IN_CLOSE_WRITE) {
        queue({SHCNE_UPDATEITEM, *path, {}});
    } else if (e.mask & IN_MOVED_FROM) {
        watch.movesOut[e.cookie] = {host, *path, isFolder, Clock::now()};
    } else if (e.mask & IN_MOVED_TO) {
        movedIn(host, *path, isFolder, e.cookie);
    }
}

void readEvents() {
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        ssize_t n = read(watch.fd, buffer, sizeof buffer);
        if (n <= 0) return;
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            handle(*e);
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
}

// A move out whose other half never came left the watch: for the program, a delete.
void settleMovesOut(Clock::time_point now) {
    for (auto at = watch.movesOut.begin(); at != watch.movesOut.end();) {
        if (now - at->second.seen < kQuiet) {
            ++at;
            continue;
        }
        queue({at->second.folder ? SHCNE_RMDIR : SHCNE_DELETE, at->second.path, {}});
        at = watch.movesOut.erase(at);
    }
}

int millisecondsUntil(Clock::time_point when, Clock::time_point now) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(when - now).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

void stopWatch() {
    if (watch.fd >= 0) close(watch.fd);
    watch = Watch{};
}
}  // namespace

namespace platform {

int changeNotifyFd() {
    return watch.fd;
}

ChangeServe serveChangeNotify() {
    if (watch.fd < 0) return {};
    if (!IsWindow(watch.window)) {
        stopWatch();
        return {};
    }
    readEvents();
    Clock::time_point now = Clock::now();
    settleMovesOut(now);
    int movesDue = watch.movesOut.empty() ? -1 : millisecondsUntil(now + kQuiet, now);
    if (watch.pending.empty()) return {false, movesDue};
    Clock::time_point due = std::min(watch.last + kQuiet, watch.first + kLongest);
    if (due > now) return {false, millisecondsUntil(due, now)};
    std::vector<Change> ready;
    ready.swap(watch.pending);
    for (const Change& change : ready) post(change);
    return {true, movesDue};
}

void resetChangeNotify() {
    stopWatch();
}

}  // namespace platform

BOOL SHChangeNotifyRegister(HWND hwnd, SHCHANGENOTIFYENTRY* entry) {
    if (!IsWindow(hwnd) || !entry || !entry->pszWatchDir) return FALSE;
    platform::HostTarget folder = platform::confinedHostPath(platform::viewOf(entry->pszWatchDir));
    struct stat st {};
    if (folder.error != ERROR_SUCCESS || stat(folder.path.c_str(), &st) != 0 ||
        !S_ISDIR(st.st_mode))
        return FALSE;
    stopWatch();
    watch.fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch.fd < 0) return FALSE;
    watch.window = hwnd;
    watch.mask = entry->dwEventMask;
    watch.recursive = entry->fRecursive;
    watch.top = platform::viewOf(entry->pszWatchDir);
    addFolder(folder.path, watch.recursive);
    return TRUE;
}

BOOL SHChangeNotifyDeregister(HWND hwnd) {
    if (hwnd != watch.window || watch.fd < 0) return FALSE;
    stopWatch();
    return TRUE;
}

void SHChangeNotifyFree(FILECHANGENOTIFY* notify) {
    delete static_cast<Notification*>(notify);
}
