// Find across every memo of the generated tree (10,000 memos of 1 to 3 KB in about 1,000
// folders, in the page cache): a "Find next" that finds nothing, so every memo is judged, on
// one worker against plain reads of every file on one thread, and on the pool against
// `grep -rlF WORD DIR`, each on the same tree in the same run;
// and the time to the first match when one memo in a hundred holds the word.
#include "browser/memo_search.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_input.h"
#include "bench/support/processes.h"
#include "platform/backend/session.h"
#include "platform/base/text.h"
#include "platform/core/message_queue.h"
#include "platform/system/device_root.h"
#include "store/memo_store.h"
#include "store/pattern_expander.h"
#include "tests/support/platform_test.h"

namespace {

constexpr char16_t kAbsent[] = u"zqxjkw";
constexpr char16_t kOneInHundred[] = u"needle";

// The generated tree, and a copy in which every hundredth memo in the tree's order ends with
// the word.
struct Device {
    std::string root = testing_support::makeTempDir();
    Device() {
        bench_support::writeMemoTree(root + "/All", bench_support::TreeShape{});
        std::filesystem::copy(root + "/All", root + "/Some",
                              std::filesystem::copy_options::recursive);
    }
    ~Device() { std::filesystem::remove_all(root); }
};

const Device& device() {
    static Device made;
    return made;
}

class Waiter : public MemoSearchClient {
  public:
    void searchFound(MemoNode* memo, TextRange) override { found = memo; }
    bool searchAskWrap(bool) override { return false; }
    void searchProgress(size_t, size_t) override {}
    void searchEnded() override {}
    MemoNode* found = nullptr;
};

MemoSearch* current = nullptr;

LRESULT CALLBACK searchWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == MemoSearch::kWorkMessage && current) current->onWork(wParam);
    if (msg == WM_TIMER && current) current->onProgressTimer();
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// A session on the device, the store scanned from one of its trees, a window for the posts.
class Searching {
  public:
    explicit Searching(const char16_t* tree, unsigned mostWorkers = 0) : search_(mostWorkers) {
        platform::startSession(bench_support::benchSession());
        previousRoot_ = platform::deviceRoot();
        platform::setDeviceRoot(device().root);
        WNDCLASSW wc{};
        wc.lpfnWndProc = searchWindowProc;
        wc.lpszClassName = u"BenchSearch";
        RegisterClassW(&wc);
        window_ = CreateWindowExW(0, u"BenchSearch", u"", 0, 0, 0, 10, 10, nullptr, nullptr,
                                  nullptr, nullptr);
        store_.init(tree, u"[YYYY]", u"[YYYY].txt", expander_);
        current = &search_;
    }
    ~Searching() {
        current = nullptr;
        DestroyWindow(window_);
        platform::setDeviceRoot(previousRoot_);
        platform::endSession();
    }
    // One Find next from the root, run until it ends.
    MemoNode* findNext(std::u16string_view word) {
        Waiter waiter;
        search_.start(store_.root, store_.root, true, WriterQuery(word, false), word, window_,
                      waiter);
        while (search_.running()) {
            platform::runUntilIdle();
            if (search_.running()) platform::waitForOtherThreads();
        }
        return waiter.found;
    }
    MemoStore& store() { return store_; }

  private:
    std::string previousRoot_;
    PatternExpander expander_;
    MemoStore store_;
    MemoSearch search_;
    HWND window_ = nullptr;
};

void addTheWordToEveryHundredth(Searching& s) {
    int i = 0;
    for (MemoNode* m : memosFrom(s.store().root, nullptr, true)) {
        if (i++ % 100 != 50) continue;
        std::string host = device().root + "/Some" +
                           platform::toUtf8(m->path().substr(std::u16string(u"\\Some").size()));
        for (char& c : host) {
            if (c == '\\') c = '/';
        }
        std::ofstream(host, std::ios::app | std::ios::binary) << "\r\nneedle\r\n";
    }
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The floor: every memo of the tree read whole by plain open and read, one thread, the paths
// listed beforehand as the search has them.
double plainSeconds = 0;

void BM_PlainReadsOneThread(benchmark::State& state) {
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(device().root + "/All"))
        if (e.is_regular_file()) files.push_back(e.path());
    std::vector<char> buffer(1 << 17);
    std::vector<double> rounds;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (const std::string& file : files) {
            int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
            while (fd >= 0 && read(fd, buffer.data(), buffer.size()) > 0) {
            }
            if (fd >= 0) close(fd);
        }
        rounds.push_back(secondsSince(start));
        state.SetIterationTime(rounds.back());
    }
    plainSeconds = bench_support::median(rounds);
    state.counters["memos"] = static_cast<double>(files.size());
}
BENCHMARK(BM_PlainReadsOneThread)->UseManualTime()->Unit(benchmark::kMillisecond);

double grepSeconds = 0;

void BM_GrepNothing(benchmark::State& state) {
    device();
    std::vector<double> rounds;
    for (auto _ : state) {
        // grep ends with 1 when it finds nothing, which the timing takes for a failure; the
        // shell around it costs about a millisecond.
        std::string grep =
            "grep -rlF " + platform::toUtf8(kAbsent) + " '" + device().root + "/All'; exit 0";
        rounds.push_back(bench_support::secondsToExit({"sh", "-c", grep}));
        state.SetIterationTime(rounds.back());
    }
    grepSeconds = bench_support::median(rounds);
}
BENCHMARK(BM_GrepNothing)->UseManualTime()->Unit(benchmark::kMillisecond);

// On one worker against the plain reads, on the pool against grep.
void BM_FindNextNothingPool(benchmark::State& state) {
    auto mostWorkers = static_cast<unsigned>(state.range(0));
    Searching s(u"\\All", mostWorkers);
    std::vector<double> rounds;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (s.findNext(kAbsent)) state.SkipWithError("found the absent word");
        rounds.push_back(secondsSince(start));
        state.SetIterationTime(rounds.back());
    }
    state.counters["memos"] = static_cast<double>(memosFrom(s.store().root, nullptr, true).size());
    state.counters["workers"] = ReadAhead::workerCount(mostWorkers);
    double floor = state.range(0) == 1 ? plainSeconds : grepSeconds;
    if (floor > 0) state.counters["ratio"] = bench_support::median(rounds) / floor;
}
BENCHMARK(BM_FindNextNothingPool)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FirstMatchOneInHundred(benchmark::State& state) {
    Searching s(u"\\Some");
    static bool added = false;
    if (!added) addTheWordToEveryHundredth(s);
    added = true;
    for (auto _ : state) {
        if (!s.findNext(kOneInHundred)) state.SkipWithError("the word was not found");
    }
}
BENCHMARK(BM_FirstMatchOneInHundred)->Unit(benchmark::kMillisecond);

}  // namespace
