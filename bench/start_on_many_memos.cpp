// The whole program's start on 10,000 and 100,000 memos, from exec to its exit after the
// first screen, against `find -name '*.txt'` listing the same memo root, in interleaved rounds
// so that both see the same machine. "per_find" is the program's median over find's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/support/device_roots.h"
#include "bench/support/processes.h"

namespace {

constexpr int kRounds = 15;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void StartAgainstFind(benchmark::State& state) {
    int memos = static_cast<int>(state.range(0));
    std::string root = bench_support::deviceRootWith(memos);
    auto program = bench_support::programOn(root);
    const std::vector<std::string> find = {"find", root + "/My Documents", "-name", "*.txt"};
    // Once each before the rounds: the settings are written and the tree is in the page cache.
    bench_support::secondsToExit(program);
    bench_support::secondsToExit(find);
    std::vector<double> programSeconds;
    std::vector<double> findSeconds;
    for (auto _ : state) {
        findSeconds.push_back(bench_support::secondsToExit(find));
        programSeconds.push_back(bench_support::secondsToExit(program));
        state.SetIterationTime(programSeconds.back());
    }
    state.counters["find_ms"] = median(findSeconds) * 1000;
    state.counters["program_ms"] = median(programSeconds) * 1000;
    state.counters["per_find"] = median(programSeconds) / median(findSeconds);
}
BENCHMARK(StartAgainstFind)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(kRounds)
    ->Unit(benchmark::kMillisecond);

}  // namespace
