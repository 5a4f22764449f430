/*
 * Puts the platform's shared state in order for a run and takes it down again. startSession begins
 * with endSession, so a second start never inherits windows, messages or timers from the first. It
 * then sets drawing, screen, clock and device root before the shell classes are registered, and
 * the top bar, which is itself shell, is made last.
 */
#include "platform/backend/session.h"

#include <ctime>

#include "platform/base/clock.h"
#include "platform/core/activation.h"
#include "platform/core/clipboard.h"
#include "platform/core/hand_over.h"
#include "platform/core/input.h"
#include "platform/core/instances.h"
#include "platform/core/message_queue.h"
#include "platform/core/screen.h"
#include "platform/core/timers.h"
#include "platform/core/window_manager.h"
#include "platform/gdi/device_context.h"
#include "platform/shell/change_notify.h"
#include "platform/shell/dialog_parts.h"
#include "platform/shell/top_bar.h"
#include "platform/system/device_root.h"
#include "platform/system/start_files.h"

namespace platform {

// time() counts in UTC, so the zone's offset is added: at UTC+9 the result is 32400 seconds ahead
// of it.
std::int64_t hostLocalNowSeconds() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<std::int64_t>(t) + local.tm_gmtoff;
}

void startSession(const SessionOptions& o) {
    endSession();
    connectDrawing();
    screen().configure(o.width, o.height, o.dpi);
    if (o.virtualClock) {
        deviceClock().useVirtual(o.clockStart.value_or(hostLocalNowSeconds()));
    } else {
        deviceClock().useReal();
    }
    setDeviceRoot(o.deviceRoot);
    setMemoPlacer(memoPathOfHost);
    if (o.serveInstances) startInstanceServer(o.deviceRoot);
    registerShellClasses();
    createTopBar();
}

void endSession() {
    stopInstanceServer();
    resetActivation();
    resetHandOver();
    resetChangeNotify();
    wm().reset();
    resetQueue();
    resetTimers();
    resetInput();
    resetClipboard();
    setBackend(nullptr);
}

}  // namespace platform
