// Waiting in real time for what the host brings besides the desktop's events: requests of other
// instances and the watch's file changes.
#pragma once

namespace platform {

// Waits up to timeoutMs for either, answering the requests that arrive; the watch's events are
// left for serveChangeNotify.
void waitForHostInput(int timeoutMs);

}  // namespace platform
