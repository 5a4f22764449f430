// The program's own changes to the file system (a save's temporary file and rename, a move, a
// delete, a new folder), noted as they are made so that a watch does not take them for changes
// made by another program.
#pragma once

#include <string>

namespace platform {

// Notes that this process is about to change the entry at a host path (lexical or resolved).
// Any thread may call these.
void noteOwnChange(const std::string& hostPath);
// Whether a change seen at the host path is one this process noted within the last moments.
bool isOwnChange(const std::string& hostPath);

}  // namespace platform
