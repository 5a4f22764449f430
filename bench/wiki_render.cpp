// The cost of showing a full memo in a warm process (the bench memo at 480x640 and 192 dpi):
// parsing, the full layout with its first paint, and one momentum tick. The cold figures are
// in cold_start.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/bench_input.h"
#include "platform/backend/session.h"
#include "platform/core/message_queue.h"
#include "tests/support/viewer_harness.h"

namespace {

class Rendering {
  public:
    Rendering() {
        platform::startSession(bench_support::benchSession());
        harness = std::make_unique<testing_support::ViewerHarness>();
        RECT client{};
        GetClientRect(harness->holder, &client);
        harness->create(client);
        memo = bench_support::benchMemo();
        harness->load(memo);
    }
    ~Rendering() {
        harness.reset();
        platform::endSession();
    }
    HWND viewer() const { return harness->viewer.window(); }

    std::unique_ptr<testing_support::ViewerHarness> harness;
    std::u16string memo;
};

void BM_Parse(benchmark::State& state) {
    Rendering r;
    for (auto _ : state) {
        r.harness->document.parse();
        benchmark::DoNotOptimize(r.harness->document.firstRun);
    }
    state.counters["units"] = static_cast<double>(r.memo.size());
    state.counters["code_points"] = static_cast<double>(bench_support::distinctCodePoints(r.memo));
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

void BM_FullLayoutAndFirstPaint(benchmark::State& state) {
    Rendering r;
    r.harness->settings.scrollBuffering = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        r.harness->document.parse();
        state.ResumeTiming();
        r.harness->viewer.invalidateContent();
        UpdateWindow(r.viewer());
        // The first paint lays out its screens; the rest comes after the frame.
        platform::runUntilIdle();
    }
    state.counters["height"] = r.harness->viewer.contentHeight();
}
BENCHMARK(BM_FullLayoutAndFirstPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A stylus flick upwards by speed pixels in one tick, then released: the viewer coasts.
void flick(HWND viewer, int speed) {
    SendMessageW(viewer, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 300));
    SendMessageW(viewer, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, 300 - speed));
    SendMessageW(viewer, WM_TIMER, MemoViewer::kScrollTimerId, 0);
    SendMessageW(viewer, WM_LBUTTONUP, 0, MAKELPARAM(100, 300 - speed));
    UpdateWindow(viewer);
}

void BM_MomentumTick(benchmark::State& state) {
    Rendering r;
    r.harness->settings.scrollBuffering = static_cast<int>(state.range(0));
    // Without a decrease the momentum lasts until the end of the document.
    r.harness->settings.scrollDecrease = 0;
    flick(r.viewer(), 20);
    for (auto _ : state) {
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(r.viewer(), SB_VERT, &si);
        if (si.nPos > si.nMax - 200) {
            state.PauseTiming();
            SendMessageW(r.viewer(), WM_VSCROLL, SB_TOP, 0);
            flick(r.viewer(), 20);
            state.ResumeTiming();
        }
        SendMessageW(r.viewer(), WM_TIMER, MemoViewer::kScrollTimerId, 0);
        UpdateWindow(r.viewer());
    }
}
BENCHMARK(BM_MomentumTick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
