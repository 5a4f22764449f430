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

// Writes a memo file below the memo root of the device at root ("a/b.txt"), folders on the way
// made.
void writeDeviceMemo(const std::string& root, const std::string& relative,
                     const std::string& bytes);
// Provisions the device at root by a first start, then sets a key of its INI file.
void setDeviceIni(const std::string& root, const std::string& key, const std::string& value);

// A program started in the background; wait gives its result once it has ended.
class BackgroundProgram {
  public:
    BackgroundProgram(const std::string& root, const std::string& script,
                      const std::vector<std::string>& args = {});
    ~BackgroundProgram();
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;

    int pid() const { return pid_; }
    // The exit code, or -1 with the signal that ended it in signal.
    ProgramResult wait(int* signal = nullptr);

  private:
    std::string dir_;
    int pid_ = -1;
};

// Reads a PNG; gives the pixel at x, y as 0xRRGGBB, or -1 when the file is no PNG.
long pixelOfPng(const std::string& path, int x, int y);
bool pngSize(const std::string& path, int& width, int& height);

}  // namespace testing_support
