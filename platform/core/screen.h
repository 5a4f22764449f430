// The device screen: its size and dpi, the bars' strips, and the picture composed from the
// windows' own surfaces.
#pragma once

#include <string>

#include "platform/api/types.h"

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class Screen {
  public:
    static Screen& instance();

    void configure(int width, int height, int dpi);
    int width() const { return width_; }
    int height() const { return height_; }
    int dpi() const { return dpi_; }
    int scaled(int pixelsAt96) const;  // MulDiv(pixels, dpi, 96)
    int topBarHeight() const { return scaled(26); }
    int softKeyBarHeight() const { return scaled(26); }
    RECT workArea() const;  // below the top bar, the soft-key strip included
    RECT softKeyArea() const;

    // Resizes the device screen; full-screen windows follow the new work area.
    void resize(int width, int height);

    // Desktop pixels per device pixel that windows draw at: coordinates stay device pixels,
    // text and shapes come out at the finer resolution. 1 headless.
    int renderScale() const { return renderScale_; }
    void setRenderScale(int scale);

    void markDirty() { dirty_ = true; }
    bool dirty() const { return dirty_; }
    // Composes the visible windows in z-order and gives the screen picture, at the render
    // scale.
    cairo_surface_t* compose();
    bool writePng(const std::string& hostPath);

  private:
    int width_ = 480;
    int height_ = 640;
    int dpi_ = 192;
    int renderScale_ = 1;
    bool dirty_ = true;
    cairo_surface_t* picture_ = nullptr;
};

inline Screen& screen() {
    return Screen::instance();
}

}  // namespace platform
