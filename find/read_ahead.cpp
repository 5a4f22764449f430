/*
 * Spreads the judging of a numbered list over worker threads that draw indexes from one shared
 * counter. Each run has its own Shared block, which the workers and the owner hold together, so a
 * stopped worker can finish its item after the owner has moved on. Verdicts pass through atomics,
 * and posted messages tell the window when to look.
 */
#include "find/read_ahead.h"

#include <algorithm>

namespace {
enum Verdict : unsigned char { kOut, kNo, kCandidate };
constexpr size_t kNothingAwaited = static_cast<size_t>(-1);
constexpr unsigned kMostWorkers = 8;
}  // namespace

struct ReadAhead::Shared {
    Judge judge;
    HWND window;
    UINT message;
    WPARAM run;
    // Sized once, with each entry starting at zero, which is kOut.
    std::vector<std::atomic<unsigned char>> verdicts;
    std::atomic<size_t> next{0};
    std::atomic<size_t> judged{0};
    std::atomic<size_t> awaited{kNothingAwaited};
    std::atomic<unsigned> working{0};

    Shared(Judge j, HWND w, UINT m, WPARAM r, size_t count)
        : judge(std::move(j)), window(w), message(m), run(r), verdicts(count) {}
    void post() const { PostMessageW(window, message, run, 0); }
};

ReadAhead::~ReadAhead() {
    stop();
    // Clearing destroys the jthreads, which joins them, so no worker outlives this object.
    retiring_.clear();
}

unsigned ReadAhead::workerCount(unsigned most) {
    unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    return std::min(processors, most ? most : kMostWorkers);
}

void ReadAhead::start(size_t count, Judge judge, HWND window, UINT message) {
    stop();
    // Each ends after the item it judges; reads of regular files do not block for long.
    retiring_.clear();
    shared_ = std::make_shared<Shared>(std::move(judge), window, message, ++run_, count);
    // An empty list still gets one worker, so its closing message is posted.
    unsigned n = static_cast<unsigned>(
        std::min<size_t>(workerCount(mostWorkers_), std::max<size_t>(count, 1)));
    // Set before any thread starts; otherwise a quick worker could bring the count to zero while
    // others are still to come.
    shared_->working = n;
    DeviceWorkStarted();
    for (unsigned i = 0; i < n; ++i) workers_.emplace_back(work, shared_);
}

void ReadAhead::stop() {
    // Joined at the next start, so that stopping never holds the GUI thread.
    for (std::jthread& worker : workers_) {
        worker.request_stop();
        retiring_.push_back(std::move(worker));
    }
    workers_.clear();
}

void ReadAhead::work(std::stop_token stop, std::shared_ptr<Shared> shared) {
    Shared& s = *shared;
    while (!stop.stop_requested()) {
        size_t index = s.next.fetch_add(1);
        if (index >= s.verdicts.size()) break;
        bool candidate = s.judge(index);
        // Stored before awaited is read, while await writes awaited first: a caller that awaits
        // and then asks for the verdict either sees it or gets the message.
        s.verdicts[index] = candidate ? kCandidate : kNo;
        s.judged.fetch_add(1);
        if (candidate || s.awaited.load() == index) s.post();
    }
    // The last worker to end says so, then ends the work in flight.
    if (s.working.fetch_sub(1) == 1) {
        s.post();
        DeviceWorkEnded();
    }
}

std::optional<bool> ReadAhead::verdict(size_t index) const {
    if (!shared_ || index >= shared_->verdicts.size()) return std::nullopt;
    unsigned char v = shared_->verdicts[index];
    if (v == kOut) return std::nullopt;
    return v == kCandidate;
}

void ReadAhead::await(size_t index) {
    if (shared_) shared_->awaited = index;
}

size_t ReadAhead::judged() const {
    return shared_ ? shared_->judged.load() : 0;
}

bool ReadAhead::running() const {
    return shared_ && shared_->working.load() > 0;
}
