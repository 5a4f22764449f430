/*
 * Hands out two fonts, each from a static cache that fontFor refills, deleting the old handle,
 * once the screen's dpi changes; callers must neither delete a handle nor hold on to it.
 */
#include "platform/shell/bar_style.h"

#include "platform/core/screen.h"

namespace platform {

namespace {
struct CachedFont {
    int height;  // in pixels at 96 dpi
    LONG weight;
    HFONT font = nullptr;
    int dpi = 0;
};

HFONT fontFor(CachedFont& c) {
    if (c.font && c.dpi == screen().dpi()) return c.font;
    if (c.font) DeleteObject(c.font);
    LOGFONTW lf{};
    // A negative height asks for character height, not cell height.
    lf.lfHeight = -screen().scaled(c.height);
    lf.lfWeight = c.weight;
    c.font = CreateFontIndirectW(&lf);
    c.dpi = screen().dpi();
    return c.font;
}
}  // namespace

HFONT barFont() {
    static CachedFont bar{13, FW_BOLD};
    return fontFor(bar);
}

HFONT menuFont() {
    static CachedFont menu{12, FW_NORMAL};
    return fontFor(menu);
}

}  // namespace platform
