// Peak memory of the whole program, started headless on device roots of 10,000 and 100,000
// memos, against its start on an empty root and on a root of a few memos in the same run.
// "per_memo_KB" is the peak beyond the few memos' over the memos beyond them: the floor draws
// the same scripts, since the first Hangul name alone loads a font of some 3 MB;
// "over_empty_MB" is beyond the empty root's. Each figure is the least of the runs, the one
// the machine's other work touches least.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <climits>

#include "bench/support/device_roots.h"
#include "bench/support/processes.h"

namespace {

constexpr int kRuns = 5;

long emptyRootKilobytes = 0;
long fewMemosKilobytes = 0;

long leastPeakKilobytes(benchmark::State& state, const std::string& deviceRoot) {
    auto command = bench_support::programOn(deviceRoot);
    // The first start on a root writes its settings; what is measured is a start after it.
    bench_support::runToExit(command).peakKb;
    long least = LONG_MAX;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        least = std::min(least, bench_support::runToExit(command).peakKb);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["peak_MB"] = static_cast<double>(least) / 1024;
    return least;
}

void PeakOnAnEmptyRoot(benchmark::State& state) {
    emptyRootKilobytes = leastPeakKilobytes(state, bench_support::deviceRootWith(0));
}
BENCHMARK(PeakOnAnEmptyRoot)->UseManualTime()->Iterations(kRuns)->Unit(benchmark::kMillisecond);

void PeakOnAFewMemos(benchmark::State& state) {
    fewMemosKilobytes = leastPeakKilobytes(state, bench_support::deviceRootWithFewMemos());
}
BENCHMARK(PeakOnAFewMemos)->UseManualTime()->Iterations(kRuns)->Unit(benchmark::kMillisecond);

void PeakOnMemos(benchmark::State& state) {
    int memos = static_cast<int>(state.range(0));
    long peak = leastPeakKilobytes(state, bench_support::deviceRootWith(memos));
    if (emptyRootKilobytes > 0)
        state.counters["over_empty_MB"] = static_cast<double>(peak - emptyRootKilobytes) / 1024;
    if (fewMemosKilobytes > 0)
        state.counters["per_memo_KB"] =
            static_cast<double>(peak - fewMemosKilobytes) / (memos - bench_support::kFewMemos);
}
BENCHMARK(PeakOnMemos)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(kRuns)
    ->Unit(benchmark::kMillisecond);

}  // namespace
