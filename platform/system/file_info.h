// What the device's file calls report of a host entry.
#pragma once

#include <sys/stat.h>

#include "platform/api/files.h"

namespace platform {

DWORD attributesOf(const struct stat& st);
FILETIME fileTimeOf(const struct timespec& t);

}  // namespace platform
