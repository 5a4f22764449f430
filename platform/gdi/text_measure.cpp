// Measuring text: metrics and extents from cached advances, so a whole memo is measured
// without laying it out with Pango.
#include <pango/pangocairo.h>

#include <algorithm>

#include "platform/base/text.h"
#include "platform/gdi/text_engine.h"

using namespace platform;

namespace {
constexpr int kScale = 1024;

PangoContext* measuringContext() {
    static PangoContext* context = [] {
        PangoFontMap* map = pango_cairo_font_map_get_default();
        PangoContext* c = pango_font_map_create_context(map);
        cairo_font_options_t* options = cairo_font_options_create();
        // Whole-pixel advances, so that a sum of advances is what a drawn string takes.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
        pango_cairo_context_set_font_options(c, options);
        cairo_font_options_destroy(options);
        return c;
    }();
    return context;
}

int shapedAdvance(Font* font, std::u16string_view cluster) {
    PangoLayout* layout = pango_layout_new(measuringContext());
    pango_layout_set_font_description(layout, font->description);
    std::string utf8 = toUtf8(cluster);
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    return static_cast<int>(static_cast<long long>(logical.width) * kScale / PANGO_SCALE);
}

TEXTMETRICW pangoMetrics(Font* font) {
    PangoFontMetrics* m = pango_context_get_metrics(measuringContext(), font->description, nullptr);
    TEXTMETRICW tm{};
    tm.tmAscent = PANGO_PIXELS_CEIL(pango_font_metrics_get_ascent(m));
    tm.tmDescent = PANGO_PIXELS_CEIL(pango_font_metrics_get_descent(m));
    tm.tmAveCharWidth = PANGO_PIXELS(pango_font_metrics_get_approximate_char_width(m));
    pango_font_metrics_unref(m);
    return tm;
}

TEXTMETRICW fixedCellMetrics(Font* font) {
    TEXTMETRICW tm{};
    tm.tmAscent = font->pixelHeight - font->pixelHeight / 5;
    tm.tmDescent = font->pixelHeight - tm.tmAscent;
    tm.tmAveCharWidth = fixedCellWidth();
    return tm;
}

void fillCommonMetrics(Font* font, TEXTMETRICW& tm) {
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = std::max(0, static_cast<int>(tm.tmHeight) - font->pixelHeight);
    tm.tmMaxCharWidth = tm.tmAveCharWidth * 2;
    tm.tmWeight = font->logFont.lfWeight ? font->logFont.lfWeight : FW_NORMAL;
    tm.tmItalic = font->logFont.lfItalic;
    tm.tmUnderlined = font->logFont.lfUnderline;
    tm.tmStruckOut = font->logFont.lfStrikeOut;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFFFC;
    tm.tmDefaultChar = u'?';
    tm.tmBreakChar = u' ';
    tm.tmCharSet = font->logFont.lfCharSet;
    tm.tmPitchAndFamily = font->logFont.lfPitchAndFamily;
}

int toPixels(long long scaled) {
    return static_cast<int>((scaled + kScale / 2) / kScale);
}

std::u16string_view textOf(LPCWSTR text, int length) {
    if (!text || length <= 0) return {};
    return std::u16string_view(text, static_cast<size_t>(length));
}
}  // namespace

namespace platform {

bool isControl(char16_t c) {
    return c < 0x20 || c == 0x7F;
}

int advanceOf(Font* font, std::u16string_view cluster) {
    size_t units;
    char32_t c = codePointAt(cluster, 0, units);
    // Controls have no glyph and take no room, in either engine.
    if (units == 1 && isControl(static_cast<char16_t>(c))) return 0;
    if (fixedCellWidth() > 0) return static_cast<int>(cluster.size()) * fixedCellWidth() * kScale;
    if (units == cluster.size()) {
        auto found = font->advances.find(c);
        if (found != font->advances.end()) return found->second;
        int advance = shapedAdvance(font, cluster);
        font->advances.emplace(c, advance);
        return advance;
    }
    std::u16string key(cluster);
    auto found = font->clusterAdvances.find(key);
    if (found != font->clusterAdvances.end()) return found->second;
    int advance = shapedAdvance(font, cluster);
    font->clusterAdvances.emplace(std::move(key), advance);
    return advance;
}

const TEXTMETRICW& metricsOf(Font* font) {
    // The engine can change between tests, so the cache remembers which one filled it.
    if (font->metricsCell == fixedCellWidth()) return font->metrics;
    font->metrics = fixedCellWidth() > 0 ? fixedCellMetrics(font) : pangoMetrics(font);
    fillCommonMetrics(font, font->metrics);
    font->metricsCell = fixedCellWidth();
    return font->metrics;
}

}  // namespace platform

BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* tm) {
    if (!tm) return FALSE;
    *tm = metricsOf(fontOf(hdc));
    return TRUE;
}

BOOL GetTextExtentExPointW(HDC hdc, LPCWSTR text, int length, int maxExtent, LPINT fit, LPINT dx,
                           LPSIZE size) {
    if (length < 0 || (length > 0 && !text)) return FALSE;
    Font* font = fontOf(hdc);
    std::u16string_view t = textOf(text, length);
    long long sum = 0;
    int fitted = 0;
    bool full = false;
    forEachCluster(font, t, [&](size_t start, size_t end, int advance) {
        sum += advance;
        int px = toPixels(sum);
        if (!full && px <= maxExtent)
            fitted = static_cast<int>(end);
        else
            full = true;
        if (dx) std::fill(dx + start, dx + end, px);
    });
    if (fit) *fit = fitted;
    if (size) *size = SIZE{toPixels(sum), metricsOf(font).tmHeight};
    return TRUE;
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int length, LPSIZE size) {
    if (!size) return FALSE;
    if (length < 0) length = static_cast<int>(lengthOf(text));
    return GetTextExtentExPointW(hdc, text, length, 0, nullptr, nullptr, size);
}
