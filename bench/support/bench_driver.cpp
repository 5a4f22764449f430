// The benchmarks' second process. For the cold figures it starts, shows the memo in the named
// file in one way, and writes one byte to the descriptor it was given the moment that is done;
// "start" does nothing first, which gives the cost of the bare process start. It also writes
// the generated input, for giving the same input to a reference program.
//   bench_driver start FD | viewer FD MEMO_FILE | edit FD MEMO_FILE
//   bench_driver memo MEMO_FILE | tree FOLDER MEMOS
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "bench/support/bench_input.h"
#include "bench/support/edit_window.h"
#include "platform/core/message_queue.h"
#include "tests/support/viewer_harness.h"

namespace {

// Before anything is taken down: what is left to free is no part of what the user waits for.
[[noreturn]] void finish(int done) {
    char byte = 1;
    _exit(write(done, &byte, 1) == 1 ? 0 : 1);
}

// Reports once the first frame is shown: the work that waits for it (the rest of a layout) is
// no part of what the user waits for.
class FirstFrame : public platform::Backend {
  public:
    explicit FirstFrame(int done) : done_(done) {}
    void waitForInput(std::optional<std::int64_t>) override {}
    void present() override { finish(done_); }

  private:
    int done_;
};

void firstPaintInAViewer(const std::u16string& memo, int done) {
    testing_support::ViewerHarness harness;
    RECT client{};
    GetClientRect(harness.holder, &client);
    harness.create(client);
    FirstFrame frame(done);
    platform::setBackend(&frame);
    harness.load(memo);
    UpdateWindow(harness.viewer.window());
    finish(done);
}

void loadIntoAnEditControl(const std::u16string& memo, int done) {
    bench_support::EditWindow window;
    window.load(memo);
    finish(done);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    std::string mode = argv[1];
    if (mode == "memo") {
        bench_support::writeMemoFile(argv[2], bench_support::generatedMemo());
        return 0;
    }
    if (mode == "tree" && argc == 4) {
        bench_support::writeMemoTree(argv[2], bench_support::shapeOf(std::atoi(argv[3])));
        return 0;
    }
    int done = std::atoi(argv[2]);
    if (mode == "start") finish(done);
    if (argc < 4) return 2;
    platform::startSession(bench_support::benchSession());
    std::u16string memo = bench_support::readMemoFile(argv[3]);
    if (mode == "viewer") firstPaintInAViewer(memo, done);
    if (mode == "edit") loadIntoAnEditControl(memo, done);
    return 2;
}
