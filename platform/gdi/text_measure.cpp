// Measuring text: metrics and extents from cached advances, so a whole memo is measured
// without laying it out with Pango.
#include <hb.h>
#include <pango/pangocairo.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/base/text.h"
#include "platform/gdi/text_engine.h"

using namespace platform;

namespace platform {
// The fonts a description stands for, loaded once, with what was measured in them.
struct Face {
    struct Glyph {
        int advance = 0;
        PangoFont* font = nullptr;  // the one Pango draws the character in; the fontset owns it
        int script = 0;             // its own, or USCRIPT_COMMON
    };
    PangoFontset* fontset = nullptr;
    std::unordered_map<char32_t, Glyph> glyphs;
    std::unordered_map<std::u16string, int> clusterAdvances;  // clusters that need shaping
    std::map<std::pair<PangoFont*, char32_t>, int> spaces;    // a space in its neighbour's font
    std::unordered_map<PangoFont*, int> positions;            // in the fontset, first is 0
    std::optional<TEXTMETRICW> metrics;
};

}  // namespace platform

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

Face& faceOf(Font* font) {
    if (font->face) return *font->face;
    // Never destroyed: fonts of the same description, in any session, share the face.
    static auto* faces = new std::unordered_map<std::string, Face>;
    char* key = pango_font_description_to_string(font->description);
    Face& face = (*faces)[key];
    g_free(key);
    if (!face.fontset) {
        face.fontset = pango_context_load_fontset(measuringContext(), font->description,
                                                  pango_context_get_language(measuringContext()));
    }
    font->face = &face;
    return face;
}

std::u16string unitsOf(char32_t c) {
    if (c < 0x10000) return std::u16string(1, static_cast<char16_t>(c));
    return {static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)),
            static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF))};
}

// A layout of the cluster alone, for what takes more than one glyph's advance.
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

// Whether Pango may draw the code point in another font than the first of the fontset that
// has it, or as something else than its nominal glyph: emoji have fonts of their own, a mark
// alone goes on a dotted circle, controls and format characters are hidden or shown as codes,
// and Pango makes the widths of
// the typographic spaces and of some punctuation itself.
bool needsShaping(char32_t c) {
    auto u = static_cast<UChar32>(c);
    if (c < 0x80 || c == 0xA0) return false;
    return (U_GET_GC_MASK(u) & (U_GC_M_MASK | U_GC_ZS_MASK | U_GC_CF_MASK | U_GC_CC_MASK)) != 0 ||
           (c >= 0x2000 && c < 0x2070) || u_hasBinaryProperty(u, UCHAR_EMOJI) ||
           u_hasBinaryProperty(u, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

// A script of its own, not one that takes its neighbours' as spaces, digits and marks do.
// Pango gives emoji runs of their own, as if they were a script.
int ownScript(char32_t c) {
    if (u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_EMOJI_PRESENTATION))
        return USCRIPT_CODE_LIMIT;
    UErrorCode status = U_ZERO_ERROR;
    UScriptCode script = uscript_getScript(static_cast<UChar32>(c), &status);
    return script == USCRIPT_INHERITED ? USCRIPT_COMMON : script;
}

// The code point's glyph in the font Pango picks for it, its advance read from the font's
// metrics table without loading the outline, and rounded to whole pixels as the drawing
// rounds glyph positions.
Face::Glyph glyphOf(Font* font, char32_t c) {
    Face::Glyph g;
    g.script = ownScript(c);
    g.font = pango_fontset_get_font(faceOf(font).fontset, c);
    // The fontset keeps its fonts for the process.
    if (g.font) g_object_unref(g.font);
    if (needsShaping(c)) {
        g.advance = shapedAdvance(font, unitsOf(c));
        return g;
    }
    hb_font_t* hb = g.font ? pango_font_get_hb_font(g.font) : nullptr;
    hb_codepoint_t glyph = 0;
    if (!hb || !hb_font_get_nominal_glyph(hb, c, &glyph)) {
        g.advance = shapedAdvance(font, unitsOf(c));
        return g;
    }
    static_assert(kScale == PANGO_SCALE);
    g.advance = PANGO_UNITS_ROUND(hb_font_get_glyph_h_advance(hb, glyph));
    return g;
}

const Face::Glyph& cachedGlyph(Font* font, char32_t c) {
    Face& face = faceOf(font);
    auto found = face.glyphs.find(c);
    if (found == face.glyphs.end()) found = face.glyphs.emplace(c, glyphOf(font, c)).first;
    return found->second;
}

// Pango draws a space in the font of the character before it, or after it when it leads:
// spaces never choose a font of their own.
bool takesNeighboursFont(char32_t c) {
    return u_charType(static_cast<UChar32>(c)) == U_SPACE_SEPARATOR && c != 0x1680;
}

// The space shaped in the font, as Pango shapes it there.
int spaceAdvance(Font* font, PangoFont* in, char32_t c) {
    Face& face = faceOf(font);
    auto key = std::pair(in, c);
    auto found = face.spaces.find(key);
    if (found != face.spaces.end()) return found->second;
    std::string utf8 = toUtf8(unitsOf(c));
    PangoAnalysis analysis{};
    analysis.font = in;
    analysis.language = pango_context_get_language(measuringContext());
    analysis.script = PANGO_SCRIPT_COMMON;
    PangoGlyphString* glyphs = pango_glyph_string_new();
    int length = static_cast<int>(utf8.size());
    pango_shape_with_flags(utf8.data(), length, utf8.data(), length, &analysis, glyphs,
                           PANGO_SHAPE_ROUND_POSITIONS);
    int advance = pango_glyph_string_get_width(glyphs);
    pango_glyph_string_free(glyphs);
    face.spaces.emplace(key, advance);
    return advance;
}

// The first character from start on that chooses a font, and where it starts; none past the
// end.
size_t choosingFont(std::u16string_view text, size_t start, char32_t& c) {
    for (size_t i = start, units = 1; i < text.size(); i += units) {
        c = codePointAt(text, i, units);
        if (!isControl(static_cast<char16_t>(c)) && !takesNeighboursFont(c)) return i;
    }
    return text.size();
}

// The font of the first character from start on that chooses one.
PangoFont* fontAfter(Font* font, std::u16string_view text, size_t start) {
    char32_t c = 0;
    if (choosingFont(text, start, c) == text.size()) return nullptr;
    return cachedGlyph(font, c).font;
}

// Where Pango finds the font in the fontset: the lower, the less of a fallback.
int positionOf(Font* font, PangoFont* in) {
    Face& face = faceOf(font);
    auto found = face.positions.find(in);
    if (found != face.positions.end()) return found->second;
    struct Search {
        PangoFont* font;
        int position = 0;
    } search{in};
    pango_fontset_foreach(
        face.fontset,
        [](PangoFontset*, PangoFont* f, gpointer data) -> gboolean {
            auto* s = static_cast<Search*>(data);
            if (f == s->font) return TRUE;
            ++s->position;
            return FALSE;
        },
        &search);
    face.positions.emplace(in, search.position);
    return search.position;
}

// The font spaces after a character take: Pango moves them to the item after them when its
// font is less of a fallback, unless a change of script ends the run before it.
PangoFont* fontOfSpacesAt(Font* font, std::u16string_view text, size_t end,
                          NeighbourFont& neighbour) {
    auto before = static_cast<PangoFont*>(neighbour.font);
    // The spaces of one run share what was found after the first of them.
    if (end > neighbour.aheadEnd) {
        char32_t c = 0;
        neighbour.aheadEnd = choosingFont(text, end, c);
        neighbour.aheadFont = nullptr;
        if (neighbour.aheadEnd < text.size()) {
            const Face::Glyph& ahead = cachedGlyph(font, c);
            bool sameRun = ahead.script == USCRIPT_COMMON || neighbour.script == USCRIPT_COMMON ||
                           ahead.script == neighbour.script;
            if (sameRun) neighbour.aheadFont = ahead.font;
        }
    }
    auto after = static_cast<PangoFont*>(neighbour.aheadFont);
    if (!after || after == before || positionOf(font, after) >= positionOf(font, before))
        return before;
    return after;
}

void takeExtents(PangoFont* font, hb_position_t& ascent, hb_position_t& descent) {
    hb_font_extents_t extents{};
    hb_font_get_h_extents(pango_font_get_hb_font(font), &extents);
    ascent = std::max(ascent, extents.ascender);
    descent = std::max(descent, -extents.descender);
}

// The metrics Pango gives the description, read from the fonts' tables instead of from a
// layout of a sample text: the ascent and descent are the largest of the first font's and of
// the fonts the sample text takes, the average width is the sample text's.
TEXTMETRICW pangoMetrics(Font* font) {
    PangoFontset* fontset = faceOf(font).fontset;
    hb_position_t ascent = 0, descent = 0;
    struct Extents {
        hb_position_t& ascent;
        hb_position_t& descent;
    } first{ascent, descent};
    pango_fontset_foreach(
        fontset,
        [](PangoFontset*, PangoFont* f, gpointer data) -> gboolean {
            auto* e = static_cast<Extents*>(data);
            takeExtents(f, e->ascent, e->descent);
            return TRUE;  // the first font only
        },
        &first);
    std::u16string sample =
        fromUtf8(pango_language_get_sample_string(pango_context_get_language(measuringContext())));
    long long width = 0;
    int codePoints = 0;
    for (size_t i = 0, units = 1; i < sample.size(); i += units) {
        char32_t c = codePointAt(sample, i, units);
        if (PangoFont* f = pango_fontset_get_font(fontset, c)) {
            takeExtents(f, ascent, descent);
            g_object_unref(f);
        }
        width += advanceOf(font, sample.substr(i, units));
        ++codePoints;
    }
    TEXTMETRICW tm{};
    tm.tmAscent = PANGO_PIXELS_CEIL(ascent);
    tm.tmDescent = PANGO_PIXELS_CEIL(descent);
    tm.tmAveCharWidth = codePoints ? PANGO_PIXELS(width / codePoints) : 0;
    return tm;
}

const TEXTMETRICW& faceMetrics(Font* font) {
    Face& face = faceOf(font);
    if (!face.metrics) face.metrics = pangoMetrics(font);
    return *face.metrics;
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

void startFontSetUp() {
    measuringContext();
}

bool isControl(char16_t c) {
    return c < 0x20 || c == 0x7F;
}

int advanceOf(Font* font, std::u16string_view cluster) {
    size_t units;
    char32_t c = codePointAt(cluster, 0, units);
    // Controls have no glyph and take no room, in either engine.
    if (units == 1 && isControl(static_cast<char16_t>(c))) return 0;
    if (fixedCellWidth() > 0) return static_cast<int>(cluster.size()) * fixedCellWidth() * kScale;
    if (units == cluster.size()) return cachedGlyph(font, c).advance;
    Face& face = faceOf(font);
    std::u16string key(cluster);
    auto found = face.clusterAdvances.find(key);
    if (found != face.clusterAdvances.end()) return found->second;
    int advance = shapedAdvance(font, cluster);
    face.clusterAdvances.emplace(std::move(key), advance);
    return advance;
}

int advanceIn(Font* font, std::u16string_view text, size_t start, size_t end,
              NeighbourFont& neighbour) {
    std::u16string_view cluster = text.substr(start, end - start);
    size_t units;
    char32_t c = codePointAt(cluster, 0, units);
    if (fixedCellWidth() > 0 || (units == 1 && isControl(static_cast<char16_t>(c))))
        return advanceOf(font, cluster);
    if (!takesNeighboursFont(c) || units < cluster.size()) {
        const Face::Glyph& glyph = cachedGlyph(font, c);
        neighbour.font = glyph.font;
        if (glyph.script != USCRIPT_COMMON) neighbour.script = glyph.script;
        return units == cluster.size() ? glyph.advance : advanceOf(font, cluster);
    }
    if (!neighbour.font) neighbour.font = fontAfter(font, text, end);
    // A text of spaces alone is drawn in the font that has the plain space.
    if (!neighbour.font) return advanceOf(font, cluster);
    return spaceAdvance(font, fontOfSpacesAt(font, text, end, neighbour), c);
}

const TEXTMETRICW& metricsOf(Font* font) {
    // The engine can change between tests, so the cache remembers which one filled it.
    if (font->metricsCell == fixedCellWidth()) return font->metrics;
    font->metrics = fixedCellWidth() > 0 ? fixedCellMetrics(font) : faceMetrics(font);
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

namespace {
// The units that fit, measured up to the first cluster that does not, so that fitting a line
// costs that line and not the rest of the text.
int fitOf(Font* font, std::u16string_view text, int maxExtent) {
    NeighbourFont neighbour;
    long long sum = 0;
    size_t i = 0;
    while (i < text.size()) {
        size_t end = clusterEnd(text, i);
        sum += advanceIn(font, text, i, end, neighbour);
        if (toPixels(sum) > maxExtent) break;
        i = end;
    }
    return static_cast<int>(i);
}
}  // namespace

BOOL GetTextExtentExPointW(HDC hdc, LPCWSTR text, int length, int maxExtent, LPINT fit, LPINT dx,
                           LPSIZE size) {
    if (length < 0 || (length > 0 && !text)) return FALSE;
    Font* font = fontOf(hdc);
    std::u16string_view t = textOf(text, length);
    if (!dx && !size) {
        if (fit) *fit = fitOf(font, t, maxExtent);
        return TRUE;
    }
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
