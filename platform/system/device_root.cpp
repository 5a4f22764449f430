#include "platform/system/device_root.h"

#include <sys/stat.h>

#include "platform/core/text.h"

namespace platform {

namespace {
std::string root = ".";

bool acceptableName(std::u16string_view name) {
    if (name.empty() || name == u"." || name == u"..") return false;
    for (char16_t c : name) {
        if (c == u'/' || c == 0) return false;
    }
    return true;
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
        if (!acceptableName(name)) return std::nullopt;
        host += '/';
        host += toUtf8(name);
        start = end + 1;
    }
    return host;
}

}  // namespace platform
