// The program run headless by a script: its exit codes, its screen and its window tree.
#include <gtest/gtest.h>

#include "tests/support/platform_test.h"
#include "tests/support/program_run.h"
#include "tests/support/reference_image.h"

namespace {

using testing_support::makeTempDir;
using testing_support::pixelOfPng;
using testing_support::pngSize;
using testing_support::runProgram;

TEST(HeadlessRun, ShotAndDumpShowTheTopBarWithTheTitle) {
    std::string root = makeTempDir();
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

TEST(HeadlessRun, TheBarsScaleWithTheDpi) {
    std::string root = makeTempDir();
    std::string png = root + "/screen.png";
    auto r = runProgram(root, "shot " + png + "\n", {"--screen", "480x640", "--dpi", "192"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(pixelOfPng(png, 2, 51), 0x003C8C);
    EXPECT_NE(pixelOfPng(png, 2, 53), 0x003C8C);
    EXPECT_TRUE(testing_support::matchesReference(png, "e2e/reference/start-480x640.png"));
}

TEST(HeadlessRun, BadScriptLinesExitWithTwoAndTheLineNumber) {
    struct Case {
        const char* script;
        const char* expected;
    };
    const Case cases[] = {
        {"dump\n# comment\nfly 1 2\n", "script:3: unknown command: fly"},
        {"tap 1\n", "script:1: tap needs 2 numbers"},
        {"\n\nwait soon\n", "script:3: wait: not a number: soon"},
        {"key ctrl+Nope\n", "script:1: unknown key: ctrl+Nope"},
        {"dump\ncommit\n", "script:2: commit: nothing is being composed"},
    };
    std::string root = makeTempDir();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        auto r = runProgram(root, c.script);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
    }
}

TEST(HeadlessRun, BadCommandLinesAreRefused) {
    std::string root = makeTempDir();
    EXPECT_EQ(runProgram(root, "", {"--screen", "big"}).exitCode, 2);
    EXPECT_EQ(runProgram(root, "", {"--clock", "2009-02-30T00:00:00"}).exitCode, 2);
    EXPECT_EQ(runProgram(root, "", {"--frobnicate"}).exitCode, 2);
    EXPECT_EQ(runProgram(root, "", {"--clock", "2009-11-26T14:05:09"}).exitCode, 0);
}

}  // namespace
