/*
 * Translates the host's stat results into the attribute bits and two-part file times of the
 * device's file calls.
 */
#include "platform/system/file_info.h"

namespace platform {

DWORD attributesOf(const struct stat& st) {
    DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    // Read-only means that nobody may write: mode 0444 gets the flag, 0644 does not.
    if ((st.st_mode & 0222) == 0) attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes;
}

FILETIME fileTimeOf(const struct timespec& t) {
    // 100-nanosecond steps since 1601-01-01.
    constexpr std::int64_t kStepsFrom1601To1970 = 116444736000000000LL;
    std::int64_t steps =
        kStepsFrom1601To1970 + static_cast<std::int64_t>(t.tv_sec) * 10000000 + t.tv_nsec / 100;
    return {static_cast<DWORD>(steps & 0xFFFFFFFF), static_cast<DWORD>(steps >> 32)};
}

}  // namespace platform
