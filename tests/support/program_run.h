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

// The desktop's data folder ($XDG_DATA_HOME) of the runs on a root: inside it, so that the
// root goes with its Trash.
inline std::string desktopDataOf(const std::string& root) {
    return root + "/.desktop-data";
}

// Runs `brenquil --headless --root ROOT ARGS... --script FILE` with the script text.
ProgramResult runProgram(const std::string& root, const std::string& script,
                         const std::vector<std::string>& args = {});

// Writes a memo file below the memo root of the device at root ("a/b.txt"), folders on the way
// made.
void writeDeviceMemo(const std::string& root, const std::string& relative,
                     const std::string& bytes);
// Provisions the device at root by a first start, then sets a key of its INI file.
void setDeviceIni(const std::string& root, const std::string& key, const std::string& value);

// Holds back the programs started through it until open, so that they start at one moment.
class StartGate {
  public:
    StartGate();
    ~StartGate();
    StartGate(const StartGate&) = delete;
    StartGate& operator=(const StartGate&) = delete;
    void open();
    void passInChild() const;  // waits in a started child until open

  private:
    int read_ = -1;
    int write_ = -1;
};

// A program started in the background; wait gives its result once it has ended.
class BackgroundProgram {
  public:
    BackgroundProgram(const std::string& root, const std::string& script,
                      const std::vector<std::string>& args = {}, const StartGate* gate = nullptr);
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

// Runs the program on root with script, then a shot, at 240x320 (96 dpi) and at the default
// 480x640, and checks each shot's size and its reference, REFERENCE-WIDTHxHEIGHT.png.
void expectShotsAtBothScreens(const std::string& root, const std::string& script,
                              const std::string& reference);

}  // namespace testing_support
