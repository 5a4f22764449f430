// The device root: the host folder that plays the device's file system. Every device path is
// mapped here, and no mapping leaves the root.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/api/types.h"

namespace platform {

void setDeviceRoot(const std::string& hostFolder);
const std::string& deviceRoot();

// The host path of an absolute device path ("\My Documents\a.txt"); none for a path that is
// relative, too long, or holds a name that could leave the root ("..", ".", host separators)
// or that the device's file system refuses.
std::optional<std::string> hostPathOf(std::u16string_view devicePath);

// The host names of device names separated by backslashes ("a\\b.txt" gives "a/b.txt"), each
// as hostPathOf checks it; none when one is refused.
std::optional<std::string> hostNamesOf(std::u16string_view names);

// Whether two device paths map into the same host folder (the root, or a folder bound below
// it), so that one may be reached relative to the other.
bool sharesConfinement(std::u16string_view a, std::u16string_view b);

// The host path with every link resolved (realpath); none when it does not exist.
std::optional<std::string> realPathOf(const std::string& path);
// Whether a host path is the base folder or lies below it, by name.
bool isWithin(const std::string& path, const std::string& base);

// A host path with every symbolic link along it resolved, or the error that refuses it.
struct HostTarget {
    std::string path;
    DWORD error = 0;
};
// Whether an operation acts on where the last name leads (open, probe, list) or on the entry
// itself (delete, move, remove).
enum class LastName { Followed, Kept };

// The host path of a device path with each link along it resolved as the host would, so that
// no operation on it can reach outside the root: ERROR_ACCESS_DENIED for a path that leads
// outside the root's resolved location, ERROR_INVALID_NAME for one hostPathOf refuses. Links
// that stay inside are followed; with LastName::Kept the last name stays as it is, though
// where it leads must be inside too.
HostTarget confinedHostPath(std::u16string_view devicePath, LastName last = LastName::Followed);

// Whether a single device name may appear in a path: not empty, not "." or "..", no
// separator, control character or one of < > : " | ? *, no unpaired surrogate.
bool isDeviceName(std::u16string_view name);

// The device name of a host folder entry; none when a device path could not express it
// (not UTF-8, or not a device name), so listings leave it out.
std::optional<std::u16string> deviceNameOf(std::string_view hostName);

// Whether a host path, with every symbolic link resolved, stays inside the folder that confines
// it: the bound folder for a path in it, else the device root.
bool resolvesInsideRoot(const std::string& hostPath);

// A host folder (an existing notes folder) bound at a device folder: every device path at or
// below devicePrefix maps into it and is confined to it as the other paths are to the root.
// The folder is given resolved (no link along it); one binding at a time.
void bindHostFolder(std::u16string_view devicePrefix, const std::string& resolvedHostFolder);
void unbindHostFolder();

// Whether the host path is the root or the bound folder, which no device path moves or removes.
bool isConfinementBase(const std::string& hostPath);

// The device path of a host path with no link along it, in the bound folder or the root; none
// for a path outside both or one holding a name the device cannot express.
std::optional<std::u16string> devicePathOfHost(const std::string& resolvedHostPath);

constexpr size_t kMaxDevicePath = 259;  // characters, without the terminator

// The registry lives in this host file of the root.
constexpr const char* kRegistryFileName = ".registry";

}  // namespace platform
