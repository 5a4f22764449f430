// A logout's SIGTERM, a closed terminal's SIGHUP and Ctrl+C's SIGINT end the program through its
// own loop (so it can keep a draft first), never at once.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/platform_test.h"
#include "tests/support/program_run.h"

namespace {

// Whether the process blocks the signal, which it does once it reads the signals in its loop.
bool blocks(int pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigBlk:", 0) != 0) continue;
        unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
        return (mask >> (signal - 1)) & 1;
    }
    return false;
}

TEST(EndSignalsE2eTest, TheProgramEndsCleanlyWithTheSignalsCode) {
    testing_support::TempFolder root;
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        testing_support::BackgroundProgram program(root.path(),
                                                   "menu File>New file\ntype hello\nidle 60000\n");
        // Bounded only so that a program that never blocks them fails instead of hanging.
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!blocks(program.pid(), signal) && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(blocks(program.pid(), signal));
        ASSERT_EQ(kill(program.pid(), signal), 0);
        int ended = -1;
        testing_support::ProgramResult r = program.wait(&ended);
        EXPECT_EQ(ended, 0) << "ended by the signal itself";
        EXPECT_EQ(r.exitCode, 128 + signal) << r.err;
    }
}

}  // namespace
