// Building the memo tree of 10,000 memos in 1,000 folders, against `find` listing the same
// tree in the same run. The build's "per_find" counter is its time over find's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/system/device_root.h"
#include "store/memo_store.h"
#include "store/pattern_expander.h"
#include "tests/support/platform_test.h"

extern char** environ;

namespace {

constexpr int kTopFolders = 20;
constexpr int kSubfolders = 49;  // 20 + 20 x 49 = 1,000 folders
constexpr int kMemosPerFolder = 10;

void fillFolder(const std::string& folder) {
    std::filesystem::create_directories(folder);
    for (int m = 0; m < kMemosPerFolder; ++m) {
        std::ofstream(folder + "/Memo " + std::to_string(m) + ".txt") << "= Memo =\r\ntext\r\n";
    }
}

// The tree, made once per process in a temporary folder and removed at exit.
struct MemoTree {
    std::string device = testing_support::makeTempDir();
    std::string memos = device + "/Memos";
    MemoTree() {
        for (int t = 0; t < kTopFolders; ++t) {
            std::string top = memos + "/Folder " + std::to_string(t);
            fillFolder(top);
            for (int s = 0; s < kSubfolders; ++s) fillFolder(top + "/Sub " + std::to_string(s));
        }
        platform::setDeviceRoot(device);
    }
    ~MemoTree() { std::filesystem::remove_all(device); }
};

const MemoTree& tree() {
    static MemoTree made;
    return made;
}

double findSeconds = 0;

size_t nodesBelow(const MemoNode* folder) {
    size_t n = 0;
    for (const MemoNode* c = folder->child; c; c = c->next) n += 1 + nodesBelow(c);
    return n;
}

void runFind(const std::string& folder) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::string program = "find";
    char* argv[] = {program.data(), const_cast<char*>(folder.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "find", &actions, nullptr, argv, environ) == 0) {
        int status = 0;
        waitpid(child, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
}

void FindOverTheTree(benchmark::State& state) {
    const MemoTree& t = tree();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) runFind(t.memos);
    std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    findSeconds = spent.count() / static_cast<double>(state.iterations());
}
BENCHMARK(FindOverTheTree)->Unit(benchmark::kMillisecond);

void MemoStoreBuild(benchmark::State& state) {
    tree();
    PatternExpander expander;
    MemoStore store;
    store.init(u"\\Memos", u"New folder", u"New file", expander);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        store.build();
        benchmark::DoNotOptimize(store.root->child);
    }
    std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    state.counters["nodes"] = static_cast<double>(nodesBelow(store.root));
    if (findSeconds > 0) {
        state.counters["per_find"] =
            spent.count() / static_cast<double>(state.iterations()) / findSeconds;
    }
}
BENCHMARK(MemoStoreBuild)->Unit(benchmark::kMillisecond);

}  // namespace
