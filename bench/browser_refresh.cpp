// The browser over 10,000 memos in 1,010 folders: Refresh (the scan and the rebuild of the
// tree control, files shown), scrolling the fully expanded tree by one page, and the whole
// program started headless on that tree, against `find DIR -printf '%s %p\n'` in the same run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/support/bench_input.h"
#include "bench/support/processes.h"
#include "platform/backend/session.h"
#include "platform/core/message_queue.h"
#include "resources/resource_ids.h"
#include "tests/support/browser_harness.h"
#include "tests/support/platform_test.h"

// Times four things over one generated tree: a find that prints sizes, the browser's refresh,
// scrolling by a page, and a whole program start. They share a static device, built on first use
// and deleted at exit. The find is registered first and leaves its mean in findSeconds, by which
// refresh and program start divide their own means. Child processes go through spawn, which times
// them itself, while the browser is driven inside this process.
extern char** environ;

namespace {

// A device root whose memo root holds the shared generated tree (10 x 100 x 10 memos of 1 to
// 3 KB), provisioned by a first start of the program.
struct Device {
    // Declared before memos, whose initializer reads it.
    std::string root = testing_support::makeTempDir();
    std::string memos = root + "/My Documents";
    Device() { bench_support::writeMemoTree(memos, bench_support::TreeShape{}); }
    ~Device() { std::filesystem::remove_all(root); }
};

// The first call writes the tree, so the benchmarks reach the device before their timed loops
// begin.
const Device& device() {
    static Device made;
    return made;
}

struct Run {
    double seconds = 0;
    long peakKb = 0;
    bool failed = false;
};

// Runs one program to its end with its output thrown away. The script file is rewritten on each
// call, so a call without input leaves it empty. args is a copy because argv needs pointers to
// writable characters.
Run spawn(std::vector<std::string> args, const std::string& input = "") {
    std::string scriptPath = device().root + "/script.txt";
    // The temporary stream closes at the end of this statement, so the script is complete before
    // the clock starts and the child can read it.
    std::ofstream(scriptPath) << input;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Run run;
    auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        run.failed = true;
    } else {
        int status = 0;
        rusage usage{};
        // wait4 also gives the usage of this one child; getrusage would mix in the children that
        // ended earlier.
        wait4(child, &status, 0, &usage);
        run.peakKb = usage.ru_maxrss;
        run.failed = !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

double findSeconds = 0;

void FindPrintfOverTheTree(benchmark::State& state) {
    const Device& d = device();
    double spent = 0;
    for (auto _ : state) {
        Run run = spawn({"find", d.memos, "-printf", "%s %p\n"});
        if (run.failed) state.SkipWithError("find failed");
        spent += run.seconds;
        state.SetIterationTime(run.seconds);
    }
    findSeconds = spent / static_cast<double>(state.iterations());
}
BENCHMARK(FindPrintfOverTheTree)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void perFind(benchmark::State& state, double seconds) {
    // With 0.015 s for find and 0.030 s for a refresh the counter is 2. If find was filtered out
    // of the run, findSeconds is still 0 and the counter is left off.
    if (findSeconds > 0) state.counters["per_find"] = seconds / findSeconds;
}

// A headless session on the device, then a browser in layout "treeOnly" (files in the tree).
struct Session {
    Session() {
        platform::SessionOptions o;
        o.width = 240;
        o.height = 320;
        o.dpi = 96;
        o.deviceRoot = device().root;
        platform::startSession(o);
    }
    ~Session() { platform::endSession(); }
};

struct Browser {
    Browser() { harness.start(u"treeOnly"); }
    void expandAll(HTREEITEM item) {
        HWND tree = browser.folderBrowser().window();
        for (; item; item = next(tree, TVGN_NEXT, item)) {
            SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
            expandAll(next(tree, TVGN_CHILD, item));
        }
    }
    static HTREEITEM next(HWND tree, UINT relation, HTREEITEM item) {
        return reinterpret_cast<HTREEITEM>(
            SendMessageW(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
    }

    // Has to come before harness, so that the session starts before the browser does and ends
    // after the harness is destroyed.
    Session session;
    testing_support::BrowserHarness harness;
    ModeBrowser& browser = harness.browser;
};

void BrowserRefresh(benchmark::State& state) {
    Browser b;
    double spent = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        b.browser.command(WM_COMMAND, kCmdRefresh, 0);
        spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["items"] =
        static_cast<double>(SendMessageW(b.browser.folderBrowser().window(), TVM_GETCOUNT, 0, 0));
    perFind(state, spent / static_cast<double>(state.iterations()));
}
BENCHMARK(BrowserRefresh)->Unit(benchmark::kMillisecond);

void TreeScrollOnePage(benchmark::State& state) {
    Browser b;
    HWND tree = b.browser.folderBrowser().window();
    b.expandAll(b.browser.folderBrowser().rootItem());
    platform::runUntilIdle();
    for (auto _ : state) {
        SendMessageW(tree, WM_VSCROLL, SB_PAGEDOWN, 0);
        UpdateWindow(tree);
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(tree, SB_VERT, &si);
        if (si.nPos + static_cast<int>(si.nPage) > si.nMax) {
            state.PauseTiming();
            SendMessageW(tree, WM_VSCROLL, SB_TOP, 0);
            UpdateWindow(tree);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(TreeScrollOnePage)->Unit(benchmark::kMicrosecond);

// The program from its start to the browser shown and the script's end; peak RSS in KB.
void ProgramStartOnTheTree(benchmark::State& state) {
    const Device& d = device();
    std::vector<std::string> args = {
        BRENQUIL_BINARY, "--headless", "--root", d.root,     "--screen",
        "240x320",       "--dpi",      "96",     "--script", d.root + "/script.txt"};
    spawn(args, "dump\n");  // the first start provisions the device
    double spent = 0;
    long peak = 0;
    for (auto _ : state) {
        Run run = spawn(args, "dump\n");
        if (run.failed) state.SkipWithError("the program failed");
        spent += run.seconds;
        peak = std::max(peak, run.peakKb);
        state.SetIterationTime(run.seconds);
    }
    state.counters["peak_rss_mb"] = static_cast<double>(peak) / 1024.0;
    perFind(state, spent / static_cast<double>(state.iterations()));
}
BENCHMARK(ProgramStartOnTheTree)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// The program at the bench screen on a device root, from exec to the end of an empty script.
std::vector<std::string> programOn(const std::string& root) {
    std::string script = root + "/empty-script.txt";
    std::ofstream{script};
    return {BRENQUIL_BINARY, "--headless", "--root", root,       "--screen",
            "480x640",       "--dpi",      "192",    "--script", script};
}

// A device root whose memo root holds 100,000 generated memos.
struct LargeDevice {
    std::string root = testing_support::makeTempDir();
    LargeDevice() {
        bench_support::writeMemoTree(root + "/My Documents", bench_support::shapeOf(100000));
    }
    ~LargeDevice() { std::filesystem::remove_all(root); }
};

// Against `find DIR -name '*.txt'` on the same tree, in turns.
void ProgramStartOn100000Memos(benchmark::State& state) {
    LargeDevice large;
    std::vector<std::string> program = programOn(large.root);
    bench_support::runToExit(program);  // provisions the device
    std::vector<double> started, found;
    for (auto _ : state) {
        started.push_back(bench_support::runToExit(program).seconds);
        found.push_back(
            bench_support::runToExit({"find", large.root + "/My Documents", "-name", "*.txt"})
                .seconds);
        state.SetIterationTime(started.back());
    }
    state.counters["find_ms"] = bench_support::median(found) * 1000;
    state.counters["ratio"] = bench_support::median(started) / bench_support::median(found);
}
BENCHMARK(ProgramStartOn100000Memos)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

// Peak resident memory of the program on the 10,000 memos and on an empty root, in turns;
// the ratio is to the 24 MB aim.
void PeakMemoryOn10000Memos(benchmark::State& state) {
    std::string empty = testing_support::makeTempDir();
    std::vector<std::string> onEmpty = programOn(empty);
    std::vector<std::string> onTree = programOn(device().root);
    bench_support::runToExit(onEmpty);
    bench_support::runToExit(onTree);
    std::vector<double> tree, bare;
    for (auto _ : state) {
        bench_support::ProcessRun run = bench_support::runToExit(onTree);
        tree.push_back(static_cast<double>(run.peakKb));
        bare.push_back(static_cast<double>(bench_support::runToExit(onEmpty).peakKb));
        state.SetIterationTime(run.seconds);
    }
    std::filesystem::remove_all(empty);
    double treeKb = bench_support::median(tree);
    double bareKb = bench_support::median(bare);
    state.counters["peak_mb"] = treeKb / 1024;
    state.counters["empty_mb"] = bareKb / 1024;
    state.counters["kb_per_memo"] = (treeKb - bareKb) / 10000;
    state.counters["ratio"] = treeKb / 1024 / 24;
}
BENCHMARK(PeakMemoryOn10000Memos)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
