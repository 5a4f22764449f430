/*
 * Starts child processes and measures them with a steady clock, which changes to the system time
 * don't disturb. Two functions time a program to its exit, one of them also taking its peak
 * memory. The third stops its clock at a byte sent over a pipe, so the child's shutdown isn't
 * counted. Failures surface as exceptions, so no figure comes back from a run that failed.
 */
#include "bench/support/processes.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

extern char** environ;

namespace bench_support {

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The pointers borrow the strings of args, which must hold at least the program name and outlive
// the call. posix_spawnp returns its error instead of setting errno, hence the test of the result.
pid_t spawn(const std::vector<std::string>& args, posix_spawn_file_actions_t* actions) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], actions, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + args[0]);
    return child;
}

// A child ended by a signal counts as failed too, since WIFEXITED is false for it.
void reap(pid_t child, const std::string& name) {
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(name + " failed");
}

}  // namespace

double secondsToExit(const std::vector<std::string>& argv) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    auto start = Clock::now();
    pid_t child = spawn(argv, &actions);
    reap(child, argv[0]);
    double seconds = since(start);
    posix_spawn_file_actions_destroy(&actions);
    return seconds;
}

ProcessRun runToExit(const std::vector<std::string>& argv) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    auto start = Clock::now();
    pid_t child = spawn(argv, &actions);
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this one child; getrusage over all children would keep the largest
    // peak of every earlier run.
    wait4(child, &status, 0, &usage);
    ProcessRun run{since(start), usage.ru_maxrss};
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(argv[0] + " failed");
    return run;
}

// Sorts its own copy. For 1, 2, 3, 10 the middle is index 2, so the result is (2 + 3) / 2 = 2.5;
// no values give 0.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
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
    // With the parent's copy of the write end still open, the read below would never see the end
    // of the pipe and would hang if the child died without reporting.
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
