// The program run headless by a script: its exit codes, its screen and its window tree.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/platform_test.h"
#include "tests/support/program_run.h"
#include "tests/support/reference_image.h"

namespace {

using testing_support::pixelOfPng;
using testing_support::pngSize;
using testing_support::runProgram;

// The dump and the shot come from one run, so the window tree and the pixels describe the same
// screen. The bar's rect ends at 26, exclusive, so row 25 is its last blue row.
TEST(HeadlessRun, ShotAndDumpShowTheTopBarWithTheTitle) {
    testing_support::TempFolder folder;
    const std::string& root = folder.path();
    std::string png = root + "/screen.png";
    auto r = runProgram(root, "dump\nshot " + png + "\n", {"--screen", "240x320", "--dpi", "96"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\"class\":\"TopBar\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"rect\":[0,0,240,26]"), std::string::npos) << r.out;
    int w = 0, h = 0;
    ASSERT_TRUE(pngSize(png, w, h));
    EXPECT_EQ(w, 240);
    EXPECT_EQ(h, 320);
    EXPECT_EQ(pixelOfPng(png, 2, 2), 0x003C8C);   // the bar's blue
    EXPECT_EQ(pixelOfPng(png, 2, 25), 0x003C8C);  // 26 px at 96 dpi
    EXPECT_NE(pixelOfPng(png, 2, 27), 0x003C8C);
    EXPECT_TRUE(testing_support::matchesReference(png, "e2e/reference/start-240x320.png"));
}

// Twice the dpi gives twice the height: 26 px at 96 dpi becomes 52 at 192, so row 51 is still blue
// and row 53 is not.
TEST(HeadlessRun, TheBarsScaleWithTheDpi) {
    testing_support::TempFolder folder;
    const std::string& root = folder.path();
    std::string png = root + "/screen.png";
    auto r = runProgram(root, "shot " + png + "\n", {"--screen", "480x640", "--dpi", "192"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(pixelOfPng(png, 2, 51), 0x003C8C);
    EXPECT_NE(pixelOfPng(png, 2, 53), 0x003C8C);
    EXPECT_TRUE(testing_support::matchesReference(png, "e2e/reference/start-480x640.png"));
}

TEST(HeadlessRun, BadScriptLinesExitWithTwoAndTheLineNumber) {
    // The script is a std::string, not a C string, because one case carries a NUL byte.
    struct Case {
        std::string script;
        const char* expected;
    };
    const Case cases[] = {
        {"dump\n# comment\nfly 1 2\n", "script:3: unknown command: fly"},
        {"tap 1\n", "script:1: tap needs 2 numbers"},
        {"\n\nwait soon\n", "script:3: wait: not a number: soon"},
        {"key ctrl+Nope\n", "script:1: unknown key: ctrl+Nope"},
        {"dump\ncommit\n", "script:2: commit: nothing is being composed"},
        {"tap -1 5\n", "script:1: tap: -1 5 is off the 480x640 screen"},
        {"move 10 640\n", "script:1: move: 10 640 is off the 480x640 screen"},
        {"down 2147483647 -2147483648\n", "is off the 480x640 screen"},
        {"fly\x1b[2J\x07\n", "script:1: unknown command: fly\\x1B[2J\\x07"},
        {std::string("shot a\0b.png\n", 13), "script:1: shot: a file name cannot hold a NUL"},
    };
    testing_support::TempFolder folder;
    const std::string& root = folder.path();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        auto r = runProgram(root, c.script);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
    }
}

TEST(HeadlessRun, BadCommandLinesAreRefused) {
    testing_support::TempFolder folder;
    const std::string& root = folder.path();
    EXPECT_EQ(runProgram(root, "", {"--screen", "big"}).exitCode, 2);
    EXPECT_EQ(runProgram(root, "", {"--clock", "2009-02-30T00:00:00"}).exitCode, 2);
    EXPECT_EQ(runProgram(root, "", {"--frobnicate"}).exitCode, 2);
    // The valid clock shows that the refusal above is about 30 February and not about the option
    // itself.
    EXPECT_EQ(runProgram(root, "", {"--clock", "2009-11-26T14:05:09"}).exitCode, 0);
}

// An exitCode of -1 means the shell did not end normally.
struct ShellRun {
    int exitCode = -1;
    std::string err;
};

// Runs a shell command around the program (in $BIN), its output dropped, its errors kept.
ShellRun runShell(const std::string& command) {
    testing_support::TempFolder temp;
    const std::string& dir = temp.path();
    // The redirections bind only to the last command of the string, so a caller puts the program
    // last. BIN is a shell variable that is not exported: the command has to expand it itself, as
    // "$BIN". The paths sit in single quotes and so must not contain one.
    std::string line = "BIN='" + std::string(BRENQUIL_BINARY) + "'; " + command +
                       " >/dev/null 2>'" + dir + "/err' </dev/null";
    // std::system returns a wait status, not an exit code, so it has to be unpacked first.
    int status = std::system(line.c_str());
    ShellRun r{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
               testing_support::readFile(dir + "/err")};
    return r;
}

// Without a display the program says what failed, with the way to run it headless, and ends;
// it never runs silently, nor waits with no window.
TEST(HeadlessRun, WithoutADisplayTheProgramSaysSoAndExitsWithOne) {
    testing_support::TempFolder folder;
    const std::string& root = folder.path();
    // One command has no display named at all, the other names one that is expected not to answer.
    // If the program hung, timeout would end it with 124, which fails the check for 1.
    const std::string commands[] = {
        "env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 \"$BIN\" --root '" + root + "/unused'",
        "env -u WAYLAND_DISPLAY DISPLAY=:977 timeout 20 \"$BIN\" --root '" + root + "'",
    };
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        ShellRun r = runShell(command);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_NE(r.err.find("--headless --script FILE"), std::string::npos) << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(root + "/unused"));
}

// A script that is missing, a folder, or a stream without end (read under a memory limit, which
// the sanitizers' shadow memory cannot run under) fails before anything is written.
TEST(HeadlessRun, AScriptThatCannotBeReadFailsBeforeTheRootIsMade) {
    testing_support::TempFolder folder;
    const std::string& root = folder.path();
#if defined(__SANITIZE_ADDRESS__)
    const std::string limit;
#else
    // The limit is in KiB, about 4 GB, and is set in the shell started for the command, so the
    // test process itself keeps its memory.
    const std::string limit = "ulimit -v 4000000; ";
#endif
    for (std::string script : {root + "/missing", root, std::string("/dev/zero")}) {
        SCOPED_TRACE(script);
        ShellRun r = runShell(limit + "timeout 60 \"$BIN\" --root '" + root + "/new' --script '" +
                              script + "'");
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("cannot read script"), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(root + "/new"));
        // Clears what a failed case may have left, so that it cannot fail the next one too.
        std::filesystem::remove_all(root + "/new");
    }
}

TEST(HeadlessRun, ARelativeDataHomeIsIgnored) {
    testing_support::TempFolder temp;
    const std::string& folder = temp.path();
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the program starts.
    std::ofstream(folder + "/script.txt") << "dump\n";
    // The cd makes a wrongly accepted relative path land in the temporary folder, where the check
    // below would see it. BRENQUIL_ROOT is unset so that it cannot decide the place, and HOME is
    // redirected to keep the user's own data out of the test.
    ShellRun r =
        runShell("cd '" + folder + "' && env -u BRENQUIL_ROOT XDG_DATA_HOME=relative HOME='" +
                 folder + "/home' \"$BIN\" --headless --script script.txt");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(std::filesystem::exists(folder + "/relative"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/home/.local/share/brenquil/.registry"));
}

}  // namespace
