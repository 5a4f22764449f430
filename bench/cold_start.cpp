// What a user waits for in a new process, each against its floor timed in the same rounds,
// one after the other: the program itself from exec to its end on a root with one small memo
// (against SDL on its dummy driver opening one window, and a bare exec); the first paint of the
// full memo in a MemoViewer and its load into an edit control, over the driver's bare start
// (against the 25 ms aim and a 33 ms frame); and the first paint of one long line without
// spaces, over the bare start, against that of the full memo.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/bench_input.h"
#include "bench/support/processes.h"
#include "tests/support/platform_test.h"

namespace {

constexpr int kRuns = 30;
constexpr double kFirstPaintAimMs = 25;
constexpr double kFrameMs = 1000.0 / 30;

// Memo files the driver reads, in a folder of their own.
struct MemosOnDisk {
    std::string folder = testing_support::makeTempDir();
    std::string full = bench_support::memoFile();
    MemosOnDisk() {
        if (!full.empty()) return;
        full = folder + "/memo.txt";
        bench_support::writeMemoFile(full, bench_support::generatedMemo());
    }
    ~MemosOnDisk() { std::filesystem::remove_all(folder); }
    // One line of that many letters of the generated memo (Hangul syllables and Latin),
    // with no space, line end or markup.
    std::string longLine(size_t units) const {
        std::u16string line;
        for (char16_t c : bench_support::generatedMemo(3 * units)) {
            bool letter = (c >= 0xAC00 && c <= 0xD7A3) || (c >= u'a' && c <= u'z');
            if (letter && line.size() < units) line += c;
        }
        std::string file = folder + "/line" + std::to_string(units) + ".txt";
        bench_support::writeMemoFile(file, line);
        return file;
    }
};

const MemosOnDisk& memos() {
    static MemosOnDisk made;
    return made;
}

// A device root holding one small memo, provisioned by a first start of the program.
struct SmallRoot {
    std::string root = testing_support::makeTempDir();
    std::string script = root + "/empty-script.txt";
    SmallRoot() {
        std::ofstream{script};
        bench_support::runToExit(program());
        std::ofstream(root + "/My Documents/memo.txt") << "장보기\r\n우유, 달걀\r\n";
    }
    ~SmallRoot() { std::filesystem::remove_all(root); }
    std::vector<std::string> program() const {
        return {BRENQUIL_BINARY, "--headless", "--root", root,       "--screen",
                "480x640",       "--dpi",      "192",    "--script", script};
    }
};

double ms(double seconds) {
    return seconds * 1000;
}

void BM_ProgramBareStart(benchmark::State& state) {
    SmallRoot small;
    std::vector<double> program, sdl, exec;
    for (auto _ : state) {
        program.push_back(bench_support::runToExit(small.program()).seconds);
        sdl.push_back(bench_support::runToExit({BRENQUIL_SDL_FLOOR}).seconds);
        exec.push_back(bench_support::runToExit({"true"}).seconds);
        state.SetIterationTime(program.back());
    }
    double floor = bench_support::median(sdl);
    state.counters["ms"] = ms(bench_support::median(program));
    state.counters["sdl_floor_ms"] = ms(floor);
    state.counters["exec_ms"] = ms(bench_support::median(exec));
    state.counters["ratio"] = bench_support::median(program) / floor;
}
BENCHMARK(BM_ProgramBareStart)->UseManualTime()->Iterations(kRuns)->Unit(benchmark::kMillisecond);

// The driver's mode on a memo file and its bare start, in turns; the median time over it.
double overStartMs(benchmark::State& state, const std::string& mode, const std::string& file) {
    std::vector<double> start, shown;
    for (auto _ : state) {
        start.push_back(bench_support::secondsToColdDone("start", file));
        shown.push_back(bench_support::secondsToColdDone(mode, file));
        state.SetIterationTime(shown.back());
    }
    state.counters["start_ms"] = ms(bench_support::median(start));
    return ms(bench_support::median(shown) - bench_support::median(start));
}

void BM_ColdFirstPaintInAViewer(benchmark::State& state) {
    double over = overStartMs(state, "viewer", memos().full);
    state.counters["over_start_ms"] = over;
    state.counters["ratio"] = over / kFirstPaintAimMs;
}
BENCHMARK(BM_ColdFirstPaintInAViewer)
    ->UseManualTime()
    ->Iterations(kRuns)
    ->Unit(benchmark::kMillisecond);

void BM_ColdLoadIntoAnEditControl(benchmark::State& state) {
    double over = overStartMs(state, "edit", memos().full);
    state.counters["over_start_ms"] = over;
    state.counters["ratio"] = over / kFrameMs;
}
BENCHMARK(BM_ColdLoadIntoAnEditControl)
    ->UseManualTime()
    ->Iterations(kRuns)
    ->Unit(benchmark::kMillisecond);

// Against the full memo's first paint, timed in the same rounds.
void BM_ColdFirstPaintOfALongLine(benchmark::State& state) {
    std::string line = memos().longLine(static_cast<size_t>(state.range(0)));
    std::vector<double> start, reference, shown;
    for (auto _ : state) {
        start.push_back(bench_support::secondsToColdDone("start", line));
        reference.push_back(bench_support::secondsToColdDone("viewer", memos().full));
        shown.push_back(bench_support::secondsToColdDone("viewer", line));
        state.SetIterationTime(shown.back());
    }
    double bare = bench_support::median(start);
    double over = ms(bench_support::median(shown) - bare);
    double referenceOver = ms(bench_support::median(reference) - bare);
    state.counters["over_start_ms"] = over;
    state.counters["reference_ms"] = referenceOver;
    state.counters["ratio"] = over / referenceOver;
}
BENCHMARK(BM_ColdFirstPaintOfALongLine)
    ->Arg(10000)
    ->Arg(30000)
    ->UseManualTime()
    ->Iterations(kRuns / 2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
