// Measuring and drawing text with Pango.
#include "platform/core/text.h"

#include <pango/pangocairo.h>

#include <algorithm>

#include "platform/gdi/device_context.h"

using namespace platform;

namespace {
PangoContext* measuringContext() {
    static PangoContext* context = [] {
        PangoFontMap* map = pango_cairo_font_map_get_default();
        return pango_font_map_create_context(map);
    }();
    return context;
}

PangoLayout* layoutFor(Font* font, std::u16string_view text) {
    PangoLayout* layout = pango_layout_new(measuringContext());
    pango_layout_set_font_description(layout, font->description);
    std::string utf8 = toUtf8(text);
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    return layout;
}

std::u16string_view textOf(LPCWSTR text, int length) {
    if (!text) return {};
    return length < 0 ? viewOf(text) : std::u16string_view(text, static_cast<size_t>(length));
}
}  // namespace

BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* tm) {
    if (!tm) return FALSE;
    Font* font = fontOf(hdc);
    PangoFontMetrics* m = pango_context_get_metrics(measuringContext(), font->description, nullptr);
    *tm = TEXTMETRICW{};
    tm->tmAscent = PANGO_PIXELS_CEIL(pango_font_metrics_get_ascent(m));
    tm->tmDescent = PANGO_PIXELS_CEIL(pango_font_metrics_get_descent(m));
    tm->tmHeight = tm->tmAscent + tm->tmDescent;
    tm->tmInternalLeading = std::max(0, static_cast<int>(tm->tmHeight) - font->pixelHeight);
    tm->tmAveCharWidth = PANGO_PIXELS(pango_font_metrics_get_approximate_char_width(m));
    tm->tmMaxCharWidth = tm->tmAveCharWidth * 2;
    tm->tmWeight = font->logFont.lfWeight ? font->logFont.lfWeight : FW_NORMAL;
    tm->tmItalic = font->logFont.lfItalic;
    tm->tmUnderlined = font->logFont.lfUnderline;
    tm->tmStruckOut = font->logFont.lfStrikeOut;
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFFFC;
    tm->tmDefaultChar = u'?';
    tm->tmBreakChar = u' ';
    pango_font_metrics_unref(m);
    return TRUE;
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int length, LPSIZE size) {
    if (!size) return FALSE;
    PangoLayout* layout = layoutFor(fontOf(hdc), textOf(text, length));
    int w, h;
    pango_layout_get_pixel_size(layout, &w, &h);
    g_object_unref(layout);
    *size = SIZE{w, h};
    return TRUE;
}

int DrawTextW(HDC hdc, LPCWSTR text, int length, LPRECT rect, UINT format) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || !rect) return 0;
    Font* font = fontOf(hdc);
    cairo_t* cr = cairoFor(hdc);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    pango_layout_set_font_description(layout, font->description);
    std::string utf8 = toUtf8(textOf(text, length));
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    int width = rect->right - rect->left;
    if (!(format & DT_SINGLELINE)) {
        pango_layout_set_width(layout, width * PANGO_SCALE);
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    if (format & DT_END_ELLIPSIS) {
        pango_layout_set_width(layout, width * PANGO_SCALE);
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    }
    pango_layout_set_alignment(layout, (format & DT_CENTER)  ? PANGO_ALIGN_CENTER
                                       : (format & DT_RIGHT) ? PANGO_ALIGN_RIGHT
                                                             : PANGO_ALIGN_LEFT);
    int tw, th;
    pango_layout_get_pixel_size(layout, &tw, &th);
    if (format & DT_CALCRECT) {
        rect->right = rect->left + ((format & DT_SINGLELINE) ? tw : std::min(tw, width));
        rect->bottom = rect->top + th;
        g_object_unref(layout);
        cairo_destroy(cr);
        return th;
    }
    double x = rect->left, y = rect->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_CENTER)
            x = rect->left + (width - tw) / 2.0;
        else if (format & DT_RIGHT)
            x = rect->right - tw;
        if (format & DT_VCENTER)
            y = rect->top + (rect->bottom - rect->top - th) / 2;
        else if (format & DT_BOTTOM)
            y = rect->bottom - th;
    }
    if (!(format & DT_NOCLIP)) {
        cairo_rectangle(cr, rect->left, rect->top, width, rect->bottom - rect->top);
        cairo_clip(cr);
    }
    if (dc->bkMode == OPAQUE) {
        setSourceColor(cr, dc->bkColor);
        cairo_rectangle(cr, (format & DT_SINGLELINE) ? x : rect->left, y,
                        (format & DT_SINGLELINE) ? tw : width, th);
        cairo_fill(cr);
    }
    setSourceColor(cr, dc->textColor);
    cairo_move_to(cr, (format & DT_SINGLELINE) ? x : rect->left, y);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    cairo_destroy(cr);
    return th;
}
