#include "platform/base/clock.h"

#include <chrono>
#include <ctime>

namespace platform {

namespace {
// The device has been on for a while when the program starts: programs keep a tick of 0 for
// "none", so a press at the first instant must not read as 0.
constexpr std::int64_t kUptimeAtStartMs = 60000;

std::int64_t monotonicMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Clock& Clock::instance() {
    static Clock c;
    return c;
}

void Clock::useVirtual(std::int64_t startLocalEpochSeconds) {
    virtual_ = true;
    virtualNow_ = kUptimeAtStartMs;
    virtualStartLocalMs_ = startLocalEpochSeconds * 1000;
}

void Clock::useReal() {
    virtual_ = false;
    realStart_ = monotonicMs();
}

std::int64_t Clock::nowMs() const {
    if (virtual_) return virtualNow_;
    return monotonicMs() - realStart_ + kUptimeAtStartMs;
}

void Clock::advanceTo(std::int64_t ms) {
    if (virtual_ && ms > virtualNow_) virtualNow_ = ms;
}

std::int64_t Clock::localEpochMs() const {
    if (virtual_) return virtualStartLocalMs_ + virtualNow_ - kUptimeAtStartMs;
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return (static_cast<std::int64_t>(t) + local.tm_gmtoff) * 1000 + ms;
}

}  // namespace platform
