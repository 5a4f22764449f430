/*
 * Maps device paths to host paths and back under one of two bases: the device root, or a single
 * host folder bound over part of it. A device path becomes a host path by its names alone, each
 * one checked; confinedHostPath then walks that path entry by entry, resolves the links and
 * refuses a result outside the resolved base. The way back cuts the base off a resolved host path
 * and checks each name again. The root and the binding are file-wide variables without a lock, and
 * setting the root drops the binding, so the root is set first.
 */
#include "platform/system/device_root.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/api/system.h"
#include "platform/api/window.h"
#include "platform/base/text.h"

namespace platform {

namespace {
// May hold links, unlike boundFolder, so it goes through realPathOf before it is compared with a
// resolved path.
std::string root = ".";
// A host folder bound at a device folder, with its device path; none bound when the path is
// empty. The folder is kept resolved, so that a link along its host path cannot move it.
std::u16string boundPrefix;
std::string boundFolder;

bool refusedCharacter(char16_t c) {
    switch (c) {
        case u'\\':
        case u'/':
        case u'<':
        case u'>':
        case u':':
        case u'"':
        case u'|':
        case u'?':
        case u'*':
        case 0x7F:
            return true;
        default:
            return c < 0x20;
    }
}

// Half a surrogate pair has no UTF-8 form, so such a name could not be turned into a host name and
// back.
bool hasUnpairedSurrogate(std::u16string_view name) {
    size_t units = 1;
    for (size_t i = 0; i < name.size(); i += units) {
        if (isSurrogate(codePointAt(name, i, units))) return true;
    }
    return false;
}

bool isAscii(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// Avoids a doubled slash at the host's root: "/" and "a" give "/a", "/r" and "a" give "/r/a".
std::string joined(const std::string& folder, std::string_view name) {
    return (folder == "/" ? std::string() : folder) + "/" + std::string(name);
}

// The root is its own parent, as on the host: "/a/b" gives "/a", while "/a" and "/" both give "/".
std::string parentOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

// The names of a host path, last first, so that the next one to walk is at the back.
void pushNames(std::vector<std::string>& pending, std::string_view path) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = std::min(path.find('/', start), path.size());
        // Empty names are dropped, so leading, trailing and doubled slashes make no difference.
        if (end > start) names.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    // The new names go on top of those still waiting: "x/y" pushed onto [c] gives [c, y, x],
    // walked as x, y, c.
    pending.insert(pending.end(), names.rbegin(), names.rend());
}

std::optional<std::string> linkTarget(const std::string& path) {
    std::string target(PATH_MAX, '\0');
    ssize_t n = readlink(path.c_str(), target.data(), target.size());
    // readlink cuts a long target without an error, so a completely filled buffer counts as cut
    // and is refused.
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) return std::nullopt;
    target.resize(static_cast<size_t>(n));
    return target;
}

constexpr int kMaxLinks = 40;  // as many as the host follows in one path

// Below a missing entry nothing exists and no link can lead anywhere, so the rest of the names
// stand as they are; the host would refuse a ".." there.
HostTarget missingFrom(std::string path, std::vector<std::string> pending) {
    while (!pending.empty()) {
        if (pending.back() == "..") return {{}, ERROR_PATH_NOT_FOUND};
        if (pending.back() != ".") path = joined(path, pending.back());
        pending.pop_back();
    }
    // A missing entry is no error here: "/r/new" with a and b still to walk gives "/r/new/a/b",
    // and the operation on that path finds out what is missing.
    return {path, ERROR_SUCCESS};
}

// Walks the names from a folder that holds no link, following each link as the host would,
// so that the result names the entry the host would reach.
HostTarget walk(std::string current, std::vector<std::string> pending) {
    int links = 0;
    while (!pending.empty()) {
        std::string name = std::move(pending.back());
        pending.pop_back();
        if (name == ".") continue;
        if (name == "..") {
            // current holds no link, so cutting its last name gives the true parent. A link's ".."
            // may climb above the base here; within() judges only where the walk ends.
            current = parentOf(current);
            continue;
        }
        std::string next = joined(current, name);
        struct stat st {};
        if (lstat(next.c_str(), &st) != 0) return missingFrom(next, std::move(pending));
        if (S_ISLNK(st.st_mode)) {
            auto target = linkTarget(next);
            // The 41st link is refused, which also ends a circle of links.
            if (!target || ++links > kMaxLinks) return {{}, ERROR_ACCESS_DENIED};
            if ((*target)[0] == '/') current = "/";
            // A relative target goes on from the folder that holds the link. For "/r/a" leading to
            // "../x" with b left, the walk goes from "/r" to "/", "/x" and "/x/b".
            pushNames(pending, *target);
            continue;
        }
        if (!pending.empty() && !S_ISDIR(st.st_mode)) return {{}, ERROR_PATH_NOT_FOUND};
        current = next;
    }
    return {current, ERROR_SUCCESS};
}

// Compares by name, so both the target and the base must already be resolved. An error from the
// walk passes through unchanged.
HostTarget within(HostTarget target, const std::string& base) {
    if (target.error == ERROR_SUCCESS && !isWithin(target.path, base))
        return {{}, ERROR_ACCESS_DENIED};
    return target;
}

bool isBelowPrefix(std::u16string_view path, std::u16string_view prefix) {
    if (prefix.empty() || path.size() < prefix.size()) return false;
    if (!equalsIgnoreCase(path.substr(0, prefix.size()), prefix)) return false;
    // The prefix must end at a whole name: "\Notes" covers "\notes" and "\Notes\a", but not
    // "\Notes2".
    return path.size() == prefix.size() || path[prefix.size()] == u'\\';
}

// The host folder a device path lies in, and the rest of the path below it ("" or "\...").
struct Mapping {
    // Refers to root or boundFolder itself, not to a copy; sharesConfinement relies on that when
    // it compares addresses.
    const std::string& base;
    std::u16string_view rest;
};

Mapping mappingOf(std::u16string_view path) {
    // The binding is tried first, so it hides whatever the root holds at the same device folder.
    if (isBelowPrefix(path, boundPrefix)) return {boundFolder, path.substr(boundPrefix.size())};
    return {root, path};
}

// The folder whose confinement holds a host path (lexically, as hostPathOf makes them).
const std::string& baseOfHost(const std::string& hostPath) {
    if (!boundPrefix.empty() && isWithin(hostPath, boundFolder)) return boundFolder;
    return root;
}
}  // namespace

std::optional<std::string> realPathOf(const std::string& path) {
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved)) return std::nullopt;
    return std::string(resolved);
}

// The slash after the base keeps "/rx" out of "/r". The host's root needs its own case because its
// path already ends in that slash.
bool isWithin(const std::string& path, const std::string& base) {
    if (base == "/") return true;
    return path == base || (path.size() > base.size() && path.compare(0, base.size(), base) == 0 &&
                            path[base.size()] == '/');
}

bool sharesConfinement(std::u16string_view a, std::u16string_view b) {
    return &mappingOf(a).base == &mappingOf(b).base;
}

// Trailing slashes are cut, "/data//" to "/data", because isWithin and the joining of names supply
// their own.
void setDeviceRoot(const std::string& hostFolder) {
    unbindHostFolder();
    root = hostFolder;
    while (root.size() > 1 && root.back() == '/') root.pop_back();
}

const std::string& deviceRoot() {
    return root;
}

bool isDeviceName(std::u16string_view name) {
    if (name.empty() || name == u"." || name == u"..") return false;
    for (char16_t c : name) {
        if (refusedCharacter(c)) return false;
    }
    return !hasUnpairedSurrogate(name);
}

std::optional<std::u16string> deviceNameOf(std::string_view hostName) {
    std::u16string name =
        isAscii(hostName) ? std::u16string(hostName.begin(), hostName.end()) : fromUtf8(hostName);
    // A name that is not UTF-8 decodes lossily and would not map back to the same file.
    bool mapsBack = isAscii(hostName) || toUtf8(name) == hostName;
    if (!mapsBack || !isDeviceName(name)) return std::nullopt;
    return name;
}

// A path that does not exist gives false, whereas confinedHostPath accepts one with missing
// entries.
bool resolvesInsideRoot(const std::string& hostPath) {
    auto base = realPathOf(baseOfHost(hostPath));
    auto target = realPathOf(hostPath);
    if (!base || !target) return false;
    if (*base == "/") return true;
    return *target == *base ||
           (target->size() > base->size() && target->compare(0, base->size(), *base) == 0 &&
            (*target)[base->size()] == '/');
}

std::optional<std::string> hostNamesOf(std::u16string_view names) {
    std::string host;
    size_t start = 0;
    while (start <= names.size()) {
        size_t end = names.find(u'\\', start);
        if (end == std::u16string_view::npos) end = names.size();
        std::u16string_view name = names.substr(start, end - start);
        // A trailing backslash names the folder itself.
        if (name.empty() && end == names.size()) break;
        // An empty name before the end is refused here too, so "a\" passes but a doubled backslash
        // does not, wherever it stands.
        if (!isDeviceName(name)) return std::nullopt;
        if (!host.empty()) host += '/';
        host += toUtf8(name);
        start = end + 1;
    }
    return host;
}

std::optional<std::string> hostPathOf(std::u16string_view path) {
    if (path.empty() || path.size() > kMaxDevicePath || path[0] != u'\\') return std::nullopt;
    Mapping mapping = mappingOf(path);
    // The rest is empty at the bound folder itself and otherwise starts with a backslash, cut
    // here: with "\Notes" bound, "\Notes\a.txt" leaves "\a.txt" and then "a.txt".
    auto names = hostNamesOf(mapping.rest.empty() ? mapping.rest : mapping.rest.substr(1));
    if (!names) return std::nullopt;
    return names->empty() ? mapping.base : mapping.base + "/" + *names;
}

HostTarget confinedHostPath(std::u16string_view devicePath, LastName last) {
    auto host = hostPathOf(devicePath);
    if (!host) return {{}, ERROR_INVALID_NAME};
    const std::string& hostBase = mappingOf(devicePath).base;
    auto base = realPathOf(hostBase);
    if (!base) return {{}, ERROR_PATH_NOT_FOUND};
    std::vector<std::string> names;
    // Only the names below the base are walked; links along the base's own path were resolved by
    // realPathOf above.
    pushNames(names, std::string_view(*host).substr(hostBase.size()));
    if (last == LastName::Followed || names.empty()) return within(walk(*base, names), *base);
    // The names are stored last first, so the front is the path's last name: "\d\a.txt" gives
    // [a.txt, d].
    std::string name = names.front();
    names.erase(names.begin());
    HostTarget folder = within(walk(*base, names), *base);
    if (folder.error != ERROR_SUCCESS) return folder;
    // The entry itself is what the operation acts on, but it may not lead outside either.
    HostTarget leadsTo = within(walk(folder.path, {name}), *base);
    // Other errors pass, so a link whose target cannot be reached, say through a missing folder
    // followed by "..", can still be deleted or moved itself.
    if (leadsTo.error == ERROR_ACCESS_DENIED) return leadsTo;
    return {joined(folder.path, name), ERROR_SUCCESS};
}

bool isConfinementBase(const std::string& hostPath) {
    return hostPath == root || (!boundPrefix.empty() && hostPath == boundFolder);
}

void bindHostFolder(std::u16string_view devicePrefix, const std::string& resolvedHostFolder) {
    boundPrefix = devicePrefix;
    while (boundPrefix.size() > 1 && boundPrefix.back() == u'\\') boundPrefix.pop_back();
    // Stored as given: it must have no link and no trailing slash, because names are appended
    // after a slash.
    boundFolder = resolvedHostFolder;
}

void unbindHostFolder() {
    boundPrefix.clear();
    boundFolder.clear();
}

std::optional<std::u16string> devicePathOfHost(const std::string& resolvedHostPath) {
    std::u16string device;
    std::string base;
    if (!boundPrefix.empty() && isWithin(resolvedHostPath, boundFolder)) {
        device = boundPrefix;
        base = boundFolder;
    } else if (auto realRoot = realPathOf(root);
               realRoot && isWithin(resolvedHostPath, *realRoot)) {
        base = *realRoot;
    } else {
        return std::nullopt;
    }
    std::vector<std::string> names;
    pushNames(names, std::string_view(resolvedHostPath).substr(base == "/" ? 0 : base.size()));
    // Reversed again to go from the base downwards: with "\Notes" bound to "/n", "/n/a/b" gives
    // "\Notes\a\b".
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        auto deviceName = deviceNameOf(*name);
        if (!deviceName) return std::nullopt;
        device += u'\\' + *deviceName;
    }
    // Empty only for the root folder itself, since a bound folder starts with its prefix.
    if (device.empty()) device = u"\\";
    if (device.size() > kMaxDevicePath) return std::nullopt;
    return device;
}

}  // namespace platform

BOOL DeviceHostPath(LPCWSTR devicePath, char* hostPath, DWORD capacity) {
    if (!devicePath || !hostPath) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    platform::HostTarget host = platform::confinedHostPath(platform::viewOf(devicePath));
    if (host.error != ERROR_SUCCESS) {
        SetLastError(host.error);
        return FALSE;
    }
    // The capacity counts the terminator: "/r/a" needs 5 bytes. On failure the caller's buffer is
    // left untouched.
    if (host.path.size() + 1 > capacity) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(hostPath, host.path.c_str(), host.path.size() + 1);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}
