#include "bench/support/processes.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

extern char** environ;

namespace bench_support {

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

pid_t spawn(const std::vector<std::string>& args, posix_spawn_file_actions_t* actions) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], actions, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + args[0]);
    return child;
}

rusage reap(pid_t child, const std::string& name) {
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(name + " failed");
    return usage;
}

pid_t spawnSilent(const std::vector<std::string>& argv) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = spawn(argv, &actions);
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

}  // namespace

double secondsToExit(const std::vector<std::string>& argv) {
    auto start = Clock::now();
    reap(spawnSilent(argv), argv[0]);
    return since(start);
}

long peakKilobytesToExit(const std::vector<std::string>& argv) {
    return reap(spawnSilent(argv), argv[0]).ru_maxrss;
}

double secondsToColdDone(const std::string& mode, const std::string& memoFile) {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's write end, as descriptor 3 without close-on-exec.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 3);
    auto start = Clock::now();
    pid_t child = spawn({BRENQUIL_BENCH_DRIVER, mode, "3", memoFile}, &actions);
    close(pipeEnds[1]);
    char byte = 0;
    bool reported = read(pipeEnds[0], &byte, 1) == 1;
    double seconds = since(start);
    close(pipeEnds[0]);
    posix_spawn_file_actions_destroy(&actions);
    reap(child, "the bench driver");
    if (!reported) throw std::runtime_error("the bench driver did not report");
    return seconds;
}

}  // namespace bench_support
