// Whole processes timed from the benchmark: reference programs run to their end, and the cold
// driver up to the moment it reports.
#pragma once

#include <string>
#include <vector>

namespace bench_support {

// Seconds from spawning the program (found on PATH) to its exit; its output is thrown away.
double secondsToExit(const std::vector<std::string>& argv);

// A whole process from spawning it to its exit, with its peak resident memory; its output and
// its errors are thrown away. Throws when it fails.
struct ProcessRun {
    double seconds = 0;
    long peakKb = 0;
};
ProcessRun runToExit(const std::vector<std::string>& argv);

// The middle of the values (the mean of the two middle ones for an even count).
double median(std::vector<double> values);

// Seconds from spawning the bench driver in mode ("start", "viewer" or "edit") on the memo file
// to the byte it writes when done.
double secondsToColdDone(const std::string& mode, const std::string& memoFile);

}  // namespace bench_support
