// Memos that a later start on the same device root hands over to this instance.
#pragma once

#include <optional>
#include <string>

namespace platform {

// A later start's request: bring the program to the front and, when file is not empty, open
// that memo (a resolved host path). Queued until the program names its window; gives whether
// it was taken, which is the later start's receipt, never waiting for the program.
bool receiveHandOver(const std::string& hostFile);
void resetHandOver();

// The device path of a resolved host file in the memo root, none outside it: the file system
// knows, so the backend plugs it in.
using MemoPlacer = std::optional<std::u16string> (*)(const std::string& hostFile);
void setMemoPlacer(MemoPlacer placer);

}  // namespace platform
