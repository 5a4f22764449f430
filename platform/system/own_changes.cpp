#include "platform/system/own_changes.h"

#include <chrono>
#include <mutex>
#include <unordered_map>

#include "platform/system/replace_file.h"

namespace {
using Clock = std::chrono::steady_clock;

// A watch reads its events within moments of the change; an own change is forgotten after this
// so that a later change by another program at the same path is seen.
constexpr auto kOwnChangeLife = std::chrono::seconds(2);

struct Ledger {
    std::mutex lock;
    std::unordered_map<std::string, Clock::time_point> until;

    void dropExpired(Clock::time_point now) {
        for (auto at = until.begin(); at != until.end();) {
            at = at->second <= now ? until.erase(at) : std::next(at);
        }
    }
};

Ledger& ledger() {
    static Ledger instance;
    return instance;
}
}  // namespace

namespace platform {

void noteOwnChange(const std::string& hostPath) {
    Ledger& l = ledger();
    std::lock_guard<std::mutex> hold(l.lock);
    Clock::time_point now = Clock::now();
    l.dropExpired(now);
    l.until[hostPath] = now + kOwnChangeLife;
}

bool isOwnChange(const std::string& hostPath) {
    if (isOwnTemporaryName(std::string_view(hostPath).substr(hostPath.rfind('/') + 1))) return true;
    Ledger& l = ledger();
    std::lock_guard<std::mutex> hold(l.lock);
    auto at = l.until.find(hostPath);
    return at != l.until.end() && at->second > Clock::now();
}

}  // namespace platform
