// The edit control on the bench memo in a warm process: typing one character in its middle,
// replacing the selection there with 63 characters, as Insert Date and the macros do, and
// loading it again. The first load in a new process is in cold_start.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/support/bench_input.h"
#include "bench/support/edit_window.h"
#include "platform/api/platform.h"
#include "platform/backend/session.h"
#include "platform/core/message_queue.h"

namespace {

struct Session {
    Session() { platform::startSession(bench_support::benchSession()); }
    ~Session() { platform::endSession(); }
};

// The bench memo in an edit control filling the bench screen.
struct Editor {
    Editor() { reload(); }
    void reload() {
        window.load(memo);
        SendMessageW(edit, EM_SETSEL, memo.size() / 2, memo.size() / 2);
        SendMessageW(edit, EM_SCROLLCARET, 0, 0);
        platform::runUntilIdle();
    }
    Session session;  // first, so that it ends last
    std::u16string memo = bench_support::benchMemo();
    bench_support::EditWindow window;
    HWND edit = window.edit;
};

// The figure README.md gave for a key with its repaint, the aim this is held to.
constexpr double kReadmeKeyMicroseconds = 69;

// Each key timed alone; the reload that keeps the memo full is not.
void typeOneCharacter(benchmark::State& state, bool paint) {
    Editor editor;
    int typed = 0;
    double spent = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        SendMessageW(editor.edit, WM_CHAR, u'x', 1);
        if (paint) UpdateWindow(editor.edit);
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        spent += seconds;
        if (++typed % 500 == 0) editor.reload();
    }
    double us = spent * 1e6 / static_cast<double>(state.iterations());
    state.counters["us"] = us;
    state.counters["ratio"] = us / kReadmeKeyMicroseconds;
}

void BM_TypeInTheMiddleOfAFullMemo(benchmark::State& state) {
    typeOneCharacter(state, false);
}
BENCHMARK(BM_TypeInTheMiddleOfAFullMemo)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_TypeAndPaintInTheMiddleOfAFullMemo(benchmark::State& state) {
    typeOneCharacter(state, true);
}
BENCHMARK(BM_TypeAndPaintInTheMiddleOfAFullMemo)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ReplaceSelectionWith63Characters(benchmark::State& state) {
    Editor editor;
    const std::u16string insert(u"2009-11-26 Thursday 14:05:09 and the rest of a long macro text!");
    int done = 0;
    for (auto _ : state) {
        SendMessageW(editor.edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(insert.c_str()));
        if (++done % 100 == 0) {
            state.PauseTiming();
            editor.reload();
            state.ResumeTiming();
        }
    }
    state.counters["inserted"] = static_cast<double>(insert.size());
}
BENCHMARK(BM_ReplaceSelectionWith63Characters)->Unit(benchmark::kMicrosecond);

void BM_LoadAFullMemo(benchmark::State& state) {
    Editor editor;
    for (auto _ : state) editor.window.load(editor.memo);
}
BENCHMARK(BM_LoadAFullMemo)->Unit(benchmark::kMillisecond);

}  // namespace
