// Whole processes timed from the benchmark: reference programs run to their end, and the cold
// driver up to the moment it reports.
#pragma once

#include <string>
#include <vector>

namespace bench_support {

// Seconds from spawning the program (found on PATH) to its exit; its output is thrown away.
double secondsToExit(const std::vector<std::string>& argv);

// The largest resident set, in kilobytes, of the program (found on PATH) run to its exit; its
// output is thrown away.
long peakKilobytesToExit(const std::vector<std::string>& argv);

// Seconds from spawning the bench driver in mode ("start", "viewer" or "edit") on the memo file
// to the byte it writes when done.
double secondsToColdDone(const std::string& mode, const std::string& memoFile);

}  // namespace bench_support
