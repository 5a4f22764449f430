// Starting and stopping the platform: the screen, the clock, the device root and the backend.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct SessionOptions {
    int width = 480;
    int height = 640;
    int dpi = 192;
    std::string deviceRoot = ".";
    bool virtualClock = true;
    std::optional<std::int64_t> clockStart;  // local seconds since 1970; none: the host's now
    bool serveInstances = false;
};

// Fresh platform state: no windows, classes, timers, input or messages; the top bar exists.
void startSession(const SessionOptions& options);
void endSession();

std::int64_t hostLocalNowSeconds();

}  // namespace platform
