// The desktop backend is a module of its own: a headless run maps none of SDL, X or ibus, and a
// program that cannot find the module says so instead of opening no window in silence.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/host_command.h"
#include "tests/support/platform_test.h"

namespace {
namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::runHostCommand;

class DesktopModuleTest : public ::testing::Test {
  protected:
    testing_support::TempFolder dir;
    std::string root = dir.path() + "/root";
    std::string log = dir.path() + "/run.log";
};

TEST_F(DesktopModuleTest, AHeadlessRunLoadsNoDesktopLibrary) {
    std::ofstream(dir.path() + "/script.txt") << "dump\n";
    // The dynamic loader names every library it maps, the ones opened later included.
    int code = runHostCommand({"env", "LD_DEBUG=files", BRENQUIL_BINARY, "--headless", "--root",
                               root, "--script", dir.path() + "/script.txt"},
                              log);
    std::string out = readFile(log);
    ASSERT_EQ(code, 0) << out;
    ASSERT_NE(out.find("libcairo.so"), std::string::npos) << "the loader named nothing: " << out;
    for (const char* library : {"libSDL2", "libibus", "libpulse", "libwayland", "brenquil-desktop"})
        EXPECT_EQ(out.find(library), std::string::npos) << library;
}

TEST_F(DesktopModuleTest, AProgramWithoutItsModuleSaysSoAndEnds) {
    std::string alone = dir.path() + "/bin/brenquil";
    fs::create_directories(dir.path() + "/bin");
    fs::copy_file(BRENQUIL_BINARY, alone);
    int code = runHostCommand({"env", "DISPLAY=:97", alone, "--root", root}, log);
    std::string out = readFile(log);
    EXPECT_EQ(code, 1) << out;
    EXPECT_NE(out.find("cannot load the desktop backend brenquil-desktop.so"), std::string::npos)
        << out;
    EXPECT_NE(out.find("--headless --script FILE"), std::string::npos) << out;
}

}  // namespace
