// What this start was given to open: a notes folder to bind at the memo root, a memo file, and
// the memo root the program named, for files that later starts hand over.
#pragma once

#include <optional>
#include <string>

namespace platform {

struct StartFiles {
    std::string notesFolder;  // resolved host folder; empty: the device's own memo root
    std::string memoFile;     // resolved host file; empty: none
};

void setStartFiles(StartFiles files);

// The device path of a memo file given as a resolved host path, when it lies in the memo root
// that the program bound; none for one outside it.
std::optional<std::u16string> memoPathOfHost(const std::string& resolvedHostFile);

}  // namespace platform
