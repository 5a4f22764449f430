// ScrollWindowEx: moves the pixels already painted inside the window's own surface and leaves
// only the uncovered strip to be painted again.
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/core/screen.h"
#include "platform/core/window_manager.h"

using namespace platform;

namespace {
// Moves the pixels of area (surface coordinates) by dx, dy, keeping them inside area.
void movePixels(cairo_surface_t* surface, RECT area, int dx, int dy) {
    double sx = 1, sy = 1;
    cairo_surface_get_device_scale(surface, &sx, &sy);
    int scale = static_cast<int>(sx);
    area = RECT{area.left * scale, area.top * scale, area.right * scale, area.bottom * scale};
    dx *= scale;
    dy *= scale;
    int width = (area.right - area.left) - std::abs(dx);
    int rows = (area.bottom - area.top) - std::abs(dy);
    if (width <= 0 || rows <= 0) return;
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    int srcX = area.left + std::max(-dx, 0), dstX = area.left + std::max(dx, 0);
    int srcY = area.top + std::max(-dy, 0), dstY = area.top + std::max(dy, 0);
    // Rows go from the far end first when moving down, so none is overwritten before use.
    for (int k = 0; k < rows; ++k) {
        int row = dy > 0 ? rows - 1 - k : k;
        std::memmove(data + (dstY + row) * stride + dstX * 4,
                     data + (srcY + row) * stride + srcX * 4, static_cast<size_t>(width) * 4);
    }
    cairo_surface_mark_dirty(surface);
}

// The part of area that the move leaves uncovered, as one rectangle (a scroll moves along one
// axis at a time here; with both, the bounding box of the two strips).
RECT uncovered(const RECT& area, int dx, int dy) {
    RECT strip{0, 0, 0, 0};
    if (dy > 0) strip = RECT{area.left, area.top, area.right, std::min(area.top + dy, area.bottom)};
    if (dy < 0)
        strip = RECT{area.left, std::max(area.bottom + dy, area.top), area.right, area.bottom};
    RECT side{0, 0, 0, 0};
    if (dx > 0) side = RECT{area.left, area.top, std::min(area.left + dx, area.right), area.bottom};
    if (dx < 0)
        side = RECT{std::max(area.right + dx, area.left), area.top, area.right, area.bottom};
    RECT both;
    UnionRect(&both, &strip, &side);
    return both;
}

RECT scrolledArea(const Window& w, const RECT* scroll, const RECT* clip) {
    RECT c = clientRectOf(w);
    RECT area{0, 0, c.right - c.left, c.bottom - c.top};
    if (scroll) IntersectRect(&area, &area, scroll);
    if (clip) IntersectRect(&area, &area, clip);
    return area;
}
}  // namespace

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN,
                   LPRECT update, UINT flags) {
    Window* w = windowOf(hwnd);
    if (!w) return 0;
    RECT area = scrolledArea(*w, scroll, clip);
    RECT strip = IsRectEmpty(&area) ? RECT{0, 0, 0, 0} : uncovered(area, dx, dy);
    if (w->surface && !IsRectEmpty(&area)) {
        RECT c = clientRectOf(*w);
        RECT onSurface = area;
        OffsetRect(&onSurface, c.left, c.top);
        movePixels(w->surface, onSurface, dx, dy);
    }
    // A pending update moves with the pixels it belongs to.
    if (w->hasUpdate) {
        RECT moved = w->update;
        OffsetRect(&moved, dx, dy);
        UnionRect(&w->update, &w->update, &moved);
        RECT c = clientRectOf(*w);
        RECT bounds{0, 0, c.right - c.left, c.bottom - c.top};
        IntersectRect(&w->update, &w->update, &bounds);
    }
    if (update) *update = strip;
    if ((flags & SW_INVALIDATE) && !IsRectEmpty(&strip))
        InvalidateRect(hwnd, &strip, (flags & SW_ERASE) ? TRUE : FALSE);
    if (isShown(*w)) screen().markDirty();
    return IsRectEmpty(&strip) ? NULLREGION : SIMPLEREGION;
}
