// Find all over the generated tree (10,000 memos of 1 to 3 KB in about 1,000 folders, in the
// page cache): from the keystroke's search start to the first rows painted, where the first
// match is a name and where it is a line of text in one memo of a hundred; and the whole sweep
// for a word no memo holds (exact case, any case, initial consonants, which reads every memo)
// against `grep -rlF WORD DIR` on the same tree in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/support/bench_input.h"
#include "bench/support/processes.h"
#include "browser/find_all_pane.h"
#include "browser/find_all_search.h"
#include "platform/backend/session.h"
#include "platform/base/text.h"
#include "platform/core/message_queue.h"
#include "platform/system/device_root.h"
#include "store/memo_store.h"
#include "store/pattern_expander.h"
#include "tests/support/platform_test.h"

namespace {

constexpr char16_t kAbsent[] = u"zqxjkw";

// The generated tree, every hundredth memo in the tree's order ending with "needle".
struct Device {
    std::string root = testing_support::makeTempDir();
    Device() { bench_support::writeMemoTree(root + "/Tree", bench_support::TreeShape{}); }
    ~Device() { std::filesystem::remove_all(root); }
};

const Device& device() {
    static Device made;
    return made;
}

// The list the search fills, painted when its first row comes.
class Listing : public FindAllClient {
  public:
    void memoFound(const FoundMemo& found) override {
        pane.add(found);
        if (pane.rowCount() == 1) UpdateWindow(pane.list());
    }
    void lineFound(size_t row, const LineExcerpt& line) override { pane.setLine(row, line); }
    void findAllProgress(size_t, bool, size_t) override {}
    FindAllPane pane;
};

struct Current {
    FindAllSearch* search = nullptr;
    Listing* listing = nullptr;
};
Current current;

LRESULT CALLBACK benchWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == FindAllSearch::kWorkMessage && current.search) current.search->onWork(wParam);
    if (msg == WM_MEASUREITEM && current.listing)
        current.listing->pane.measure(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    if (msg == WM_DRAWITEM && current.listing)
        current.listing->pane.draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// A session on the device, the store scanned, a shown window holding the list.
class Searching {
  public:
    Searching() {
        platform::startSession(bench_support::benchSession());
        previousRoot_ = platform::deviceRoot();
        platform::setDeviceRoot(device().root);
        WNDCLASSW wc{};
        wc.lpfnWndProc = benchWindowProc;
        wc.lpszClassName = u"BenchFindAll";
        RegisterClassW(&wc);
        current = {&search_, &listing_};
        window_ = CreateWindowExW(0, u"BenchFindAll", u"", WS_VISIBLE, 0, 0, 240, 268, nullptr,
                                  nullptr, nullptr, nullptr);
        listing_.pane.create(nullptr, window_);
        listing_.pane.show(RECT{0, 0, 240, 268});
        store_.init(u"\\Tree", u"[YYYY]", u"[YYYY].txt", expander_);
    }
    ~Searching() {
        search_.cancel();
        while (platform::waitForOtherThreads()) platform::runUntilIdle();
        current = {};
        DestroyWindow(window_);
        platform::setDeviceRoot(previousRoot_);
        platform::endSession();
    }
    void start(std::u16string_view query, bool caseSensitive) {
        listing_.pane.clear();
        search_.start(store_.root, WriterQuery(query, caseSensitive), query, window_, listing_);
    }
    // Until the first row is painted.
    void untilFirstRow() {
        while (listing_.pane.rowCount() == 0 && search_.running()) {
            platform::runUntilIdle();
            if (listing_.pane.rowCount() == 0) platform::waitForOtherThreads();
        }
    }
    void untilDone() {
        while (search_.running()) {
            platform::runUntilIdle();
            if (search_.running()) platform::waitForOtherThreads();
        }
    }
    size_t rows() const { return listing_.pane.rowCount(); }
    MemoStore& store() { return store_; }

  private:
    std::string previousRoot_;
    PatternExpander expander_;
    MemoStore store_;
    FindAllSearch search_;
    Listing listing_;
    HWND window_ = nullptr;
};

void addTheWordToEveryHundredth(Searching& s) {
    int i = 0;
    for (MemoNode* m : memosFrom(s.store().root, nullptr, true)) {
        if (i++ % 100 != 50) continue;
        std::string host = device().root + platform::toUtf8(m->path());
        for (char& c : host) {
            if (c == '\\') c = '/';
        }
        std::ofstream(host, std::ios::app | std::ios::binary) << "\r\nneedle\r\n";
    }
}

// The first rows: a name ("Memo 00050.txt", names are listed before any file is read) or a
// line in one memo of a hundred, the first of them the 51st memo in the tree's order.
void BM_FindAllFirstRowsPainted(benchmark::State& state) {
    Searching s;
    static bool added = false;
    if (!added) addTheWordToEveryHundredth(s);
    added = true;
    const char16_t* query = state.range(0) ? u"00050" : u"needle";
    for (auto _ : state) {
        s.start(query, false);
        s.untilFirstRow();
        if (s.rows() == 0) state.SkipWithError("nothing was listed");
        state.PauseTiming();
        s.untilDone();
        state.ResumeTiming();
    }
    state.SetLabel(state.range(0) ? "a name" : "a line of text");
}
BENCHMARK(BM_FindAllFirstRowsPainted)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_FindAllSweepNothing(benchmark::State& state) {
    Searching s;
    const char16_t* queries[] = {kAbsent, kAbsent, u"ㅋㅋㅋㅋㅋ"};
    const char16_t* query = queries[state.range(0)];
    for (auto _ : state) {
        s.start(query, state.range(0) == 0);
        s.untilDone();
        if (s.rows() != 0) state.SkipWithError("found the absent word");
    }
    const char* labels[] = {"case counts", "any case", "initial consonants"};
    state.SetLabel(labels[state.range(0)]);
    state.counters["memos"] = static_cast<double>(memosFrom(s.store().root, nullptr, true).size());
}
BENCHMARK(BM_FindAllSweepNothing)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The reference: grep listing the files that hold the word, on the same tree.
void BM_FindAllGrepReference(benchmark::State& state) {
    device();
    for (auto _ : state) {
        // grep ends with 1 when it finds nothing, which the timing takes for a failure.
        std::string grep =
            "grep -rlF " + platform::toUtf8(kAbsent) + " '" + device().root + "/Tree'; exit 0";
        state.SetIterationTime(bench_support::secondsToExit({"sh", "-c", grep}));
    }
}
BENCHMARK(BM_FindAllGrepReference)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
