/*
 * Makes the device roots that benchmarks start the program on, and the command line for such a
 * start. Each root is a named folder in one scratch folder, written when first asked for and
 * handed out again after that, so a later start finds what an earlier one left there. The scratch
 * folder is removed at normal process exit.
 */
#include "bench/support/device_roots.h"

#include <filesystem>
#include <fstream>
#include <set>

#include "bench/support/bench_input.h"
#include "tests/support/platform_test.h"

namespace bench_support {

namespace {

class DeviceRoots {
  public:
    DeviceRoots() : scratch_(testing_support::makeTempDir()) {
        std::ofstream(scratch_ + "/empty.script").flush();
    }
    ~DeviceRoots() { std::filesystem::remove_all(scratch_); }
    DeviceRoots(const DeviceRoots&) = delete;
    DeviceRoots& operator=(const DeviceRoots&) = delete;

    std::string with(const std::string& name, int memos, const TreeShape& shape) {
        std::string root = scratch_ + "/" + name;
        // Only the name is compared, so one name must always come with the same shape.
        if (made_.emplace(name).second) {
            std::filesystem::create_directories(root);
            if (memos > 0) writeMemoTree(root + "/My Documents", shape);
        }
        return root;
    }
    std::string emptyScript() const { return scratch_ + "/empty.script"; }

  private:
    std::string scratch_;
    std::set<std::string> made_;
};

DeviceRoots& roots() {
    static DeviceRoots made;
    return made;
}

}  // namespace

std::string deviceRootWith(int memos) {
    return roots().with("root-" + std::to_string(memos), memos, shapeOf(memos));
}

// The shape makes 1 x 2 x 2 = 4 memos; kFewMemos itself only tells with() to write a tree.
std::string deviceRootWithFewMemos() {
    // One top folder holding "Notes 000" and "회의 001", each with "Memo …" and "메모 …".
    return roots().with("few-memos", kFewMemos, TreeShape{1, 2, 2});
}

std::vector<std::string> programOn(const std::string& deviceRoot) {
    return {BRENQUIL_PROGRAM, "--root", deviceRoot, "--screen",           "480x640",
            "--dpi",          "192",    "--script", roots().emptyScript()};
}

}  // namespace bench_support
