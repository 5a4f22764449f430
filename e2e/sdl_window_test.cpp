// The program on a real (virtual) X display: its desktop window shows the device screen, zoomed.
#include <cairo.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tests/support/platform_test.h"

namespace {
namespace fs = std::filesystem;

// Screen 240x320 at 96 dpi shown at zoom 2: the top bar is 26 device pixels, 52 window pixels.
constexpr int kZoom = 2;
constexpr int kWindowWidth = 240 * kZoom;
constexpr int kWindowHeight = 320 * kZoom;
constexpr int kBarHeight = 26 * kZoom;

// Starts the program on the display that xvfb-run made, waits until its window shows on the
// black root, lets it finish its first paint, captures the window by name and ends the
// program. The window is looked up by name only once it is there, as import waits forever for
// a window it cannot find. Paths arrive as arguments, never as text of the script.
const char* const kCaptureScript = R"sh(
binary=$1; root=$2; shot=$3; log=$4
timeout -k 2 60 "$binary" --root "$root" --screen 240x320 --dpi 96 --zoom 2 >"$log" 2>&1 &
pid=$!
tries=0
until timeout -k 1 5 import -window root "PNG24:$shot" 2>/dev/null &&
      [ "$(identify -format '%[max]' "$shot")" != 0 ]; do
  tries=$((tries + 1))
  if [ $tries -ge 80 ]; then echo "no window appeared"; kill $pid; exit 3; fi
  if ! kill -0 $pid 2>/dev/null; then echo "the program ended before its window appeared"; exit 4; fi
  sleep 0.25
done
sleep 1
timeout -k 1 10 import -window Brenquil "PNG24:$shot"
captured=$?
kill $pid
wait $pid
exit $captured
)sh";

// Opens a.txt, types into it, closes the window as a window manager's close button does
// (answering Cancel, then later Yes), copies its first line to the desktop's clipboard and
// pastes the desktop's text. Prints what it saw, one "name=value" a line.
const char* const kEditorScript = R"sh(
binary=$1; root=$2; closer=$3; log=$4
# The desktop's libraries that SDL loads and unloads keep allocations a leak check cannot name.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" timeout -k 2 60 "$binary" --root "$root" --screen 240x320 --dpi 96 --zoom 1 >"$log" 2>&1 &
pid=$!
tries=0
until xdotool search --name '^Brenquil$' >/dev/null 2>&1; do
  tries=$((tries + 1))
  if [ $tries -ge 80 ]; then echo "no window appeared"; kill $pid; exit 3; fi
  sleep 0.25
done
win=$(xdotool search --name '^Brenquil$' | head -1)
settle() { sleep 0.4; }
settle
xdotool mousemove --window $win 60 46 click 1; settle
xdotool mousemove --window $win 60 46 click --repeat 2 --delay 80 1; settle
echo "opened=$(xdotool getwindowname $win)"
xdotool key --window $win F1; settle
xdotool type --window $win q; settle
echo "typed=$(xdotool getwindowname $win)"
"$closer" 'Brenquil-'; settle
echo "asking=$(xdotool getwindowname $win)"
xdotool key --window $win Escape; settle
kill -0 $pid 2>/dev/null && echo "running=yes"
echo "cancelled=$(xdotool getwindowname $win)"
xdotool mousemove --window $win 100 200
xdotool key ctrl+Home shift+End ctrl+c; settle
echo "copied=$(timeout 5 xclip -o -selection clipboard -t UTF8_STRING)"
printf 'from x\nline two' | xclip -selection clipboard -i -t UTF8_STRING; settle
xdotool key ctrl+End; xdotool key ctrl+v; settle
"$closer" 'Brenquil-'; settle
xdotool key --window $win Return
wait $pid
echo "exit=$?"
)sh";

bool onPath(const std::string& program) {
    const char* path = getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Runs argv with stdout and stderr into outputFile; gives the exit code, -1 when it could not
// run or was killed by a signal.
int run(const std::vector<std::string>& args, const std::string& outputFile) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        int fd = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
        }
        int nullIn = open("/dev/null", O_RDONLY);
        if (nullIn >= 0) dup2(nullIn, 0);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Rgb {
    int r, g, b;
};

Rgb pixelAt(cairo_surface_t* image, int x, int y) {
    const unsigned char* row =
        cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
    uint32_t p;
    memcpy(&p, row + 4 * x, 4);
    return Rgb{static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
               static_cast<int>(p & 0xFF)};
}

bool isBarBlue(Rgb c) {
    return std::abs(c.r - 0) <= 2 && std::abs(c.g - 60) <= 2 && std::abs(c.b - 140) <= 2;
}

// How many pixels of row y between x0 and x1 are the top bar's blue.
int bluePixels(cairo_surface_t* image, int y, int x0, int x1) {
    int n = 0;
    for (int x = x0; x < x1; ++x) n += isBarBlue(pixelAt(image, x, y)) ? 1 : 0;
    return n;
}

class SdlWindowTest : public ::testing::Test {
  protected:
    void TearDown() override {
        if (dir_.empty()) return;
        if (HasFailure()) {
            std::cerr << "kept for a look: " << dir_ << "\n";
            return;
        }
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string dir_;
};

TEST_F(SdlWindowTest, DesktopWindowShowsTheTopBarZoomed) {
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed; no X display to test on";
    dir_ = testing_support::makeTempDir();
    ASSERT_FALSE(dir_.empty());
    std::string root = dir_ + "/root", shot = dir_ + "/window.png";
    std::string programLog = dir_ + "/program.log", runLog = dir_ + "/run.log";
    int code =
        run({"timeout", "-k", "5", "120", "xvfb-run", "-a", "-s", "-screen 0 1024x768x24 -br", "sh",
             "-c", kCaptureScript, "sh", BRENQUIL_BINARY, root, shot, programLog},
            runLog);
    ASSERT_EQ(code, 0) << testing_support::readFile(runLog) << "\nprogram:\n"
                       << testing_support::readFile(programLog);

    cairo_surface_t* image = cairo_image_surface_create_from_png(shot.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS) << shot;
    EXPECT_EQ(cairo_image_surface_get_width(image), kWindowWidth);
    EXPECT_EQ(cairo_image_surface_get_height(image), kWindowHeight);
    if (cairo_image_surface_get_width(image) >= kWindowWidth &&
        cairo_image_surface_get_height(image) >= kWindowHeight) {
        // The title's text sits at the left; the right half of the bar is plain blue.
        for (int y = 0; y < kBarHeight; ++y) {
            SCOPED_TRACE("row " + std::to_string(y));
            EXPECT_EQ(bluePixels(image, y, kWindowWidth / 2, kWindowWidth), kWindowWidth / 2);
            EXPECT_GT(bluePixels(image, y, 0, kWindowWidth), kWindowWidth * 3 / 4);
        }
        for (int y = kBarHeight; y < kBarHeight + 8; ++y) {
            SCOPED_TRACE("row " + std::to_string(y));
            EXPECT_EQ(bluePixels(image, y, 0, kWindowWidth), 0);
        }
    }
    cairo_surface_destroy(image);
}

TEST_F(SdlWindowTest, TheDesktopsCloseButtonAndClipboardReachTheEditor) {
    for (const char* tool : {"xvfb-run", "xdotool", "xclip"}) {
        if (!onPath(tool)) GTEST_SKIP() << tool << " is not installed";
    }
#ifndef X11_CLOSE_BINARY
    GTEST_SKIP() << "the X11 close helper was not built";
#else
    dir_ = testing_support::makeTempDir();
    ASSERT_FALSE(dir_.empty());
    std::string root = dir_ + "/root", programLog = dir_ + "/program.log";
    std::string runLog = dir_ + "/run.log";
    ASSERT_EQ(run({BRENQUIL_BINARY, "--headless", "--root", root, "--script", "/dev/null"},
                  dir_ + "/provision.log"),
              0);
    std::string memo = root + "/My Documents/a.txt";
    { std::ofstream(memo, std::ios::binary) << "first line\r\nbody\r\n"; }
    int code =
        run({"timeout", "-k", "5", "120", "xvfb-run", "-a", "-s", "-screen 0 1024x768x24 -br", "sh",
             "-c", kEditorScript, "sh", BRENQUIL_BINARY, root, X11_CLOSE_BINARY, programLog},
            runLog);
    std::string seen = testing_support::readFile(runLog);
    ASSERT_EQ(code, 0) << seen << "\nprogram:\n" << testing_support::readFile(programLog);
    EXPECT_NE(seen.find("opened=Brenquil-a.txt\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("typed=Brenquil-* a.txt\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("asking=Warning\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("running=yes\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("cancelled=Brenquil-* a.txt\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("copied=qfirst line\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("exit=0\n"), std::string::npos) << seen;
    // The close answered Yes saved the text with the desktop's paste, its line ends the device's.
    EXPECT_EQ(testing_support::readFile(memo), "qfirst line\r\nbody\r\nfrom x\r\nline two");
#endif
}
}  // namespace
