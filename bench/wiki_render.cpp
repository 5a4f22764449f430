// The cost of showing a full memo (32175 characters of mixed markup, Korean and Latin) at
// 480x640 and 192 dpi: parsing, the full layout with its first paint, and one momentum tick.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/backend/session.h"
#include "platform/core/message_queue.h"
#include "tests/support/full_memo.h"
#include "tests/support/viewer_harness.h"

namespace {

using testing_support::fullMemo;

class Rendering {
  public:
    Rendering() {
        platform::SessionOptions o;
        o.width = 480;
        o.height = 640;
        o.dpi = 192;
        o.clockStart = 1259244309;
        platform::startSession(o);
        harness = std::make_unique<testing_support::ViewerHarness>();
        RECT client{};
        GetClientRect(harness->holder, &client);
        harness->create(client);
        memo = fullMemo();
        auto start = std::chrono::steady_clock::now();
        harness->load(memo);
        coldMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count();
    }
    ~Rendering() {
        harness.reset();
        platform::endSession();
    }
    HWND viewer() const { return harness->viewer.window(); }

    std::unique_ptr<testing_support::ViewerHarness> harness;
    std::u16string memo;
    double coldMs = 0;  // the first parse, layout and paint, with every cache empty
};

void BM_Parse(benchmark::State& state) {
    Rendering r;
    for (auto _ : state) {
        r.harness->document.parse();
        benchmark::DoNotOptimize(r.harness->document.firstRun);
    }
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
    }
    state.counters["height"] = r.harness->viewer.contentHeight();
    state.counters["coldMs"] = r.coldMs;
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
