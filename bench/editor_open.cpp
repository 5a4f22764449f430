// The cost of opening the bench memo (32,175 units) in the editor at 480x640 and 192 dpi:
// check, read, parse, the editor shown with its rendered view painted; and "Smart" to the edit
// control and back, each with its paint.
#include <benchmark/benchmark.h>

#include "bench/support/bench_input.h"
#include "platform/backend/session.h"
#include "platform/base/text.h"
#include "platform/core/message_queue.h"
#include "resources/resource_ids.h"
#include "tests/support/editor_harness.h"

namespace {

class Editing {
  public:
    Editing() {
        platform::SessionOptions o;
        o.width = 480;
        o.height = 640;
        o.dpi = 192;
        o.clockStart = 1259244309;
        o.deviceRoot = harness.device.host();
        platform::startSession(o);
        harness.start();
        memo = harness.addMemo("full.txt", platform::toUtf8(bench_support::benchMemo()));
    }
    ~Editing() {
        harness.stop();
        platform::endSession();
    }
    void smart() {
        harness.editor.command(WM_COMMAND, kCmdSmart, 0);
        platform::runUntilIdle();
    }

    testing_support::EditorHarness harness;
    MemoNode* memo = nullptr;
};

void BM_OpenFullMemo(benchmark::State& state) {
    Editing e;
    for (auto _ : state) benchmark::DoNotOptimize(e.harness.open(e.memo));
    state.counters["chars"] = static_cast<double>(e.harness.editText().size());
}
BENCHMARK(BM_OpenFullMemo)->Unit(benchmark::kMillisecond);

void BM_SmartToEditControl(benchmark::State& state) {
    Editing e;
    e.harness.open(e.memo);
    for (auto _ : state) {
        e.smart();  // to the edit control
        state.PauseTiming();
        e.smart();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SmartToEditControl)->Unit(benchmark::kMillisecond);

void BM_SmartToRenderedView(benchmark::State& state) {
    Editing e;
    e.harness.open(e.memo);
    for (auto _ : state) {
        state.PauseTiming();
        e.smart();
        state.ResumeTiming();
        e.smart();  // back to the rendered view: the text parsed and laid out again
    }
}
BENCHMARK(BM_SmartToRenderedView)->Unit(benchmark::kMillisecond);

}  // namespace
