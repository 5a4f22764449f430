// The benchmarks' entry point: the input flags are taken before the benchmark library reads
// the rest.
#include <benchmark/benchmark.h>

#include "bench/support/bench_input.h"

int main(int argc, char** argv) {
    bench_support::takeInputFlags(argc, argv);
    bench_support::registerInputBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
