// What a user waits for in a new process: from its start to the first paint of the memo in a
// MemoViewer, and to the memo loaded and painted in an edit control, each as a whole process
// against one that only starts. "over_start_ms" is the time beyond that bare start.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/support/bench_input.h"
#include "bench/support/processes.h"
#include "tests/support/platform_test.h"

namespace {

constexpr int kRuns = 30;

// The memo the driver reads: the one given, or the generated one in a file of its own.
struct MemoOnDisk {
    std::string folder;
    std::string file = bench_support::memoFile();
    MemoOnDisk() {
        if (!file.empty()) return;
        folder = testing_support::makeTempDir();
        file = folder + "/memo.txt";
        bench_support::writeMemoFile(file, bench_support::generatedMemo());
    }
    ~MemoOnDisk() {
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
};

const std::string& memoOnDisk() {
    static MemoOnDisk made;
    return made.file;
}

double bareStartSeconds = 0;

void timeDriver(benchmark::State& state, const std::string& mode) {
    double total = 0;
    for (auto _ : state) {
        double seconds = bench_support::secondsToColdDone(mode, memoOnDisk());
        state.SetIterationTime(seconds);
        total += seconds;
    }
    double mean = total / static_cast<double>(state.iterations());
    if (mode == "start") bareStartSeconds = mean;
    if (mode != "start" && bareStartSeconds > 0)
        state.counters["over_start_ms"] = (mean - bareStartSeconds) * 1000;
}

void BM_BareStart(benchmark::State& state) {
    timeDriver(state, "start");
}
BENCHMARK(BM_BareStart)->UseManualTime()->Iterations(kRuns)->Unit(benchmark::kMillisecond);

void BM_ColdFirstPaintInAViewer(benchmark::State& state) {
    timeDriver(state, "viewer");
}
BENCHMARK(BM_ColdFirstPaintInAViewer)
    ->UseManualTime()
    ->Iterations(kRuns)
    ->Unit(benchmark::kMillisecond);

void BM_ColdLoadIntoAnEditControl(benchmark::State& state) {
    timeDriver(state, "edit");
}
BENCHMARK(BM_ColdLoadIntoAnEditControl)
    ->UseManualTime()
    ->Iterations(kRuns)
    ->Unit(benchmark::kMillisecond);

}  // namespace
