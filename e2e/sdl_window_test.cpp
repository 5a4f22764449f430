// The program on a real (virtual) X display: its desktop window shows the device screen, zoomed.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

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
    int code = runHostCommand(
        {"timeout", "-k", "5", "120", "xvfb-run", "-a", "-s", "-screen 0 1024x768x24 -br", "sh",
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
}  // namespace
