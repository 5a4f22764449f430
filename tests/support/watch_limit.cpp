/*
 * Enters a new user namespace and lowers the limit there, closing the file before testing it so
 * that a failed flush counts.
 */
#include "tests/support/watch_limit.h"

#include <sched.h>

#include <fstream>

namespace testing_support {

bool limitWatchesInNewNamespace(int watches) {
    if (unshare(CLONE_NEWUSER) != 0) return false;
    std::ofstream("/proc/self/uid_map") << "0 0 1";
    std::ofstream limit("/proc/sys/user/max_inotify_watches");
    limit << watches;
    limit.close();
    return static_cast<bool>(limit);
}

}  // namespace testing_support
