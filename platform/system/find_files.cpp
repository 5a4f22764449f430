// Folder listings and the probe of one entry. A listing shows only what a device path can
// name, never follows a symbolic link to a folder (so a link loop cannot recurse forever) and
// leaves out links that lead outside the device root.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unicode/uchar.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <set>
#include <string>

#include "platform/api/files.h"
#include "platform/api/window.h"
#include "platform/base/text.h"
#include "platform/system/device_root.h"
#include "platform/system/file_info.h"
#include "platform/system/host_errors.h"
#include "platform/system/resolved_path.h"

namespace {

struct Search {
    DIR* dir = nullptr;  // none for the probe of a single entry
    std::string folder;
    std::u16string pattern;
    bool namesAndKinds = false;  // the entries' names and folder bits only
    std::u16string devicePath;   // of the folder listed
};

std::set<Search*>& searches() {
    // Never destroyed, so what is still open at exit stays reachable.
    static auto* live = new std::set<Search*>;
    return *live;
}

bool isWildcard(std::u16string_view name) {
    return name.find_first_of(u"*?") != std::u16string_view::npos;
}

char16_t folded(char16_t c) {
    return static_cast<char16_t>(u_foldCase(c, U_FOLD_CASE_DEFAULT));
}

// '*' any run, '?' one character, letters ignoring case; "*.*" matches every name.
bool matches(std::u16string_view pattern, std::u16string_view name) {
    if (pattern == u"*" || pattern == u"*.*") return true;
    size_t p = 0, n = 0, starP = std::u16string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == u'?' || folded(pattern[p]) == folded(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::u16string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') ++p;
    return p == pattern.size();
}

void fill(LPWIN32_FIND_DATAW data, std::u16string_view name, const struct stat& st) {
    std::memset(data, 0, sizeof *data);
    data->dwFileAttributes = platform::attributesOf(st);
    data->ftCreationTime = platform::fileTimeOf(st.st_ctim);
    data->ftLastAccessTime = platform::fileTimeOf(st.st_atim);
    data->ftLastWriteTime = platform::fileTimeOf(st.st_mtim);
    auto size = static_cast<std::uint64_t>(S_ISDIR(st.st_mode) ? 0 : st.st_size);
    data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data->nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFF);
    platform::copyToBuffer(name, data->cFileName, MAX_PATH);
}

// The entry as a listing shows it; none for an entry it leaves out.
std::optional<struct stat> listedEntry(const Search& s, const char* hostName) {
    struct stat st {};
    int folder = dirfd(s.dir);
    if (fstatat(folder, hostName, &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    if (S_ISLNK(st.st_mode)) {
        if (fstatat(folder, hostName, &st, 0) != 0 || S_ISDIR(st.st_mode)) return std::nullopt;
        if (!platform::resolvesInsideRoot(s.folder + "/" + hostName)) return std::nullopt;
    }
    // Pipes and devices would block or misbehave when opened as memos.
    if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) return std::nullopt;
    return st;
}

void fillKind(LPWIN32_FIND_DATAW data, std::u16string_view name, bool folder) {
    std::memset(data, 0, sizeof *data);
    data->dwFileAttributes = folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    platform::copyToBuffer(name, data->cFileName, MAX_PATH);
}

// Whether the directory entry says all a names-and-kinds listing needs; a link, or a file
// system that does not give the kind, needs the full look.
bool entryTellsKind(const dirent* e) {
    return e->d_type != DT_LNK && e->d_type != DT_UNKNOWN;
}

bool nextEntry(Search& s, LPWIN32_FIND_DATAW data) {
    while (dirent* e = readdir(s.dir)) {
        if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) continue;
        auto name = platform::deviceNameOf(e->d_name);
        if (!name || name->size() >= MAX_PATH || !matches(s.pattern, *name)) continue;
        if (s.namesAndKinds && entryTellsKind(e)) {
            // Pipes and devices are left out as below.
            if (e->d_type != DT_DIR && e->d_type != DT_REG) continue;
            fillKind(data, *name, e->d_type == DT_DIR);
            return true;
        }
        auto st = listedEntry(s, e->d_name);
        if (!st) continue;
        if (s.namesAndKinds) {
            fillKind(data, *name, S_ISDIR(st->st_mode));
        } else {
            fill(data, *name, *st);
        }
        return true;
    }
    return false;
}

HANDLE failed(DWORD error) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
}

HANDLE probe(std::u16string_view path, LPWIN32_FIND_DATAW data) {
    auto host = platform::confinedHostPath(path);
    if (host.error != ERROR_SUCCESS) return failed(host.error);
    struct stat st {};
    if (platform::statResolved(host.path, st) != 0) return failed(platform::errorFromErrno(errno));
    std::u16string_view name = path.substr(path.find_last_of(u'\\') + 1);
    fill(data, name, st);
    auto* search = new Search;
    searches().insert(search);
    return search;
}

struct OpenFolder {
    DIR* dir = nullptr;
    std::string path;
};

// A folder of one that is being listed, as a tree scan asks for it, opened from that listing:
// no name along the path is looked up again. A link is left to the full walk, which judges
// where it leads.
std::optional<OpenFolder> openBelowAListing(std::u16string_view folderPath) {
    size_t slash = folderPath.find_last_of(u'\\');
    if (slash == std::u16string_view::npos || folderPath.size() > platform::kMaxDevicePath)
        return std::nullopt;
    std::u16string_view parent = folderPath.substr(0, slash);
    std::u16string_view name = folderPath.substr(slash + 1);
    if (!platform::isDeviceName(name)) return std::nullopt;
    for (Search* s : searches()) {
        if (!s->dir || s->devicePath != parent) continue;
        std::string hostName = platform::toUtf8(name);
        int fd = openat(dirfd(s->dir), hostName.c_str(),
                        O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return std::nullopt;
        DIR* dir = fdopendir(fd);
        if (!dir) {
            close(fd);
            return std::nullopt;
        }
        return OpenFolder{dir, s->folder + "/" + hostName};
    }
    return std::nullopt;
}

std::optional<OpenFolder> openFolder(std::u16string_view folderPath, DWORD& error) {
    if (auto below = openBelowAListing(folderPath)) return below;
    auto host = platform::confinedHostPath(folderPath.empty() ? u"\\" : folderPath);
    error = host.error;
    if (error != ERROR_SUCCESS) return std::nullopt;
    int fd = platform::openResolved(host.path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = fd >= 0 ? fdopendir(fd) : nullptr;
    if (!dir) {
        error = fd < 0 && errno == ELOOP ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND;
        if (fd >= 0) close(fd);
        return std::nullopt;
    }
    return OpenFolder{dir, host.path};
}

HANDLE list(std::u16string_view folderPath, std::u16string_view pattern, bool namesAndKinds,
            LPWIN32_FIND_DATAW data) {
    if (pattern.size() >= MAX_PATH) return failed(ERROR_INVALID_NAME);
    DWORD error = ERROR_SUCCESS;
    auto folder = openFolder(folderPath, error);
    if (!folder) return failed(error);
    DIR* dir = folder->dir;
    auto* search = new Search{dir, std::move(folder->path), std::u16string(pattern), namesAndKinds,
                              std::u16string(folderPath)};
    if (!nextEntry(*search, data)) {
        closedir(dir);
        delete search;
        return failed(ERROR_FILE_NOT_FOUND);
    }
    searches().insert(search);
    return search;
}

HANDLE findFirst(LPCWSTR fileName, bool namesAndKinds, LPWIN32_FIND_DATAW data) {
    if (!fileName || !data) return failed(ERROR_INVALID_PARAMETER);
    std::u16string_view path = platform::viewOf(fileName);
    size_t slash = path.find_last_of(u'\\');
    if (slash == std::u16string_view::npos) return failed(ERROR_INVALID_NAME);
    std::u16string_view last = path.substr(slash + 1);
    if (!isWildcard(last)) {
        HANDLE found = probe(path, data);
        if (found != INVALID_HANDLE_VALUE && namesAndKinds) {
            std::u16string name(data->cFileName);
            fillKind(data, name, data->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
        }
        return found;
    }
    return list(path.substr(0, slash), last, namesAndKinds, data);
}

}  // namespace

HANDLE FindFirstFileW(LPCWSTR fileName, LPWIN32_FIND_DATAW data) {
    return findFirst(fileName, false, data);
}

HANDLE FindFirstFileExW(LPCWSTR fileName, FINDEX_INFO_LEVELS infoLevel, LPVOID findFileData,
                        FINDEX_SEARCH_OPS searchOp, LPVOID searchFilter, DWORD additionalFlags) {
    bool knownLevel = infoLevel == FindExInfoStandard || infoLevel == FindExInfoBasic ||
                      infoLevel == FindExInfoNamesAndKinds;
    if (!knownLevel || searchOp != FindExSearchNameMatch || searchFilter || additionalFlags)
        return failed(ERROR_INVALID_PARAMETER);
    return findFirst(fileName, infoLevel == FindExInfoNamesAndKinds,
                     static_cast<LPWIN32_FIND_DATAW>(findFileData));
}

BOOL FindNextFileW(HANDLE handle, LPWIN32_FIND_DATAW data) {
    auto* search = static_cast<Search*>(handle);
    if (!searches().count(search) || !data) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!search->dir || !nextEntry(*search, data)) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    return TRUE;
}

BOOL FindClose(HANDLE handle) {
    auto* search = static_cast<Search*>(handle);
    if (!searches().erase(search)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (search->dir) closedir(search->dir);
    delete search;
    return TRUE;
}
