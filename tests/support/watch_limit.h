// The host's limit on watched folders, lowered for one child process of a test.
#pragma once

namespace testing_support {

// In a user namespace of its own the calling (child) process may lower the host's limit on
// watches for itself and what it starts; false where no such namespace can be had.
bool limitWatchesInNewNamespace(int watches);

}  // namespace testing_support
