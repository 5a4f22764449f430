// Building the memo tree, against `find` listing the same tree and `find -printf '%s %p\n'`
// reading every entry's size, in the same run, at 1,000, 10,000 and 50,000 memos (or once on
// the tree given). The build's "per_find" counter is its time over plain find's, both without
// a process start: the build runs in this process, find's bare start is taken from its times.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/support/bench_input.h"
#include "bench/support/processes.h"
#include "platform/base/text.h"
#include "platform/system/device_root.h"
#include "store/memo_store.h"
#include "store/pattern_expander.h"
#include "tests/support/platform_test.h"

namespace {

// A generated tree per size, made once per process and removed at exit; or the tree given.
class Trees {
  public:
    ~Trees() {
        for (auto& [memos, device] : made_) std::filesystem::remove_all(device);
    }
    // The host folder that holds the memo tree; the device root is its parent.
    std::string memoFolder(int memos) {
        std::string given = bench_support::treeFolder();
        if (!given.empty()) return std::filesystem::absolute(given).lexically_normal().string();
        auto found = made_.find(memos);
        if (found == made_.end()) {
            std::string device = testing_support::makeTempDir();
            bench_support::writeMemoTree(device + "/Memos", bench_support::shapeOf(memos));
            found = made_.emplace(memos, device).first;
        }
        return found->second + "/Memos";
    }

  private:
    std::map<int, std::string> made_;
};

Trees& trees() {
    static Trees made;
    return made;
}

std::map<int, double> findSeconds;  // plain find's time per run over its bare start, by size
double findStartSeconds = 0;        // find's run over an empty folder

size_t nodesBelow(const MemoNode* folder) {
    size_t n = 0;
    for (const MemoNode* c = folder->child.get(); c; c = c->next.get()) n += 1 + nodesBelow(c);
    return n;
}

double timeFind(benchmark::State& state, std::vector<std::string> argv) {
    double total = 0;
    for (auto _ : state) {
        double seconds = bench_support::secondsToExit(argv);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    return total / static_cast<double>(state.iterations());
}

void FindStart(benchmark::State& state) {
    testing_support::TempFolder empty;
    findStartSeconds = timeFind(state, {"find", empty.path()});
}

void Find(benchmark::State& state) {
    int memos = static_cast<int>(state.range(0));
    findSeconds[memos] = timeFind(state, {"find", trees().memoFolder(memos)}) - findStartSeconds;
}

void FindWithSizes(benchmark::State& state) {
    timeFind(state,
             {"find", trees().memoFolder(static_cast<int>(state.range(0))), "-printf", "%s %p\n"});
}

void MemoStoreBuild(benchmark::State& state) {
    int memos = static_cast<int>(state.range(0));
    std::filesystem::path folder = trees().memoFolder(memos);
    platform::setDeviceRoot(folder.parent_path().string());
    PatternExpander expander;
    MemoStore store;
    store.init(u"\\" + platform::fromUtf8(folder.filename().string()), u"New folder", u"New file",
               expander);
    double total = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        store.build();
        benchmark::DoNotOptimize(store.root->child);
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    state.counters["nodes"] = static_cast<double>(nodesBelow(store.root));
    if (findSeconds[memos] > 0)
        state.counters["per_find"] =
            total / static_cast<double>(state.iterations()) / findSeconds[memos];
}

// Find's bare start runs first, and each size's find before its build, which divides by it.
const int registered = bench_support::registerWithInput([] {
    bool given = !bench_support::treeFolder().empty();
    benchmark::RegisterBenchmark("FindStart", FindStart)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    struct Named {
        const char* name;
        void (*run)(benchmark::State&);
    };
    for (Named n : {Named{"Find", Find}, Named{"FindWithSizes", FindWithSizes},
                    Named{"MemoStoreBuild", MemoStoreBuild}}) {
        auto* b = benchmark::RegisterBenchmark(n.name, n.run)->UseManualTime();
        b->Unit(benchmark::kMillisecond);
        if (given) {
            b->Arg(0);
        } else {
            b->Arg(1000)->Arg(10000)->Arg(50000);
        }
    }
});

}  // namespace
