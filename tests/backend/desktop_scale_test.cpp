// The zoom a desktop window starts at, from the desktop's scale.
#include "platform/backend/desktop_scale.h"

#include <gtest/gtest.h>

namespace {
using platform::DesktopScale;

// Checks how a starting zoom is chosen: zoomForDesktop takes the first usable source in the order
// GDK_SCALE, Xft.dpi, display DPI, and xftDpiOf reads the second of these from a resource string.
// A DPI is divided by 96 and rounded, so 144 gives 1.5 and zoom 2, while 120 gives 1.25 and zoom
// 1. The result is kept between 1 and 8.
TEST(DesktopScale, TheFirstScaleThereIsRoundedToAWholeZoom) {
    struct Case {
        const char* what;
        DesktopScale scale;
        int zoom;
    };
    const Case cases[] = {
        {"nothing known", {}, 1},
        {"GDK_SCALE first", {"2", 288.0, 96.0}, 2},
        {"a GDK_SCALE that is no number is not there", {"x2", 192.0, std::nullopt}, 2},
        {"Xft.dpi 144 rounds to 2", {"", 144.0, 96.0}, 2},
        {"Xft.dpi 120 rounds to 1", {"", 120.0, 288.0}, 1},
        {"the display's DPI last", {"", std::nullopt, 290.0}, 3},
        {"never below 1", {"", 30.0, std::nullopt}, 1},
        {"never above 8", {"", 2000.0, std::nullopt}, 8},
        {"a huge GDK_SCALE is 8", {"50", std::nullopt, std::nullopt}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::zoomForDesktop(c.scale), c.zoom);
    }
}

TEST(DesktopScale, XftDpiIsReadFromTheResourceString) {
    EXPECT_EQ(platform::xftDpiOf("Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n"), 192.0);
    EXPECT_EQ(platform::xftDpiOf("Xft.dpi: 144.5"), 144.5);
    EXPECT_EQ(platform::xftDpiOf("Xcursor.size:\t24\n"), std::nullopt);
    EXPECT_EQ(platform::xftDpiOf("Xft.dpi:\tlarge\n"), std::nullopt);
    // Zero and text give no value, just like a missing entry.
    EXPECT_EQ(platform::xftDpiOf("Xft.dpi:\t0\n"), std::nullopt);
}
}  // namespace
