// Judges items 0 to n - 1 on a few worker threads, in order, ahead of the GUI thread, which
// takes the verdicts in order and is woken by a message when one it waits for is in. The
// workers touch no window: they only judge and post.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

#include "platform/api/platform.h"

class ReadAhead {
  public:
    // Called on the worker threads; true marks a candidate, which wakes the GUI thread at once.
    using Judge = std::function<bool(size_t index)>;

    // At most mostWorkers workers (0: as many as workerCount gives), so that a benchmark can
    // compare.
    explicit ReadAhead(unsigned mostWorkers = 0) : mostWorkers_(mostWorkers) {}
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;
    ~ReadAhead();

    // Stops what runs and starts judging count items. The message goes to window with wParam
    // = the run's number whenever a candidate, an awaited verdict or the last verdict is in.
    void start(size_t count, Judge judge, HWND window, UINT message);
    // Asks the workers to stop after their current item; they end on their own.
    void stop();
    // The number of the run under way, as the messages carry it.
    WPARAM run() const { return run_; }

    // The verdict on item index, or none while it is out; awaiting it makes its arrival wake
    // the GUI thread.
    std::optional<bool> verdict(size_t index) const;
    void await(size_t index);
    size_t judged() const;
    bool running() const;

    // The workers of a start: one a processor, at most eight, or at most `most` when given.
    static unsigned workerCount(unsigned most = 0);

  private:
    struct Shared;
    static void work(std::stop_token stop, std::shared_ptr<Shared> shared);

    std::shared_ptr<Shared> shared_;
    std::vector<std::jthread> workers_;
    std::vector<std::jthread> retiring_;
    WPARAM run_ = 0;
    unsigned mostWorkers_ = 0;
};
