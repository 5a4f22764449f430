/*
 * Keeps the screen's size, dpi and render scale, and builds the screen picture from the surfaces
 * the windows have already drawn into. A change of size or scale goes through the window manager,
 * so the windows are moved or get new surfaces, and the dirty flag is set. Composing then paints
 * the window tree from the bottom up into one cached image and clears the flag. Positions stay in
 * device pixels throughout; only the image's pixel size grows with the render scale.
 */
#include "platform/core/screen.h"

#include <cairo.h>

#include <algorithm>

#include "platform/core/paint.h"
#include "platform/core/window_manager.h"

namespace platform {

Screen& Screen::instance() {
    static Screen s;
    return s;
}

void Screen::configure(int width, int height, int dpi) {
    width_ = width;
    height_ = height;
    dpi_ = dpi;
    dirty_ = true;
}

int Screen::scaled(int pixelsAt96) const {
    // Adding 48, half of 96, rounds to the nearest pixel: 26 at 120 dpi is 32.5 and gives 33. The
    // product is taken in long long so that it cannot overflow an int.
    return static_cast<int>((static_cast<long long>(pixelsAt96) * dpi_ + 48) / 96);
}

RECT Screen::workArea() const {
    return RECT{0, topBarHeight(), width_, height_};
}

RECT Screen::softKeyArea() const {
    return RECT{0, height_ - softKeyBarHeight(), width_, height_};
}

namespace {
// Where a top-level window goes when the screen changes size: bars keep their edge, windows
// that spanned the screen's width keep spanning it and keep their distance to the bottom.
RECT followResize(RECT r, int oldW, int oldH, int newW, int newH, int barH) {
    bool fullWidth = r.left == 0 && r.right == oldW;
    if (!fullWidth) return r;
    if (r.top == 0 && r.bottom == barH) return RECT{0, 0, newW, barH};
    if (r.bottom == oldH && r.bottom - r.top == barH) return RECT{0, newH - barH, newW, newH};
    // A window right under the top bar moves its bottom by the change in height: with a bar of 52,
    // 52..640 becomes 52..800 when the height goes from 640 to 800. The max keeps the bottom from
    // rising above the top on a very small screen.
    if (r.top == barH) return RECT{0, r.top, newW, std::max(r.top, r.bottom + newH - oldH)};
    return r;
}
}  // namespace

void Screen::resize(int width, int height) {
    if (width == width_ && height == height_) return;
    int oldW = width_, oldH = height_;
    width_ = width;
    height_ = height;
    dirty_ = true;
    // Walks a copy, because handlers run by MoveWindow may create, destroy or reorder top-level
    // windows; the lookup then skips those already gone.
    for (HWND h : std::vector<HWND>(wm().topLevels())) {
        Window* w = windowOf(h);
        if (!w) continue;
        RECT r = followResize(w->rect, oldW, oldH, width, height, topBarHeight());
        if (r.left != w->rect.left || r.top != w->rect.top || r.right != w->rect.right ||
            r.bottom != w->rect.bottom) {
            MoveWindow(h, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
        }
    }
}

namespace {
void drawWindow(cairo_t* cr, const Window& w, RECT clip) {
    if (!(w.style & WS_VISIBLE)) return;
    POINT o = windowOriginOnScreen(w);
    RECT r{o.x, o.y, o.x + windowWidth(w), o.y + windowHeight(w)};
    RECT visible;
    if (!IntersectRect(&visible, &r, &clip)) return;
    if (w.surface) {
        cairo_save(cr);
        cairo_rectangle(cr, visible.left, visible.top, visible.right - visible.left,
                        visible.bottom - visible.top);
        cairo_clip(cr);
        cairo_set_source_surface(cr, w.surface, o.x, o.y);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    POINT c = clientOriginOnScreen(w);
    RECT client = clientRectOf(w);
    RECT childClip{c.x, c.y, c.x + client.right - client.left, c.y + client.bottom - client.top};
    RECT inner;
    if (!IntersectRect(&inner, &childClip, &visible)) return;
    // Children are stored topmost first, so the reverse walk paints the lowest first. Each is
    // clipped to what is visible of its parent's client area.
    for (auto it = w.children.rbegin(); it != w.children.rend(); ++it) {
        if (const Window* child = windowOf(*it)) drawWindow(cr, *child, inner);
    }
}
}  // namespace

void Screen::setRenderScale(int scale) {
    scale = std::clamp(scale, 1, 8);
    if (scale == renderScale_) return;
    renderScale_ = scale;
    // Every surface is made anew at the new scale and painted again.
    for (HWND h : wm().windowsInZOrder()) resizeSurface(h);
    InvalidateRect(nullptr, nullptr, TRUE);
    dirty_ = true;
}

cairo_surface_t* Screen::compose() {
    int s = renderScale_;
    // The picture is kept between calls and replaced when its pixel size no longer fits: 480 wide
    // at scale 2 needs 960 pixels. It stays owned by the screen, so callers must not destroy it.
    if (picture_ && (cairo_image_surface_get_width(picture_) != width_ * s ||
                     cairo_image_surface_get_height(picture_) != height_ * s)) {
        cairo_surface_destroy(picture_);
        picture_ = nullptr;
    }
    if (!picture_) {
        picture_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_ * s, height_ * s);
        if (s != 1) cairo_surface_set_device_scale(picture_, s, s);
    }
    cairo_t* cr = cairo_create(picture_);
    cairo_set_source_rgb(cr, 0.35, 0.45, 0.6);  // the desktop behind every window
    cairo_paint(cr);
    RECT all{0, 0, width_, height_};
    const auto& tops = wm().topLevels();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        if (const Window* w = windowOf(*it)) drawWindow(cr, *w, all);
    }
    cairo_destroy(cr);
    cairo_surface_flush(picture_);
    dirty_ = false;
    return picture_;
}

bool Screen::writePng(const std::string& hostPath) {
    return cairo_surface_write_to_png(compose(), hostPath.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace platform
