// The last-error slot that every part of the platform sets on failure, one per thread as the
// caller reads it right after the failing call.
#include "platform/api/window.h"

namespace {
thread_local DWORD lastError = 0;
}  // namespace

DWORD GetLastError() {
    return lastError;
}

void SetLastError(DWORD error) {
    lastError = error;
}
