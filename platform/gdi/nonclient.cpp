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

// A small triangle in the middle of an arrow button, pointing up or down, or for a horizontal
// bar left or right.
void drawArrow(cairo_t* cr, RECT r, bool horizontal, bool up, COLORREF c) {
    double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
    double half = (horizontal ? r.bottom - r.top : r.right - r.left) / 4.0;
    double tip = up ? -half / 2 : half / 2;
    auto to = [&](double along, double across, bool first) {
        double x = horizontal ? cx + along : cx + across, y = horizontal ? cy + across : cy + along;
        if (first) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    };
    setSourceColor(cr, c);
    to(tip, 0, true);
    to(-tip, half, false);
    to(-tip, -half, false);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void drawBar(cairo_t* cr, const Window& w, int bar) {
    ScrollBarParts parts = barParts(w, bar);
    bool horizontal = bar == SB_HORZ;
    fill(cr, parts.bar, GetSysColor(COLOR_SCROLLBAR));
    COLORREF arrows = parts.hasThumb ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT);
    drawArrow(cr, parts.up, horizontal, true, arrows);
    drawArrow(cr, parts.down, horizontal, false, arrows);
    if (!parts.hasThumb) return;
    RECT t = parts.thumb;
    RECT inner = horizontal ? RECT{t.left, t.top + 1, t.right, t.bottom - 1}
                            : RECT{t.left + 1, t.top, t.right - 1, t.bottom};
    fill(cr, inner, GetSysColor(COLOR_BTNSHADOW));
}

// Where both bars show, the square between their ends.
void drawCorner(cairo_t* cr, const Window& w) {
    RECT c = clientRectOf(w);
    int width = scrollBarWidth();
    fill(cr, RECT{c.right, c.bottom, c.right + width, c.bottom + width},
         GetSysColor(COLOR_SCROLLBAR));
}
// Outside a dialog, a window that Tab reaches shows by its border that it has the keys; a
// dialog's controls show it their own way (a caret, a button's frame).
bool showsKeysByBorder(const Window& w) {
    if (!(w.style & WS_TABSTOP) || GetFocus() != w.handle) return false;
    return !w.parent || GetWindowLongW(w.parent, DWL_DLGPROC) == 0;
}
}  // namespace

namespace platform {

void paintNonClient(HWND hwnd) {
    Window* w = windowOf(hwnd);
    if (!w || !w->surface) return;
    cairo_t* cr = cairo_create(w->surface);
    if (w->style & WS_BORDER) {
        setSourceColor(cr, showsKeysByBorder(*w) ? GetSysColor(COLOR_HIGHLIGHT) : 0);
        cairo_set_line_width(cr, 1);
        cairo_rectangle(cr, 0.5, 0.5, windowWidth(*w) - 1, windowHeight(*w) - 1);
        cairo_stroke(cr);
    }
    if (w->vscroll.visible) drawBar(cr, *w, SB_VERT);
    if (w->hscroll.visible) drawBar(cr, *w, SB_HORZ);
    if (w->vscroll.visible && w->hscroll.visible) drawCorner(cr, *w);
    cairo_destroy(cr);
}

}  // namespace platform
