// The parts of a window outside its client area: the border and the scroll bars.
#include <cairo.h>

#include <algorithm>

#include "platform/core/window_manager.h"
#include "platform/gdi/device_context.h"

using namespace platform;

namespace {
void fill(cairo_t* cr, RECT r, COLORREF c) {
    setSourceColor(cr, c);
    cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_fill(cr);
}

void drawVerticalBar(cairo_t* cr, const Window& w) {
    RECT c = clientRectOf(w);
    RECT bar{c.right, c.top, c.right + scrollBarWidth(), c.bottom};
    fill(cr, bar, GetSysColor(COLOR_SCROLLBAR));
    const ScrollBar& s = w.vscroll;
    int track = bar.bottom - bar.top;
    int range = s.max - s.min + 1;
    if (range <= 0 || track <= 0) return;
    int page = std::max<int>(static_cast<int>(s.page), 1);
    int thumb = std::clamp(track * std::min(page, range) / range, scrollBarWidth() / 2, track);
    int span = std::max(range - page, 1);
    int top = bar.top + (track - thumb) * std::clamp(s.pos - s.min, 0, span) / span;
    fill(cr, RECT{bar.left + 1, top, bar.right - 1, top + thumb}, GetSysColor(COLOR_BTNSHADOW));
}
}  // namespace

namespace platform {

void paintNonClient(HWND hwnd) {
    Window* w = windowOf(hwnd);
    if (!w || !w->surface) return;
    cairo_t* cr = cairo_create(w->surface);
    if (w->style & WS_BORDER) {
        setSourceColor(cr, 0);
        cairo_set_line_width(cr, 1);
        cairo_rectangle(cr, 0.5, 0.5, windowWidth(*w) - 1, windowHeight(*w) - 1);
        cairo_stroke(cr);
    }
    if (w->vscroll.visible) drawVerticalBar(cr, *w);
    cairo_destroy(cr);
}

}  // namespace platform
