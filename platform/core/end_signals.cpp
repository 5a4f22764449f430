/*
 * Turns ending signals into a number the loop can poll for. A blocked signal stays pending until
 * endSignalArrived reads it into arrived, where it remains until takeEndSignal clears it;
 * endSessionBySignal then tells the windows. Without a descriptor from watchEndSignals, the
 * queries report nothing.
 */
#include "platform/core/end_signals.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <vector>

#include "platform/api/window.h"
#include "platform/core/window_manager.h"

namespace platform {

namespace {
int signalFd = -1;
int arrived = 0;

sigset_t endSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    sigaddset(&set, SIGINT);
    return set;
}
}  // namespace

void watchEndSignals() {
    if (signalFd >= 0) return;
    sigset_t set = endSignals();
    if (pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0) return;
    signalFd = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    // With no descriptor to read them, blocked signals would go unnoticed, so the mask is undone.
    if (signalFd < 0) pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

void stopWatchingEndSignals() {
    if (signalFd < 0) return;
    close(signalFd);
    signalFd = -1;
    arrived = 0;
    sigset_t set = endSignals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

bool endSignalArrived() {
    if (arrived || signalFd < 0) return arrived != 0;
    signalfd_siginfo info{};
    // The read never blocks: with nothing pending it fails and arrived stays 0.
    if (read(signalFd, &info, sizeof info) == static_cast<ssize_t>(sizeof info))
        arrived = static_cast<int>(info.ssi_signo);
    return arrived != 0;
}

int takeEndSignal() {
    if (!endSignalArrived()) return 0;
    int signal = arrived;
    arrived = 0;
    return signal;
}

void endSessionBySignal(int signal) {
    // A window that goes while one before it is told must not be told.
    std::vector<HWND> tops = wm().topLevels();
    for (HWND top : tops) {
        if (IsWindow(top)) SendMessageW(top, WM_ENDSESSION, TRUE, ENDSESSION_CLOSEAPP);
    }
    // SIGTERM, 15, gives exit code 143.
    PostQuitMessage(128 + signal);
}

}  // namespace platform
