// Host error numbers as the platform's error codes, for GetLastError.
#pragma once

#include "platform/api/types.h"

namespace platform {

DWORD errorFromErrno(int hostError);

}  // namespace platform
