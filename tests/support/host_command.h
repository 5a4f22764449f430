// Host programs run from tests: the built program with any command line, and the desktop tools
// that some tests need (xvfb-run, import, xdotool).
#pragma once

#include <string>
#include <vector>

namespace testing_support {

// Whether a program of that name is on $PATH.
bool onPath(const std::string& program);

// Runs args[0] (searched on $PATH) with stdin from /dev/null and stdout and stderr into
// outputFile; gives the exit code, -1 when it could not run or was killed by a signal.
int runHostCommand(const std::vector<std::string>& args, const std::string& outputFile);

struct CommandResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the built program with exactly these arguments.
CommandResult runBrenquil(const std::vector<std::string>& args);

}  // namespace testing_support
