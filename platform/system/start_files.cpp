/*
 * Holds the files this start was handed and the memo root the program names, and turns a host file
 * into a device path below that root. setStartFiles comes first, as it also forgets an earlier
 * root. Until DeviceBindMemoRoot has set one, memoPathOfHost gives none, and DeviceStartFile
 * refuses a memo file with ERROR_ACCESS_DENIED.
 */
#include "platform/system/start_files.h"

#include <algorithm>

#include "platform/api/system.h"
#include "platform/api/window.h"
#include "platform/base/text.h"
#include "platform/system/device_root.h"

namespace {
platform::StartFiles given;
std::u16string memoRoot;  // as the program named it; empty until it does

// Strictly below: the folder itself does not count. The separator check keeps "\Memo2\a" out of
// "\Memo", as the character at index 5 is '2'. The root has its own case because it already ends
// in a separator.
bool isBelow(std::u16string_view path, std::u16string_view folder) {
    if (folder == u"\\") return !path.empty();
    return path.size() > folder.size() &&
           platform::equalsIgnoreCase(path.substr(0, folder.size()), folder) &&
           path[folder.size()] == u'\\';
}

// Stops at one character, so "\" survives. isBelow needs this form, as it looks for the separator
// just past the folder's last character.
std::u16string withoutTrailingSeparator(std::u16string path) {
    while (path.size() > 1 && path.back() == u'\\') path.pop_back();
    return path;
}
}  // namespace

namespace platform {

void setStartFiles(StartFiles files) {
    given = std::move(files);
    memoRoot.clear();
}

std::optional<std::u16string> memoPathOfHost(const std::string& resolvedHostFile) {
    if (memoRoot.empty()) return std::nullopt;
    auto path = devicePathOfHost(resolvedHostFile);
    if (!path || !isBelow(*path, memoRoot)) return std::nullopt;
    return path;
}

}  // namespace platform

BOOL DeviceBindMemoRoot(LPCWSTR memoRootPath) {
    std::u16string path = withoutTrailingSeparator(std::u16string(platform::viewOf(memoRootPath)));
    if (!platform::hostPathOf(path)) {
        SetLastError(ERROR_INVALID_NAME);
        return FALSE;
    }
    // Bound at the device's root, the folder would also take the settings and the registry.
    if (path == u"\\" && !given.notesFolder.empty()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    memoRoot = path;
    if (!given.notesFolder.empty()) platform::bindHostFolder(memoRoot, given.notesFolder);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL DeviceStartFile(LPWSTR path, DWORD capacity) {
    if (given.memoFile.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    auto device = platform::memoPathOfHost(given.memoFile);
    if (!device) {
        SetLastError(ERROR_ACCESS_DENIED);  // in the device root, outside its memo root
        return FALSE;
    }
    // size() leaves out the terminating zero: a path of 10 characters needs a capacity of 11.
    if (!path || device->size() + 1 > capacity) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::copy(device->begin(), device->end(), path);
    path[device->size()] = 0;
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}
