// Runs the built program as a separate process, as a person or CI would.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct ProgramResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs `brenquil --headless --root ROOT ARGS... --script FILE` with the script text.
ProgramResult runProgram(const std::string& root, const std::string& script,
                         const std::vector<std::string>& args = {});

// Reads a PNG; gives the pixel at x, y as 0xRRGGBB, or -1 when the file is no PNG.
long pixelOfPng(const std::string& path, int x, int y);
bool pngSize(const std::string& path, int& width, int& height);

}  // namespace testing_support
