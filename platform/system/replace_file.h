// Atomic replacement of a host file: the one way the platform writes a file's contents.
#pragma once

#include <string>
#include <string_view>

#include "platform/api/types.h"

namespace platform {

// Writes bytes to a temporary file beside hostPath, syncs it, renames it over hostPath and
// syncs the folder. Gives ERROR_SUCCESS, or an error code with the old file left whole.
DWORD replaceHostFile(const std::string& hostPath, std::string_view bytes);

// Whether a host name is the temporary name of a replacement this process is making.
bool isOwnTemporaryName(std::string_view name);

}  // namespace platform
