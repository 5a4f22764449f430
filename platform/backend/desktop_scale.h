// The zoom a desktop window starts at: the desktop's own scale, as its toolkits read it.
#pragma once

#include <optional>
#include <string>

namespace platform {

struct DesktopScale {
    std::string gdkScale;              // $GDK_SCALE, the toolkit's whole-number scale
    std::optional<double> xftDpi;      // Xft.dpi from the X resources
    std::optional<double> displayDpi;  // what the display says of itself
};

constexpr int kLeastZoom = 1;
constexpr int kMostZoom = 8;

// The first of GDK_SCALE, Xft.dpi and the display's DPI that is there, as a whole-number zoom
// (dpi over 96, rounded), from 1 to 8; 1 when none is.
int zoomForDesktop(const DesktopScale& scale);
// Xft.dpi in an X resource string ("Xft.dpi:\t192\n..."), if it holds one.
std::optional<double> xftDpiOf(const std::string& resources);
// Reads the running desktop's scale; needs SDL's video up.
DesktopScale readDesktopScale();

}  // namespace platform
