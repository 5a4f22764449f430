// The folder or memo file a start names on its command line, checked against the device root.
#pragma once

#include <string>
#include <variant>

#include "platform/backend/command_line.h"
#include "platform/system/start_files.h"

namespace platform {

// The notes folder and memo file of the command line, resolved; the reason when one is refused:
// a folder that holds the device root or lies in it, a name that is not a memo's, a file that
// is not there, more than one operand. deviceRoot must exist.
std::variant<StartFiles, std::string> resolveStartFiles(const CommandLine& line,
                                                        const std::string& deviceRoot);

}  // namespace platform
