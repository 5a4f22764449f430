// Folder listings and the probe of one entry. A listing shows only what a device path can
// name, never follows a symbolic link to a folder (so a link loop cannot recurse forever) and
// leaves out links that lead outside the device root.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unicode/uchar.h>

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

namespace {

struct Search {
    DIR* dir = nullptr;  // none for the probe of a single entry
    std::string folder;
    std::u16string pattern;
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

bool nextEntry(Search& s, LPWIN32_FIND_DATAW data) {
    while (dirent* e = readdir(s.dir)) {
        if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) continue;
        auto name = platform::deviceNameOf(e->d_name);
        if (!name || name->size() >= MAX_PATH || !matches(s.pattern, *name)) continue;
        auto st = listedEntry(s, e->d_name);
        if (!st) continue;
        fill(data, *name, *st);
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
    if (stat(host.path.c_str(), &st) != 0) return failed(platform::errorFromErrno(errno));
    std::u16string_view name = path.substr(path.find_last_of(u'\\') + 1);
    fill(data, name, st);
    auto* search = new Search;
    searches().insert(search);
    return search;
}

HANDLE list(std::u16string_view folderPath, std::u16string_view pattern, LPWIN32_FIND_DATAW data) {
    auto host = platform::confinedHostPath(folderPath.empty() ? u"\\" : folderPath);
    if (host.error != ERROR_SUCCESS) return failed(host.error);
    if (pattern.size() >= MAX_PATH) return failed(ERROR_INVALID_NAME);
    DIR* dir = opendir(host.path.c_str());
    if (!dir) return failed(ERROR_PATH_NOT_FOUND);
    auto* search = new Search{dir, host.path, std::u16string(pattern)};
    if (!nextEntry(*search, data)) {
        closedir(dir);
        delete search;
        return failed(ERROR_FILE_NOT_FOUND);
    }
    searches().insert(search);
    return search;
}

}  // namespace

HANDLE FindFirstFileW(LPCWSTR fileName, LPWIN32_FIND_DATAW data) {
    if (!fileName || !data) return failed(ERROR_INVALID_PARAMETER);
    std::u16string_view path = platform::viewOf(fileName);
    size_t slash = path.find_last_of(u'\\');
    if (slash == std::u16string_view::npos) return failed(ERROR_INVALID_NAME);
    std::u16string_view last = path.substr(slash + 1);
    if (!isWildcard(last)) return probe(path, data);
    return list(path.substr(0, slash), last, data);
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
