// The device root: the host folder that plays the device's file system. Every device path is
// mapped here, and no mapping leaves the root.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

void setDeviceRoot(const std::string& hostFolder);
const std::string& deviceRoot();

// The host path of an absolute device path ("\My Documents\a.txt"); none for a path that is
// relative, too long, or holds a name that could leave the root ("..", ".", host separators)
// or that the device's file system refuses.
std::optional<std::string> hostPathOf(std::u16string_view devicePath);

// Whether a single device name may appear in a path: not empty, not "." or "..", no
// separator, control character or one of < > : " | ? *, no unpaired surrogate.
bool isDeviceName(std::u16string_view name);

// The device name of a host folder entry; none when a device path could not express it
// (not UTF-8, or not a device name), so listings leave it out.
std::optional<std::u16string> deviceNameOf(std::string_view hostName);

// Whether a host path, with every symbolic link resolved, stays inside the device root.
bool resolvesInsideRoot(const std::string& hostPath);

constexpr size_t kMaxDevicePath = 259;  // characters, without the terminator

// The registry lives in this host file of the root; a root without it was never started.
constexpr const char* kRegistryFileName = ".registry";
bool rootWasStarted();

}  // namespace platform
