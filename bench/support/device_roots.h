// Device roots for the whole program: one per memo count, with a generated memo tree in its
// memo root, made once per process and removed at its exit.
#pragma once

#include <string>
#include <vector>

namespace bench_support {

// The host folder of a device root holding `memos` memos (none: an empty root) in its
// "My Documents", shaped as writeMemoTree makes them.
std::string deviceRootWith(int memos);
// The smallest tree whose names are written as the larger trees' are (Latin and Hangul):
// four memos in two folders, for a floor that draws the same scripts.
constexpr int kFewMemos = 4;
std::string deviceRootWithFewMemos();

// The command line of the program started headless at 480x640 and 192 dpi on the device root
// with an empty script: it starts, shows its first screen and exits.
std::vector<std::string> programOn(const std::string& deviceRoot);

}  // namespace bench_support
