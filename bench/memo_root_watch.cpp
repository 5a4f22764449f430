// Watching the memo root against building its tree, in the same run: 10,000 memos in 1,000
// folders (10 top folders of 100). The watch's "per_build" counter is its time over the
// build's, which the first paint already waits for.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench/support/bench_input.h"
#include "platform/api/platform.h"
#include "platform/backend/session.h"
#include "platform/base/text.h"
#include "store/memo_store.h"
#include "store/pattern_expander.h"
#include "tests/support/platform_test.h"

namespace {

// Set by MemoRootBuild and read by MemoRootWatch. It stays 0 when the build benchmark is filtered
// out, and the watch then leaves out its counter.
double buildSeconds = 0;  // per build, for the watch's counter

struct Tree {
    testing_support::TempFolder device;
    Tree() {
        bench_support::TreeShape shape{10, 100, 10};
        // The store knows this folder as \Memos, because startOn makes device.path() the device
        // root.
        bench_support::writeMemoTree(device.path() + "/Memos", shape);
    }
};

Tree& tree() {
    // The benchmark library may call a benchmark function several times to settle its iteration
    // count; the static keeps the 10,000 files from being written again on each call.
    static Tree made;
    return made;
}

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void startOn(const std::string& deviceRoot) {
    platform::SessionOptions options = bench_support::benchSession();
    options.deviceRoot = deviceRoot;
    platform::startSession(options);
}

void MemoRootBuild(benchmark::State& state) {
    startOn(tree().device.path());
    PatternExpander expander;
    MemoStore store;
    store.init(u"\\Memos", u"New folder", u"New file", expander);
    double total = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        store.build();
        benchmark::DoNotOptimize(store.root->child);
        double s = seconds(start);
        state.SetIterationTime(s);
        total += s;
    }
    // The mean over this call's iterations. A later call with another iteration count overwrites
    // it, so the watch divides by the last one.
    buildSeconds = total / static_cast<double>(state.iterations());
    platform::endSession();
}

void MemoRootWatch(benchmark::State& state) {
    startOn(tree().device.path());
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"Watcher";
    RegisterClassW(&wc);
    HWND window =
        CreateWindowExW(0, u"Watcher", u"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    std::u16string folder = u"\\Memos";
    // TRUE takes in the subfolders as well. The entry points into folder's buffer, so folder has
    // to outlive the loop.
    SHCHANGENOTIFYENTRY entry{SHCNE_ALLEVENTS, folder.data(), TRUE};
    double total = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        bool watched = SHChangeNotifyRegister(window, &entry);
        double s = seconds(start);
        state.SetIterationTime(s);
        total += s;
        if (!watched) state.SkipWithError("the folder could not be watched");
        // Undone after the time is taken, so each iteration times a fresh registration and not its
        // removal.
        SHChangeNotifyDeregister(window);
    }
    // A mean watch of 5 ms against a mean build of 20 ms gives 0.25.
    if (buildSeconds > 0)
        state.counters["per_build"] =
            total / static_cast<double>(state.iterations()) / buildSeconds;
    platform::endSession();
}

// The build is registered ahead of the watch because benchmarks run in that order by default and
// the watch needs buildSeconds.
const int registered = bench_support::registerWithInput([] {
    benchmark::RegisterBenchmark("MemoRootBuild", MemoRootBuild)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MemoRootWatch", MemoRootWatch)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
});

}  // namespace
