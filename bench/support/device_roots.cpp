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

    std::string with(int memos) {
        std::string root = scratch_ + "/root-" + std::to_string(memos);
        if (made_.emplace(memos).second) {
            std::filesystem::create_directories(root);
            if (memos > 0) writeMemoTree(root + "/My Documents", shapeOf(memos));
        }
        return root;
    }
    std::string emptyScript() const { return scratch_ + "/empty.script"; }

  private:
    std::string scratch_;
    std::set<int> made_;
};

DeviceRoots& roots() {
    static DeviceRoots made;
    return made;
}

}  // namespace

std::string deviceRootWith(int memos) {
    return roots().with(memos);
}

std::vector<std::string> programOn(const std::string& deviceRoot) {
    return {BRENQUIL_PROGRAM, "--root", deviceRoot, "--script", roots().emptyScript()};
}

}  // namespace bench_support
