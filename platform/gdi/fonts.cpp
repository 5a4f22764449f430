// Fonts: LOGFONTW turned into a Pango font description.
#include <pango/pangocairo.h>

#include <algorithm>

#include "platform/base/text.h"
#include "platform/core/screen.h"
#include "platform/gdi/device_context.h"

using namespace platform;

namespace {
std::string familyOf(const LOGFONTW& lf) {
    std::u16string face(lf.lfFaceName,
                        std::find(lf.lfFaceName, lf.lfFaceName + LF_FACESIZE, u'\0'));
    // fontconfig picks the nearest installed face; Hangul falls back to a Korean face. The
    // handheld's own faces are narrow, so a missing one falls back to a condensed face first:
    // dialogs laid out in its units then still fit the screen.
    std::string fallback = "Sans,NanumGothic";
    if (face.empty()) return fallback;
    return toUtf8(face) + ",DejaVu Sans Condensed," + fallback;
}

PangoFontDescription* describe(const LOGFONTW& lf, int pixelHeight) {
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, familyOf(lf).c_str());
    pango_font_description_set_absolute_size(d, pixelHeight * PANGO_SCALE);
    int weight = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : static_cast<int>(lf.lfWeight);
    pango_font_description_set_weight(d, static_cast<PangoWeight>(std::clamp(weight, 100, 1000)));
    pango_font_description_set_style(d, lf.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return d;
}

int pixelHeightOf(const LOGFONTW& lf) {
    // A negative height is the character height; a positive one the cell height, of which
    // the character takes about four fifths.
    if (lf.lfHeight == 0) return screen().scaled(12);
    if (lf.lfHeight < 0) return static_cast<int>(-lf.lfHeight);
    return std::max(1, static_cast<int>(lf.lfHeight) * 4 / 5);
}

int cellWidth = 0;
}  // namespace

platform::Font::~Font() {
    if (description) pango_font_description_free(description);
}

namespace platform {

// The stock font outlives a session, and the next session may have another dpi: the same
// handle then takes the new size, and what was measured at the old one is forgotten.
Font* defaultFont() {
    static Font* font = [] {
        auto* f = new Font;
        f->stock = true;
        f->logFont.lfWeight = FW_NORMAL;
        addGdiObject(f);
        return f;
    }();
    static int madeForDpi = 0;
    if (madeForDpi == screen().dpi()) return font;
    madeForDpi = screen().dpi();
    font->logFont.lfHeight = -screen().scaled(12);
    font->pixelHeight = screen().scaled(12);
    if (font->description) pango_font_description_free(font->description);
    font->description = describe(font->logFont, font->pixelHeight);
    font->face = nullptr;
    font->metricsCell = -1;
    return font;
}

Font* fontOf(HDC hdc) {
    DeviceContext* dc = dcOf(hdc);
    Font* f = dc ? objectOf<Font>(dc->font, GdiObject::Kind::Font) : nullptr;
    return f ? f : defaultFont();
}

void setFixedCellText(int width) {
    cellWidth = std::max(width, 0);
}

int fixedCellWidth() {
    return cellWidth;
}

}  // namespace platform

HFONT CreateFontIndirectW(const LOGFONTW* lf) {
    if (!lf) return nullptr;
    auto* f = new Font;
    f->logFont = *lf;
    f->pixelHeight = pixelHeightOf(*lf);
    f->description = describe(*lf, f->pixelHeight);
    return addGdiObject(f);
}
