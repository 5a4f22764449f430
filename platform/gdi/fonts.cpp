// Fonts: LOGFONTW turned into a Pango font description.
#include <pango/pangocairo.h>

#include <algorithm>

#include "platform/core/screen.h"
#include "platform/core/text.h"
#include "platform/gdi/device_context.h"

using namespace platform;

namespace {
PangoFontDescription* describe(const LOGFONTW& lf, int pixelHeight) {
    PangoFontDescription* d = pango_font_description_new();
    std::u16string face(lf.lfFaceName,
                        std::find(lf.lfFaceName, lf.lfFaceName + LF_FACESIZE, u'\0'));
    // fontconfig picks the nearest installed face and falls back for Hangul.
    std::string family = face.empty() ? "Sans" : toUtf8(face) + ",Sans,NanumGothic";
    pango_font_description_set_family(d, family.c_str());
    pango_font_description_set_absolute_size(d, pixelHeight * PANGO_SCALE);
    int weight = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : static_cast<int>(lf.lfWeight);
    pango_font_description_set_weight(d, static_cast<PangoWeight>(std::clamp(weight, 100, 1000)));
    pango_font_description_set_style(d, lf.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return d;
}
}  // namespace

platform::Font::~Font() {
    if (description) pango_font_description_free(description);
}

namespace platform {

Font* defaultFont() {
    static Font* font = [] {
        auto* f = new Font;
        f->stock = true;
        f->logFont.lfHeight = -screen().scaled(12);
        f->logFont.lfWeight = FW_NORMAL;
        f->pixelHeight = screen().scaled(12);
        f->description = describe(f->logFont, f->pixelHeight);
        addGdiObject(f);
        return f;
    }();
    return font;
}

Font* fontOf(HDC hdc) {
    DeviceContext* dc = dcOf(hdc);
    Font* f = dc ? objectOf<Font>(dc->font, GdiObject::Kind::Font) : nullptr;
    return f ? f : defaultFont();
}

}  // namespace platform

HFONT CreateFontIndirectW(const LOGFONTW* lf) {
    if (!lf) return nullptr;
    auto* f = new Font;
    f->logFont = *lf;
    // A negative height is the character height; a positive one the cell height.
    int h = lf->lfHeight < 0 ? -lf->lfHeight : lf->lfHeight;
    if (h == 0) h = screen().scaled(12);
    if (lf->lfHeight > 0) h = std::max(1, h * 4 / 5);
    f->pixelHeight = h;
    f->description = describe(*lf, h);
    return addGdiObject(f);
}
