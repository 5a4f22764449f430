// Drawing text: Pango for real fonts, boxes for the fixed-cell engine of tests.
#include "platform/base/text.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gdi/text_engine.h"

using namespace platform;

namespace {
// Draws UTF-16 text in the font, colours and background mode of a device context. DrawTextW
// aligns, wraps or measures text in a rectangle; ExtTextOutW puts one line at a point, with code
// unit origins taken from the caller's advances or measured by originsOf. Both choose the engine
// by fixedCellWidth: above zero, clusters become plain boxes, otherwise Pango shapes the text.
// Pango layouts pass through styleLayout before they are drawn, and backgrounds are filled before
// the text that lies on them.
std::u16string_view textOf(LPCWSTR text, int length) {
    if (!text) return {};
    return length < 0 ? viewOf(text) : std::u16string_view(text, static_cast<size_t>(length));
}

// A quality not listed here leaves the choice to cairo.
cairo_antialias_t antialiasOf(BYTE quality) {
    switch (quality) {
        case NONANTIALIASED_QUALITY:
            return CAIRO_ANTIALIAS_NONE;
        case CLEARTYPE_QUALITY:
        case CLEARTYPE_COMPAT_QUALITY:
            return CAIRO_ANTIALIAS_SUBPIXEL;
        case ANTIALIASED_QUALITY:
            return CAIRO_ANTIALIAS_GRAY;
    }
    return CAIRO_ANTIALIAS_DEFAULT;
}

// Lines of the text: broken at CR, LF, CR LF and LF CR unless it is one line.
std::vector<std::u16string_view> linesOf(std::u16string_view t, bool single) {
    // The views returned point into the caller's text, which must outlive them.
    if (single) return {t};
    std::vector<std::u16string_view> lines;
    size_t start = 0, i = 0;
    while (i < t.size()) {
        if (t[i] != u'\r' && t[i] != u'\n') {
            ++i;
            continue;
        }
        lines.push_back(t.substr(start, i - start));
        // Two different break characters count as one break, two equal ones as two: CR LF LF
        // between a and b gives the lines a, an empty one, and b.
        bool pair =
            i + 1 < t.size() && (t[i + 1] == u'\r' || t[i + 1] == u'\n') && t[i + 1] != t[i];
        i += pair ? 2 : 1;
        start = i;
    }
    // The rest is added even when empty, so empty text still has one line and a trailing break
    // opens another.
    lines.push_back(t.substr(start));
    return lines;
}

// Controls have no glyph and are left out; the line breaks of several lines become one LF
// each, as linesOf reads them.
std::u16string printable(std::u16string_view t, bool single) {
    std::u16string out;
    out.reserve(t.size());
    bool first = true;
    for (std::u16string_view line : linesOf(t, single)) {
        if (!first) out += u'\n';
        first = false;
        for (char16_t c : line) {
            // CR and LF are controls too, so in single-line text a CR LF b becomes ab. Tabs
            // survive only in multi-line text, where Pango expands them.
            if (!isControl(c) || (!single && c == u'\t')) out += c;
        }
    }
    return out;
}

// Changes the source colour of cr, so a caller that draws text afterwards has to set the text
// colour again.
void fillBox(cairo_t* cr, double x, double y, double w, double h, COLORREF c) {
    setSourceColor(cr, c);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

// Rounds the sum once instead of each advance: three advances of 1434 make 4302, which is 4
// pixels, where rounding one by one would give 3.
int lineWidth(Font* font, std::u16string_view line) {
    long long sum = 0;
    forEachCluster(font, line, [&](size_t, size_t, int advance) { sum += advance; });
    return static_cast<int>((sum + 512) / 1024);
}

// DT_CENTER wins over DT_RIGHT. Text wider than the rectangle starts to the left of it when
// centred or right-aligned.
double alignedX(const RECT& r, int width, UINT format) {
    if (format & DT_CENTER) return r.left + (r.right - r.left - width) / 2.0;
    if (format & DT_RIGHT) return r.right - width;
    return r.left;
}

// Vertical alignment applies to single-line text only; several lines start at the top.
double alignedY(const RECT& r, int height, UINT format) {
    if (!(format & DT_SINGLELINE)) return r.top;
    if (format & DT_VCENTER) return r.top + (r.bottom - r.top - height) / 2;
    if (format & DT_BOTTOM) return r.bottom - height;
    return r.top;
}

// Every code unit a cell; visible ones are boxes inset by one pixel.
void drawCellLine(cairo_t* cr, const DeviceContext& dc, Font* font, std::u16string_view line,
                  double x, double y, int height) {
    int cell = fixedCellWidth();
    int width = lineWidth(font, line);
    if (dc.bkMode == OPAQUE) fillBox(cr, x, y, width, height, dc.bkColor);
    double cx = x;
    forEachCluster(font, line, [&](size_t start, size_t end, int) {
        // The box is as wide as the cluster's code units: with 8-pixel cells a surrogate pair
        // takes 16 pixels and shows a box of 14. At 2 pixels or less the inset would leave
        // nothing.
        double w = static_cast<double>(end - start) * cell;
        char16_t c = line[start];
        if (!isControl(c) && c != u' ' && w > 2)
            fillBox(cr, cx + 1, y + 1, w - 2, height - 2, dc.textColor);
        cx += w;
    });
    if (font->logFont.lfUnderline) fillBox(cr, x, y + height - 1, width, 1, dc.textColor);
    if (font->logFont.lfStrikeOut) fillBox(cr, x, y + height / 2, width, 1, dc.textColor);
}

// Breaks lines at CR and LF only, without wrapping at the rectangle's width. Returns the height of
// the lines in pixels, whether it measures or draws.
int drawFixedCell(HDC hdc, std::u16string_view text, RECT* rect, UINT format) {
    DeviceContext* dc = dcOf(hdc);
    Font* font = fontOf(hdc);
    int height = metricsOf(font).tmHeight;
    std::vector<std::u16string_view> lines = linesOf(text, format & DT_SINGLELINE);
    int total = height * static_cast<int>(lines.size());
    // Measuring changes only the right and bottom edges and returns before a cairo context is
    // taken.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (auto line : lines) widest = std::max(widest, lineWidth(font, line));
        rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return total;
    }
    cairo_t* cr = cairoFor(hdc);
    if (!(format & DT_NOCLIP)) {
        cairo_rectangle(cr, rect->left, rect->top, rect->right - rect->left,
                        rect->bottom - rect->top);
        cairo_clip(cr);
    }
    double y = alignedY(*rect, total, format);
    for (auto line : lines) {
        drawCellLine(cr, *dc, font, line, alignedX(*rect, lineWidth(font, line), format), y,
                     height);
        y += height;
    }
    cairo_destroy(cr);
    return total;
}

// The caller owns the layout and must unref it. It depends on the rectangle's width, so it has to
// be built before DT_CALCRECT changes the rectangle.
PangoLayout* pangoLayoutFor(cairo_t* cr, Font* font, std::u16string_view text, const RECT& rect,
                            UINT format) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    bool single = format & DT_SINGLELINE;
    // Pango underlines multi-line text itself; for a single line drawPango calls drawUnderline
    // instead.
    styleLayout(layout, *font, !single);
    std::string utf8 = toUtf8(printable(text, single));
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    int width = rect.right - rect.left;
    if (!single && (format & DT_WORDBREAK)) {
        pango_layout_set_width(layout, width * PANGO_SCALE);
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    // Ellipsizing needs a width to work against. With Pango's default height it keeps each
    // paragraph to one line, even when word wrapping is also asked for.
    if (format & DT_END_ELLIPSIS) {
        pango_layout_set_width(layout, width * PANGO_SCALE);
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    }
    // Places lines within the layout's width or, when none is set, relative to the widest line;
    // drawPango then positions the block as a whole.
    pango_layout_set_alignment(layout, (format & DT_CENTER)  ? PANGO_ALIGN_CENTER
                                       : (format & DT_RIGHT) ? PANGO_ALIGN_RIGHT
                                                             : PANGO_ALIGN_LEFT);
    return layout;
}

// One line's underline, kept inside the character cell: some faces put theirs below the
// descent, where the cell's clip would hide it.
void drawUnderline(cairo_t* cr, PangoLayout* layout, Font* font, double x, double y, int width,
                   COLORREF color) {
    PangoFontMetrics* m =
        pango_context_get_metrics(pango_layout_get_context(layout), font->description, nullptr);
    double baseline = y + pango_layout_get_baseline(layout) / double(PANGO_SCALE);
    // Pango gives the position as a distance above the baseline, hence the change of sign.
    double below = -pango_font_metrics_get_underline_position(m) / double(PANGO_SCALE);
    int thickness = std::max(1, PANGO_PIXELS(pango_font_metrics_get_underline_thickness(m)));
    pango_font_metrics_unref(m);
    // Starts at least one pixel below the baseline. With y 0, height 16, baseline 13, distance 3.2
    // and thickness 1, top is 16 and lowest 15, so the line is drawn at 15.
    double top = std::floor(baseline + std::max(below, 1.0));
    double lowest = y + metricsOf(font).tmHeight - thickness;
    fillBox(cr, x, std::min(top, lowest), width, thickness, color);
}

int drawPango(HDC hdc, std::u16string_view text, RECT* rect, UINT format) {
    DeviceContext* dc = dcOf(hdc);
    Font* font = fontOf(hdc);
    cairo_t* cr = cairoFor(hdc);
    PangoLayout* layout = pangoLayoutFor(cr, font, text, *rect, format);
    int tw, th;
    pango_layout_get_pixel_size(layout, &tw, &th);
    // An empty or low text still takes the font's full line height, as the metrics report it.
    th = std::max(th, static_cast<int>(metricsOf(font).tmHeight));
    if (format & DT_CALCRECT) {
        int width = rect->right - rect->left;
        // Multi-line measuring may narrow the rectangle but not widen it: at width 100, a text of
        // 60 gives 60 and one of 140 stays at 100.
        rect->right = rect->left + ((format & DT_SINGLELINE) ? tw : std::min(tw, width));
        rect->bottom = rect->top + th;
    } else {
        // Pango reports -1 when no width was set. With a width it aligns the lines itself, so
        // adding alignedX would shift them twice.
        bool wrapped = pango_layout_get_width(layout) >= 0;
        double x = wrapped ? rect->left : alignedX(*rect, tw, format);
        double y = alignedY(*rect, th, format);
        if (!(format & DT_NOCLIP)) {
            cairo_rectangle(cr, rect->left, rect->top, rect->right - rect->left,
                            rect->bottom - rect->top);
            cairo_clip(cr);
        }
        // The background comes first, and the text colour is set after it because fillBox replaces
        // the source colour.
        if (dc->bkMode == OPAQUE)
            fillBox(cr, wrapped ? rect->left : x, y, wrapped ? rect->right - rect->left : tw, th,
                    dc->bkColor);
        setSourceColor(cr, dc->textColor);
        cairo_move_to(cr, x, y);
        pango_cairo_show_layout(cr, layout);
        if ((format & DT_SINGLELINE) && font->logFont.lfUnderline)
            drawUnderline(cr, layout, font, x, y, tw, dc->textColor);
    }
    g_object_unref(layout);
    cairo_destroy(cr);
    return th;
}

// ---- ExtTextOutW: one line, each code unit at the origin its advances give ----------------

// Where each code unit starts, from the advances given or, without them, as measured; the
// last entry is the whole width.
std::vector<int> originsOf(Font* font, std::u16string_view t, const int* dx) {
    // One entry more than there are code units, so that x[end] is valid for the last cluster and
    // empty text has width 0.
    std::vector<int> x(t.size() + 1, 0);
    if (dx) {
        // Advances of 7, 7 and 9 give the origins 0, 7, 14 and 23.
        for (size_t i = 0; i < t.size(); ++i) x[i + 1] = x[i] + dx[i];
        return x;
    }
    long long sum = 0;
    forEachCluster(font, t, [&](size_t start, size_t end, int advance) {
        // Units inside a cluster share its start, and x[end] is then overwritten with its end. A
        // two-unit cluster 12 pixels wide at 10 gives 10, 10 and 22.
        for (size_t i = start + 1; i <= end; ++i) x[i] = static_cast<int>((sum + 512) / 1024);
        sum += advance;
        x[end] = static_cast<int>((sum + 512) / 1024);
    });
    return x;
}

// The text as UTF-8 with each control as a space, whose room the origins give, and the byte
// offset of each code unit.
std::string utf8WithOffsets(std::u16string_view t, std::vector<int>& unitOfByte) {
    // Controls are replaced rather than dropped, which keeps the code unit indices in step with
    // the origins.
    std::u16string shown(t);
    for (char16_t& c : shown) {
        if (isControl(c)) c = u' ';
    }
    std::string utf8;
    unitOfByte.clear();
    for (size_t i = 0; i < shown.size();) {
        size_t units = 1;
        codePointAt(shown, i, units);
        std::string bytes = toUtf8(std::u16string_view(shown).substr(i, units));
        utf8 += bytes;
        // The table maps bytes to code units: one ASCII letter followed by a two-byte character
        // gives 0, 1, 1.
        unitOfByte.insert(unitOfByte.end(), bytes.size(), static_cast<int>(i));
        i += units;
    }
    // The extra entry lets placeGlyphs look up the end of the last run, which lies one past the
    // final byte.
    unitOfByte.push_back(static_cast<int>(shown.size()));
    return utf8;
}

// Moves each glyph of a left-to-right run to the origin of its cluster's first unit, keeping
// the glyphs of one cluster together as shaped.
void placeGlyphs(PangoGlyphItem* run, const std::vector<int>& unitOfByte,
                 const std::vector<int>& origin) {
    // An odd level marks a right-to-left run, which keeps the widths Pango gave it.
    if (run->item->analysis.level % 2) return;
    PangoGlyphString* g = run->glyphs;
    // Goes from a byte offset in the whole text to a code unit and then to its origin.
    // log_clusters count from the start of the run, so callers add the item's offset.
    auto originAt = [&](int byte) { return origin[unitOfByte[byte]] * PANGO_SCALE; };
    int runEnd = originAt(run->item->offset + run->item->length);
    int shaped = 0;  // from the current cluster's start
    for (int i = 0; i < g->num_glyphs; ++i) {
        int cluster = originAt(run->item->offset + g->log_clusters[i]);
        bool last = i + 1 == g->num_glyphs || g->log_clusters[i + 1] != g->log_clusters[i];
        if (!last) {
            shaped += g->glyphs[i].geometry.width;
            continue;
        }
        int next =
            i + 1 < g->num_glyphs ? originAt(run->item->offset + g->log_clusters[i + 1]) : runEnd;
        // The cluster's last glyph takes up the difference. With the cluster at 10, the next at 22
        // and an earlier glyph of 5, it becomes 7 wide, all in pixels here for short.
        g->glyphs[i].geometry.width = next - cluster - shaped;
        shaped = 0;
    }
}

void drawPlacedLine(cairo_t* cr, const DeviceContext& dc, Font* font, std::u16string_view t,
                    const std::vector<int>& origin, double x, double y) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    // Pango's underline is off because drawUnderline below spans the width given by the origins.
    styleLayout(layout, *font, false);
    std::vector<int> unitOfByte;
    std::string utf8 = utf8WithOffsets(t, unitOfByte);
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    setSourceColor(cr, dc.textColor);
    // The glyph widths are changed in place, so this must not be the read-only getter. The line
    // belongs to the layout and is not released here.
    PangoLayoutLine* line = pango_layout_get_line(layout, 0);
    for (GSList* run = line ? line->runs : nullptr; run; run = run->next)
        placeGlyphs(static_cast<PangoGlyphItem*>(run->data), unitOfByte, origin);
    if (line) {
        // A single layout line is drawn from its baseline, whereas y is the top of the cell.
        cairo_move_to(cr, x, y + pango_layout_get_baseline(layout) / double(PANGO_SCALE));
        pango_cairo_show_layout_line(cr, line);
    }
    if (font->logFont.lfUnderline)
        drawUnderline(cr, layout, font, x, y, origin.back(), dc.textColor);
    g_object_unref(layout);
}

// The fixed-cell engine's boxes, each cluster at its origin.
void drawPlacedCells(cairo_t* cr, const DeviceContext& dc, Font* font, std::u16string_view t,
                     const std::vector<int>& origin, double x, double y) {
    int height = metricsOf(font).tmHeight;
    forEachCluster(font, t, [&](size_t start, size_t end, int) {
        // The width comes from the origins, so the caller's advances decide it; an advance of 2
        // pixels or less leaves no box.
        double w = origin[end] - origin[start];
        char16_t c = t[start];
        if (!isControl(c) && c != u' ' && w > 2)
            fillBox(cr, x + origin[start] + 1, y + 1, w - 2, height - 2, dc.textColor);
    });
    int width = origin.back();
    if (font->logFont.lfUnderline) fillBox(cr, x, y + height - 1, width, 1, dc.textColor);
    if (font->logFont.lfStrikeOut) fillBox(cr, x, y + height / 2, width, 1, dc.textColor);
}

// A rectangle wholly outside the clip draws nothing; skipping it keeps a long paint cheap.
bool outsideClip(const DeviceContext& dc, const RECT& r, UINT format) {
    // Unclipped text may reach beyond its rectangle, and measuring has to produce a result
    // wherever the rectangle lies.
    if (format & (DT_NOCLIP | DT_CALCRECT)) return false;
    RECT inter;
    return !IntersectRect(&inter, &r, &dc.clip);
}
}  // namespace

namespace platform {

void styleLayout(PangoLayout* layout, const Font& font, bool pangoUnderline) {
    pango_layout_set_font_description(layout, font.description);
    PangoContext* context = pango_layout_get_context(layout);
    cairo_font_options_t* options = cairo_font_options_create();
    // The inherited options are merged first because a merge overwrites values already set, and
    // the two settings below must win.
    if (const cairo_font_options_t* inherited = pango_cairo_context_get_font_options(context))
        cairo_font_options_merge(options, inherited);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_antialias(options, antialiasOf(font.logFont.lfQuality));
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    // The layout has to be told that its context changed, or it may keep state computed with the
    // earlier options.
    pango_layout_context_changed(layout);
    PangoAttrList* attrs = pango_attr_list_new();
    // Without kerning and ligatures a drawn string is as wide as its measured advances.
    pango_attr_list_insert(attrs, pango_attr_font_features_new("kern 0, liga 0, clig 0"));
    if (font.logFont.lfUnderline && pangoUnderline)
        pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (font.logFont.lfStrikeOut) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(layout, attrs);
    // The layout holds its own reference to the list, and the list owns the attributes inserted
    // into it.
    pango_attr_list_unref(attrs);
}

}  // namespace platform

// A negative length means that the text runs to its terminator; null text counts as empty.
int DrawTextW(HDC hdc, LPCWSTR text, int length, LPRECT rect, UINT format) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || !rect) return 0;
    std::u16string_view t = textOf(text, length);
    // A skipped paint returns the height of one line, without breaking or measuring the text.
    if (outsideClip(*dc, *rect, format)) return metricsOf(fontOf(hdc)).tmHeight;
    if (fixedCellWidth() > 0) return drawFixedCell(hdc, t, rect, format);
    return drawPango(hdc, t, rect, format);
}

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT length,
                 const int* dx) {
    DeviceContext* dc = dcOf(hdc);
    // Null text is accepted with length 0, which can still fill the ETO_OPAQUE rectangle.
    if (!dc || (length > 0 && !text)) return FALSE;
    Font* font = fontOf(hdc);
    std::u16string_view t(text ? text : u"", length);
    std::vector<int> origin = originsOf(font, t, dx);
    int height = metricsOf(font).tmHeight;
    RECT box{x, y, x + origin.back(), y + height};
    RECT shown = rect && (options & ETO_CLIPPED) ? *rect : box;
    RECT visible;
    // Text outside the clip ends the call here unless an opaque rectangle was asked for, since
    // that may be visible where the text is not.
    if (!IntersectRect(&visible, &shown, &dc->clip) && !(rect && (options & ETO_OPAQUE)))
        return TRUE;
    cairo_t* cr = cairoFor(hdc);
    // Clipping comes before the fills, so with ETO_CLIPPED the background behind the text also
    // stays inside the rectangle.
    if (rect && (options & ETO_CLIPPED)) {
        cairo_rectangle(cr, rect->left, rect->top, rect->right - rect->left,
                        rect->bottom - rect->top);
        cairo_clip(cr);
    }
    if (rect && (options & ETO_OPAQUE))
        fillBox(cr, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
                dc->bkColor);
    // This fill follows bkMode and covers the text's own box, while the one above follows
    // ETO_OPAQUE whatever the mode.
    if (dc->bkMode == OPAQUE) fillBox(cr, x, y, origin.back(), height, dc->bkColor);
    if (fixedCellWidth() > 0)
        drawPlacedCells(cr, *dc, font, t, origin, x, y);
    else if (!t.empty())
        drawPlacedLine(cr, *dc, font, t, origin, x, y);
    cairo_destroy(cr);
    return TRUE;
}
