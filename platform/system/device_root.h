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
// relative, too long, or holds a name that could leave the root ("..", ".", host separators).
std::optional<std::string> hostPathOf(std::u16string_view devicePath);

constexpr size_t kMaxDevicePath = 259;  // characters, without the terminator

// The registry lives in this host file of the root; a root without it was never started.
constexpr const char* kRegistryFileName = ".registry";
bool rootWasStarted();

}  // namespace platform
