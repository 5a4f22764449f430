// Using a host path that confinedHostPath resolved. Between resolving and using, anyone who can
// write in the root could put a link in place of one of its folders; these follow no link, so
// such a path fails (ELOOP) instead of leading out of the root.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace platform {

// open(2) of a resolved host path, following no link anywhere along it. Where the host has no
// openat2, the path is opened as it is.
int openResolved(const std::string& hostPath, int flags, mode_t mode = 0);

// stat(2) of a resolved host path, following no link anywhere along it.
int statResolved(const std::string& hostPath, struct stat& st);

// The folder of a resolved host path, held open by openResolved, and the last name in it, so
// that an operation on the entry (an *at call) acts in the folder that was resolved.
class ResolvedEntry {
  public:
    explicit ResolvedEntry(const std::string& hostPath);
    ~ResolvedEntry();
    ResolvedEntry(const ResolvedEntry&) = delete;
    ResolvedEntry& operator=(const ResolvedEntry&) = delete;

    // The folder, or -1 with errno set when it could not be opened.
    int folder() const { return folder_; }
    const std::string& name() const { return name_; }

  private:
    int folder_ = -1;
    std::string name_;
};

}  // namespace platform
