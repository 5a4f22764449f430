/*
 * Sleeps in poll on the instance server's and the file watch's descriptors, or just sleeps when
 * neither exists.
 */
#include "platform/backend/host_input.h"

#include <poll.h>
#include <unistd.h>

#include "platform/core/instances.h"
#include "platform/shell/change_notify.h"

namespace platform {

void waitForHostInput(int timeoutMs) {
    pollfd fds[2] = {{instanceServerFd(), POLLIN, 0}, {changeNotifyFd(), POLLIN, 0}};
    if (fds[0].fd < 0 && fds[1].fd < 0) {
        if (timeoutMs > 0) usleep(static_cast<useconds_t>(timeoutMs) * 1000);
        return;
    }
    // A negative descriptor is skipped by poll.
    if (poll(fds, 2, timeoutMs) <= 0) return;
    // Only instance requests are answered; a file change merely ends the wait.
    if (fds[0].revents & POLLIN) serveInstances(0);
}

}  // namespace platform
