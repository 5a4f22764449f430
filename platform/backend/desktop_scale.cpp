/*
 * Works out a whole-number zoom from up to three hints about the desktop's scale. readDesktopScale
 * collects them from the environment, the X server and SDL, leaving out what is missing or
 * unusable; zoomForDesktop then picks one without touching the desktop.
 */
#include "platform/backend/desktop_scale.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace platform {

namespace {
constexpr double kDesktopDpiAtZoomOne = 96.0;

// Rounds to the nearest whole zoom: 120 dpi is 1.25 and gives 1, 144 dpi is 1.5 and gives 2.
int zoomOfDpi(double dpi) {
    return static_cast<int>(std::lround(dpi / kDesktopDpiAtZoomOne));
}

std::optional<double> positive(double value) {
    if (!std::isfinite(value) || value <= 0) return std::nullopt;
    return value;
}
}  // namespace

int zoomForDesktop(const DesktopScale& scale) {
    int zoom = kLeastZoom;
    char* end = nullptr;
    long gdk = std::strtol(scale.gdkScale.c_str(), &end, 10);
    // The whole string must be a number above zero: "2" counts, while "1.5" stops at the point and
    // falls through to the DPI hints.
    if (!scale.gdkScale.empty() && end && *end == '\0' && gdk > 0) {
        zoom = static_cast<int>(std::min<long>(gdk, kMostZoom));
    } else if (scale.xftDpi) {
        zoom = zoomOfDpi(*scale.xftDpi);
    } else if (scale.displayDpi) {
        zoom = zoomOfDpi(*scale.displayDpi);
    }
    // A low DPI can round to 0, as 40 does, and is raised to 1 here.
    return std::clamp(zoom, kLeastZoom, kMostZoom);
}

std::optional<double> xftDpiOf(const std::string& resources) {
    std::istringstream lines(resources);
    std::string line;
    const std::string name = "Xft.dpi:";
    while (std::getline(lines, line)) {
        if (line.compare(0, name.size(), name) != 0) continue;
        char* end = nullptr;
        double dpi = std::strtod(line.c_str() + name.size(), &end);
        // The first matching line decides, even when no number follows the name.
        if (end == line.c_str() + name.size()) return std::nullopt;
        return positive(dpi);
    }
    return std::nullopt;
}

DesktopScale readDesktopScale() {
    DesktopScale scale;
    if (const char* gdk = std::getenv("GDK_SCALE")) scale.gdkScale = gdk;
    if (Display* display = XOpenDisplay(nullptr)) {
        // The string belongs to the display connection, so it is parsed before the connection
        // closes.
        if (const char* resources = XResourceManagerString(display))
            scale.xftDpi = xftDpiOf(resources);
        XCloseDisplay(display);
    }
    float diagonal = 0;
    if (SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) == 0)
        scale.displayDpi = positive(diagonal);
    return scale;
}

}  // namespace platform
