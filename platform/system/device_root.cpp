#include "platform/system/device_root.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/api/system.h"
#include "platform/api/window.h"
#include "platform/base/text.h"

namespace platform {

namespace {
std::string root = ".";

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

std::optional<std::string> realPathOf(const std::string& path) {
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved)) return std::nullopt;
    return std::string(resolved);
}
}  // namespace

void setDeviceRoot(const std::string& hostFolder) {
    root = hostFolder;
    while (root.size() > 1 && root.back() == '/') root.pop_back();
}

const std::string& deviceRoot() {
    return root;
}

bool rootWasStarted() {
    struct stat st {};
    return stat((root + "/" + kRegistryFileName).c_str(), &st) == 0;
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

bool resolvesInsideRoot(const std::string& hostPath) {
    auto base = realPathOf(root);
    auto target = realPathOf(hostPath);
    if (!base || !target) return false;
    if (*base == "/") return true;
    return *target == *base ||
           (target->size() > base->size() && target->compare(0, base->size(), *base) == 0 &&
            (*target)[base->size()] == '/');
}

std::optional<std::string> hostPathOf(std::u16string_view path) {
    if (path.empty() || path.size() > kMaxDevicePath || path[0] != u'\\') return std::nullopt;
    std::string host = root;
    size_t start = 1;
    while (start <= path.size()) {
        size_t end = path.find(u'\\', start);
        if (end == std::u16string_view::npos) end = path.size();
        std::u16string_view name = path.substr(start, end - start);
        bool last = end == path.size();
        // A trailing backslash names the folder itself.
        if (name.empty() && last) break;
        if (!isDeviceName(name)) return std::nullopt;
        host += '/';
        host += toUtf8(name);
        start = end + 1;
    }
    return host;
}

}  // namespace platform

BOOL DeviceHostPath(LPCWSTR devicePath, char* hostPath, DWORD capacity) {
    if (!devicePath || !hostPath) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto host = platform::hostPathOf(platform::viewOf(devicePath));
    if (!host) {
        SetLastError(ERROR_INVALID_NAME);
        return FALSE;
    }
    if (host->size() + 1 > capacity) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(hostPath, host->c_str(), host->size() + 1);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}
