// The program on a real (virtual) X display: its desktop window shows the device screen, zoomed.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "resources/program_resources.h"
#include "tests/support/host_command.h"
#include "tests/support/platform_test.h"

namespace {
namespace fs = std::filesystem;
using testing_support::onPath;
using testing_support::runHostCommand;

// Screen 240x320 at 96 dpi shown at zoom 2: the top bar is 26 device pixels, 52 window pixels.
constexpr int kZoom = 2;
constexpr int kWindowWidth = 240 * kZoom;
constexpr int kWindowHeight = 320 * kZoom;
constexpr int kBarHeight = 26 * kZoom;

const char* const kDesktopFunctions = BRENQUIL_SOURCE_ROOT "/tests/support/desktop.sh";

// Starts the program on the display that xvfb-run made, waits until its window is there, lets
// it finish its first paint, captures the window by name and ends the program. Paths arrive as
// arguments, never as text of the script.
const char* const kCaptureScript = R"sh(
. "$1"; binary=$2; root=$3; shot=$4; log=$5
timeout -k 2 60 "$binary" --root "$root" --screen 240x320 --dpi 96 --zoom 2 >"$log" 2>&1 &
pid=$!
wait_for_window Brenquil $pid >/dev/null || { kill $pid; exit 3; }
sleep 1
timeout -k 1 10 import -window Brenquil "PNG24:$shot"
captured=$?
kill $pid
wait $pid
exit $captured
)sh";

// Sets a desktop whose panels take 24 pixels at the top and at the bottom (a server that keeps
// the root's properties between clients: -noreset), starts the program at zoom 2 on a 480x640
// screen, which does not fit, and reports what the desktop sees: the window's place and size,
// its size hints, its icon and, after Ctrl+A opens the About box, its titles.
const char* const kDesktopScript = R"sh(
. "$1"; binary=$2; root=$3; log=$4
xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA 0,24,1280,976 || exit 5
timeout -k 2 60 "$binary" --root "$root" --zoom 2 >"$log" 2>&1 &
pid=$!
id=$(wait_for_window Brenquil $pid) || { kill $pid; exit 3; }
sleep 1
xwininfo -id "$id" | sed -n 's/^ *\(Absolute upper-left [XY]\|Width\|Height\): */\1=/p'
xprop -id "$id" WM_NORMAL_HINTS WM_CLASS
xprop -id "$id" -notype -f _NET_WM_ICON 32c _NET_WM_ICON
xdotool key --window "$id" ctrl+a
LC_ALL=C.UTF-8 wait_for_title "$id" "BrenquilTest 정보" >/dev/null
LC_ALL=C.UTF-8 xprop -id "$id" WM_NAME _NET_WM_NAME WM_ICON_NAME
kill $pid
wait $pid
exit 0
)sh";

// Starts at zoom 1 on a 240x320 screen (no --zoom: the bare X server says no scale), steps the
// zoom with Ctrl+plus twice, Ctrl+minus once and Ctrl+0, and prints the window's size after
// each, the last screenshot kept.
const char* const kZoomScript = R"sh(
. "$1"; binary=$2; root=$3; log=$4; shot=$5
timeout -k 2 60 "$binary" --root "$root" --screen 240x320 --dpi 96 >"$log" 2>&1 &
pid=$!
id=$(wait_for_window Brenquil $pid) || { kill $pid; exit 3; }
xdotool windowfocus --sync "$id"; sleep 0.5
size() { sleep 0.6; xwininfo -id "$id" | sed -n 's/^ *\(Width\|Height\): */\1=/p' | tr '\n' ' '; echo; }
echo "start $(size)"
for key in ctrl+equal ctrl+plus ctrl+minus ctrl+0; do
  xdotool key "$key"; echo "$key $(size)"
done
xdotool key ctrl+equal; sleep 0.6
timeout -k 1 10 import -window "$id" "PNG24:$shot"
kill $pid
wait $pid
exit 0
)sh";

// Opens a.txt, types into it, closes the window as a window manager's close button does
// (answering Cancel, then later Yes), copies its first line to the desktop's clipboard and
// pastes the desktop's text. Prints what it saw, one "name=value" a line.
const char* const kEditorScript = R"sh(
. "$1"; binary=$2; root=$3; closer=$4; log=$5
# The desktop's libraries that SDL loads and unloads keep allocations a leak check cannot name.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" timeout -k 2 60 "$binary" --root "$root" --screen 240x320 --dpi 96 --zoom 1 >"$log" 2>&1 &
pid=$!
win=$(wait_for_window Brenquil $pid) || { kill $pid; exit 3; }
settle() { sleep 0.4; }
settle
xdotool mousemove --window $win 60 46 click 1; settle
xdotool mousemove --window $win 60 46 click --repeat 2 --delay 80 1; settle
echo "opened=$(wait_for_title $win Brenquil-a.txt)"
xdotool key --window $win F1; settle
xdotool type --window $win q; settle
echo "typed=$(wait_for_title $win 'Brenquil-* a.txt')"
"$closer" 'Brenquil-'; settle
echo "asking=$(wait_for_title $win Warning)"
xdotool key --window $win Escape; settle
kill -0 $pid 2>/dev/null && echo "running=yes"
echo "cancelled=$(wait_for_title $win 'Brenquil-* a.txt')"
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

std::string lineWith(const std::string& text, const std::string& start) {
    size_t at = text.find(start);
    if (at == std::string::npos) return "";
    return text.substr(at, text.find('\n', at) - at);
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
    int code = runHostCommand(
        {"timeout", "-k", "5", "120", "xvfb-run", "-a", "-s", "-screen 0 1024x768x24 -br", "sh",
         "-c", kCaptureScript, "sh", kDesktopFunctions, BRENQUIL_BINARY, root, shot, programLog},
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
    dir_ = testing_support::makeTempDir();
    ASSERT_FALSE(dir_.empty());
    std::string root = dir_ + "/root", programLog = dir_ + "/program.log";
    std::string runLog = dir_ + "/run.log";
    ASSERT_EQ(
        runHostCommand({BRENQUIL_BINARY, "--headless", "--root", root, "--script", "/dev/null"},
                       dir_ + "/provision.log"),
        0);
    std::string memo = root + "/My Documents/a.txt";
    { std::ofstream(memo, std::ios::binary) << "first line\r\nbody\r\n"; }
    int code =
        runHostCommand({"timeout", "-k", "5", "120", "xvfb-run", "-a", "-s",
                        "-screen 0 1024x768x24 -br", "sh", "-c", kEditorScript, "sh",
                        kDesktopFunctions, BRENQUIL_BINARY, root, X11_CLOSE_BINARY, programLog},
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
}

TEST_F(SdlWindowTest, DesktopWindowFitsTheUsableAreaWithMinimumSizeIconAndReadableTitles) {
    for (const char* tool : {"xvfb-run", "xdotool", "xprop", "xwininfo"}) {
        if (!onPath(tool))
            GTEST_SKIP() << tool << " is not installed; tools/install-deps.sh adds it";
    }
    dir_ = testing_support::makeTempDir();
    ASSERT_FALSE(dir_.empty());
    std::string root = dir_ + "/root", programLog = dir_ + "/program.log";
    std::string runLog = dir_ + "/run.log";
    int code = runHostCommand(
        {"timeout", "-k", "5", "120", "xvfb-run", "-a", "-s", "-noreset -screen 0 1280x1024x24",
         "sh", "-c", kDesktopScript, "sh", kDesktopFunctions, BRENQUIL_BINARY, root, programLog},
        runLog);
    std::string seen = testing_support::readFile(runLog);
    std::string said = testing_support::readFile(programLog);
    ASSERT_EQ(code, 0) << seen << "\nprogram:\n" << said;

    // 960x1280 does not fit 1280x976: zoom 1, centred in the usable area, below the top panel.
    EXPECT_NE(said.find("shown at zoom 1 in 480x640"), std::string::npos) << said;
    for (const char* geometry :
         {"Absolute upper-left X=400", "Absolute upper-left Y=192", "Width=480", "Height=640"}) {
        EXPECT_NE(seen.find(std::string(geometry) + "\n"), std::string::npos) << geometry << "\n"
                                                                              << seen;
    }
    EXPECT_NE(seen.find("program specified minimum size: 240 by 320\n"), std::string::npos) << seen;

    // The icon is the program's own picture, pixel for pixel.
    const PictureResource& icon = programIconPicture();
    std::string expected =
        "_NET_WM_ICON = " + std::to_string(icon.width) + ", " + std::to_string(icon.height);
    for (int i = 0; i < icon.width * icon.height; ++i)
        expected += ", " + std::to_string(icon.pixels[i]);
    EXPECT_EQ(lineWith(seen, "_NET_WM_ICON"), expected);

    // SDL names the class after the program's file, and the desktop entry's StartupWMClass
    // matches it, so that the desktop shows the window under the entry.
    EXPECT_EQ(lineWith(seen, "WM_CLASS"), "WM_CLASS(STRING) = \"brenquil\", \"brenquil\"");

    // Both the modern and the old title properties read as the title (the About box's).
    EXPECT_EQ(lineWith(seen, "_NET_WM_NAME"), "_NET_WM_NAME(UTF8_STRING) = \"BrenquilTest 정보\"");
    EXPECT_EQ(lineWith(seen, "WM_NAME"), "WM_NAME(COMPOUND_TEXT) = \"BrenquilTest 정보\"");
    EXPECT_EQ(lineWith(seen, "WM_ICON_NAME"),
              "WM_ICON_NAME(COMPOUND_TEXT) = \"BrenquilTest 정보\"");
}
// A logout's SIGTERM reaches the desktop window's loop: the program ends by itself with the
// signal's code, never killed by the signal.
const char* const kSignalScript = R"sh(
. "$1"; binary=$2; root=$3; log=$4
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" timeout -k 2 60 "$binary" --root "$root" --screen 240x320 --dpi 96 >"$log" 2>&1 &
pid=$!
wait_for_window Brenquil $pid >/dev/null || { kill $pid; exit 3; }
kill -TERM $pid
wait $pid
echo "exit=$?"
)sh";

TEST_F(SdlWindowTest, SigtermEndsTheDesktopProgramThroughItsLoop) {
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed; no X display to test on";
    dir_ = testing_support::makeTempDir();
    std::string root = dir_ + "/root", programLog = dir_ + "/program.log",
                runLog = dir_ + "/run.log";
    int code = runHostCommand(
        {"timeout", "-k", "5", "120", "xvfb-run", "-a", "-s", "-screen 0 1024x768x24 -br", "sh",
         "-c", kSignalScript, "sh", kDesktopFunctions, BRENQUIL_BINARY, root, programLog},
        runLog);
    std::string seen = testing_support::readFile(runLog);
    ASSERT_EQ(code, 0) << seen << "\nprogram:\n" << testing_support::readFile(programLog);
    EXPECT_NE(seen.find("exit=143\n"), std::string::npos) << seen;
}

// The zoom keys belong to the desktop window: the window grows and shrinks by whole steps
// around a device screen that keeps its size, drawn at the zoom's resolution (the screenshot at
// zoom 2 is 480x640 window pixels).
TEST_F(SdlWindowTest, CtrlPlusMinusAndZeroStepTheZoom) {
    for (const char* tool : {"xvfb-run", "xdotool", "xwininfo", "import"}) {
        if (!onPath(tool)) GTEST_SKIP() << tool << " is not installed";
    }
    dir_ = testing_support::makeTempDir();
    std::string root = dir_ + "/root", shot = dir_ + "/zoom2.png";
    std::string programLog = dir_ + "/program.log", runLog = dir_ + "/run.log";
    int code = runHostCommand(
        {"timeout", "-k", "5", "120", "xvfb-run", "-a", "-s", "-screen 0 1600x1200x24", "sh", "-c",
         kZoomScript, "sh", kDesktopFunctions, BRENQUIL_BINARY, root, programLog, shot},
        runLog);
    std::string seen = testing_support::readFile(runLog);
    ASSERT_EQ(code, 0) << seen << "\nprogram:\n" << testing_support::readFile(programLog);
    EXPECT_NE(seen.find("start Width=240 Height=320 \n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("ctrl+equal Width=480 Height=640 \n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("ctrl+plus Width=720 Height=960 \n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("ctrl+minus Width=480 Height=640 \n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("ctrl+0 Width=240 Height=320 \n"), std::string::npos) << seen;
    cairo_surface_t* image = cairo_image_surface_create_from_png(shot.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS) << shot;
    EXPECT_EQ(cairo_image_surface_get_width(image), 480);
    EXPECT_EQ(cairo_image_surface_get_height(image), 640);
    // Drawn at the zoom, the title's letters have edges finer than a device pixel: some 2x2
    // block of the bar is not one colour, as a device pixel blown up would be.
    int mixed = 0;
    if (cairo_image_surface_get_width(image) >= 480 &&
        cairo_image_surface_get_height(image) >= 52) {
        for (int y = 0; y < 52; y += 2) {
            for (int x = 0; x < 240; x += 2) {
                Rgb a = pixelAt(image, x, y), b = pixelAt(image, x + 1, y + 1);
                mixed += (a.r != b.r || a.g != b.g || a.b != b.b) ? 1 : 0;
            }
        }
    }
    EXPECT_GT(mixed, 0);
    cairo_surface_destroy(image);
}

}  // namespace
