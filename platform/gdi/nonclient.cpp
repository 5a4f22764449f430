// The parts of a window outside its client area: the border and the scroll bars.
#include <cairo.h>

#include "platform/core/window_manager.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/scroll_bar.h"

using namespace platform;

namespace {
// Draws a window's border and vertical scroll bar straight onto the window's own surface with
// cairo. paintNonClient opens one context, strokes the border if the style asks for it and passes
// the context on to the bar. The bar takes its rectangles from verticalBarParts, the same source
// the stylus code uses, so what is drawn and what reacts to a press agree.
void fill(cairo_t* cr, RECT r, COLORREF c) {
    setSourceColor(cr, c);
    cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_fill(cr);
}

// A small triangle in the middle of an arrow button, pointing up or down.
void drawArrow(cairo_t* cr, RECT r, bool up, COLORREF c) {
    double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
    double half = (r.right - r.left) / 4.0;
    double tip = up ? cy - half / 2 : cy + half / 2, base = up ? cy + half / 2 : cy - half / 2;
    setSourceColor(cr, c);
    cairo_move_to(cr, cx, tip);
    cairo_line_to(cr, cx + half, base);
    cairo_line_to(cr, cx - half, base);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void drawVerticalBar(cairo_t* cr, const Window& w) {
    ScrollBarParts parts = verticalBarParts(w);
    fill(cr, parts.bar, GetSysColor(COLOR_SCROLLBAR));
    // A bar also has no thumb when its arrows leave no track between them, so grey arrows can
    // appear on a very short window too.
    COLORREF arrows = parts.hasThumb ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT);
    drawArrow(cr, parts.up, true, arrows);
    drawArrow(cr, parts.down, false, arrows);
    if (!parts.hasThumb) return;
    RECT t = parts.thumb;
    fill(cr, RECT{t.left + 1, t.top, t.right - 1, t.bottom}, GetSysColor(COLOR_BTNSHADOW));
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
        // The half-pixel inset centres the line on whole pixels: in a window 100 wide it runs from
        // 0.5 to 99.5 and fills columns 0 and 99 without blur.
        cairo_rectangle(cr, 0.5, 0.5, windowWidth(*w) - 1, windowHeight(*w) - 1);
        cairo_stroke(cr);
    }
    if (w->vscroll.visible) drawVerticalBar(cr, *w);
    cairo_destroy(cr);
}

}  // namespace platform
