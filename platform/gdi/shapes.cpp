// Filling, outlines, lines, pixels and copies between device contexts.
#include <cairo.h>

#include "platform/gdi/device_context.h"

using namespace platform;

namespace {
// Paints filled areas, outlined shapes, lines, pixels and surface copies on a device context
// through cairo. Solid areas go through fillRect, while Rectangle, Ellipse and Polygon build a
// path that strokeAndFill paints with the context's brush and pen. A cairo_t taken from cairoFor
// is destroyed in the function that took it. MoveToEx and LineTo share the context's current
// position, so the order of those calls decides where a line starts.
bool brushColor(HBRUSH brush, COLORREF& color) {
    auto* b = objectOf<Brush>(brush, GdiObject::Kind::Brush);
    if (!b || b->null) return false;
    color = b->color;
    return true;
}

// Expects a handle the caller has already checked with dcOf; the right and bottom edges are
// exclusive.
void fillRect(HDC hdc, const RECT& r, COLORREF color) {
    cairo_t* cr = cairoFor(hdc);
    setSourceColor(cr, color);
    cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_fill(cr);
    cairo_destroy(cr);
}

// On false, for no context, no pen or a PS_NULL pen, color and width stay unset and must not be
// read.
bool penOf(HDC hdc, COLORREF& color, int& width) {
    DeviceContext* dc = dcOf(hdc);
    auto* p = dc ? objectOf<Pen>(dc->pen, GdiObject::Kind::Pen) : nullptr;
    if (!p || p->style == PS_NULL) return false;
    color = p->color;
    width = p->width < 1 ? 1 : p->width;
    return true;
}

// Fills before stroking, because the stroke straddles the path and its inner half would otherwise
// be painted over. The preserved path is dropped at the end.
void strokeAndFill(HDC hdc, cairo_t* cr) {
    DeviceContext* dc = dcOf(hdc);
    COLORREF fill, line;
    int width;
    if (dc && brushColor(dc->brush, fill)) {
        setSourceColor(cr, fill);
        cairo_fill_preserve(cr);
    }
    if (penOf(hdc, line, width)) {
        setSourceColor(cr, line);
        cairo_set_line_width(cr, width);
        cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
}
}  // namespace

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    COLORREF color;
    if (!dcOf(hdc) || !rect || !brushColor(brush, color)) return 0;
    fillRect(hdc, *rect, color);
    return 1;
}

int FrameRect(HDC hdc, const RECT* r, HBRUSH brush) {
    COLORREF color;
    if (!dcOf(hdc) || !r || !brushColor(brush, color)) return 0;
    // The frame lies inside the rectangle: edges 0 and 10 give strips at 0 and 9.
    fillRect(hdc, RECT{r->left, r->top, r->right, r->top + 1}, color);
    fillRect(hdc, RECT{r->left, r->bottom - 1, r->right, r->bottom}, color);
    fillRect(hdc, RECT{r->left, r->top, r->left + 1, r->bottom}, color);
    fillRect(hdc, RECT{r->right - 1, r->top, r->right, r->bottom}, color);
    return 1;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    if (!dcOf(hdc)) return FALSE;
    cairo_t* cr = cairoFor(hdc);
    // Insetting by half a pixel puts a one-pixel outline on whole pixels: edges 0 and 10 give a
    // path from 0.5 to 9.5, which covers 0 to 10.
    cairo_rectangle(cr, left + 0.5, top + 0.5, right - left - 1, bottom - top - 1);
    strokeAndFill(hdc, cr);
    cairo_destroy(cr);
    return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    if (!dcOf(hdc) || right <= left || bottom <= top) return FALSE;
    cairo_t* cr = cairoFor(hdc);
    // The scale shapes the unit circle only; the path survives the restore, and the pen is then
    // not stretched with it.
    cairo_save(cr);
    cairo_translate(cr, (left + right) / 2.0, (top + bottom) / 2.0);
    cairo_scale(cr, (right - left - 1) / 2.0, (bottom - top - 1) / 2.0);
    cairo_arc(cr, 0, 0, 1, 0, 6.283185307179586);
    cairo_restore(cr);
    strokeAndFill(hdc, cr);
    cairo_destroy(cr);
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
    if (!dcOf(hdc) || !points || count < 2) return FALSE;
    cairo_t* cr = cairoFor(hdc);
    cairo_move_to(cr, points[0].x + 0.5, points[0].y + 0.5);
    for (int i = 1; i < count; ++i) cairo_line_to(cr, points[i].x + 0.5, points[i].y + 0.5);
    cairo_close_path(cr);
    strokeAndFill(hdc, cr);
    cairo_destroy(cr);
    return TRUE;
}

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return FALSE;
    if (previous) *previous = dc->position;
    dc->position = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
    DeviceContext* dc = dcOf(hdc);
    COLORREF color;
    int width;
    if (!dc) return FALSE;
    if (penOf(hdc, color, width)) {
        cairo_t* cr = cairoFor(hdc);
        setSourceColor(cr, color);
        cairo_set_line_width(cr, width);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_move_to(cr, dc->position.x + 0.5, dc->position.y + 0.5);
        cairo_line_to(cr, x + 0.5, y + 0.5);
        cairo_stroke(cr);
        cairo_destroy(cr);
    }
    // The position moves even when no pen draws, so the next LineTo starts from here.
    dc->position = POINT{x, y};
    return TRUE;
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return FALSE;
    COLORREF color = 0;
    // For PATCOPY the condition itself fetches the colour; a null brush ends in the same failure
    // as an unsupported code.
    if (rop == WHITENESS)
        color = RGB(255, 255, 255);
    else if (rop == BLACKNESS)
        color = 0;
    else if (rop == PATCOPY && brushColor(dc->brush, color)) {
    } else {
        return FALSE;
    }
    fillRect(hdc, RECT{x, y, x + width, y + height}, color);
    return TRUE;
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
    DeviceContext* d = dcOf(dst);
    if (!d) return FALSE;
    // These two need no source, so src may be null here.
    if (rop == WHITENESS || rop == BLACKNESS) return PatBlt(dst, x, y, width, height, rop);
    DeviceContext* s = dcOf(src);
    if (!s || !s->target || rop != SRCCOPY) return FALSE;
    cairo_surface_flush(s->target);
    cairo_t* cr = cairoFor(dst);
    // cairo_paint covers the whole clip, so the destination rectangle has to be clipped first.
    cairo_rectangle(cr, x, y, width, height);
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // Places the source's own origin: with x 10, srcX 3 and source origin 20 the offset is -13, so
    // source column 23 lands on 10.
    cairo_set_source_surface(cr, s->target, x - srcX - s->origin.x, y - srcY - s->origin.y);
    cairo_paint(cr);
    cairo_destroy(cr);
    return TRUE;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || !dc->target) return 0xFFFFFFFF;
    cairo_surface_t* s = dc->target;
    // Image data is in device pixels: at scale 2, x 5 with origin 10 reads column 30.
    double sx = 1, sy = 1;
    cairo_surface_get_device_scale(s, &sx, &sy);
    int px = static_cast<int>((x + dc->origin.x) * sx),
        py = static_cast<int>((y + dc->origin.y) * sy);
    cairo_surface_flush(s);
    if (px < 0 || py < 0 || px >= cairo_image_surface_get_width(s) ||
        py >= cairo_image_surface_get_height(s)) {
        return 0xFFFFFFFF;
    }
    auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                       py * cairo_image_surface_get_stride(s));
    std::uint32_t v = row[px];
    // Red sits in bits 16 to 23 of the pixel but lowest in a COLORREF: 0x112233 is returned as
    // 0x332211.
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    if (!dcOf(hdc)) return 0xFFFFFFFF;
    fillRect(hdc, RECT{x, y, x + 1, y + 1}, color);
    return color;
}
