// Measured widths against drawn ones on real fonts, at the handheld's two dpis: the advances
// come from the fonts' tables, the drawing from Pango's layouts.
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <string>
#include <vector>

#include "platform/api/platform.h"
#include "platform/base/text.h"
#include "platform/gdi/device_context.h"
#include "tests/support/platform_test.h"

namespace {

class TextWidthTest : public testing_support::PlatformTest,
                      public testing::WithParamInterface<int> {
  protected:
    platform::SessionOptions sessionOptions() const override {
        auto o = PlatformTest::sessionOptions();
        o.dpi = GetParam();
        return o;
    }
    void SetUp() override {
        PlatformTest::SetUp();
        hdc = CreateCompatibleDC(nullptr);
    }
    void TearDown() override {
        DeleteDC(hdc);
        for (HFONT f : fonts) DeleteObject(f);
        PlatformTest::TearDown();
    }
    // The body font of the memo viewer at the session's dpi, or a heading's.
    platform::Font* select(int points, int weight, bool italic) {
        LOGFONTW lf{};
        lf.lfHeight = -MulDiv(points, GetParam(), 72);
        lf.lfWeight = weight;
        lf.lfItalic = italic;
        std::u16string face = u"Tahoma";
        face.copy(lf.lfFaceName, face.size());
        HFONT f = CreateFontIndirectW(&lf);
        fonts.push_back(f);
        SelectObject(hdc, f);
        return platform::objectOf<platform::Font>(f, platform::GdiObject::Kind::Font);
    }
    int measured(std::u16string_view text) {
        SIZE size{};
        EXPECT_TRUE(GetTextExtentPoint32W(hdc, text.data(), static_cast<int>(text.size()), &size));
        return size.cx;
    }
    int drawn(std::u16string_view text) {
        RECT r{0, 0, 4000, 400};
        DrawTextW(hdc, text.data(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_CALCRECT);
        return r.right;
    }
    // What a Pango layout of the text alone takes, in pixels.
    int layoutAlone(platform::Font* font, std::u16string_view text) {
        PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        PangoLayout* layout = pango_layout_new(context);
        pango_layout_set_font_description(layout, font->description);
        std::string utf8 = platform::toUtf8(text);
        pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
        int w = 0, h = 0;
        pango_layout_get_pixel_size(layout, &w, &h);
        g_object_unref(layout);
        g_object_unref(context);
        return w;
    }
    HDC hdc = nullptr;
    std::vector<HFONT> fonts;
};

std::u16string unitsOf(char32_t c) {
    if (c < 0x10000) return std::u16string(1, static_cast<char16_t>(c));
    return {static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)),
            static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF))};
}

struct Style {
    int points;
    int weight;
    bool italic;
};
constexpr Style kStyles[] = {{9, 400, false}, {9, 700, true}, {16, 700, false}};

TEST_P(TextWidthTest, DrawnTextIsAsWideAsItsMeasure) {
    const std::u16string texts[] = {
        u"회의록 한국어 문장이 길게 이어집니다",  // Hangul syllables
        u"\u1112\u1161\u11AB\u1100\u1173\u11AF",  // the same as conjoining jamo
        u"smile \U0001F600 thumbs \U0001F44D\U0001F3FD family \U0001F468\u200D\U0001F469",
        u"cafe\u0301 nai\u0308ve a\u0323\u0302",  // combining marks
        u"a\u2007b\u202Fc\u3000d \u3000",         // spaces Pango sizes itself, and a trailing one
        u"\u3000\u3000\uD55C\uAE00 \u00A0x",      // leading spaces take the font after them
        u"Mixed 한글 and Latin 123, **bold** //italic//",
    };
    for (const Style& style : kStyles) {
        select(style.points, style.weight, style.italic);
        for (const std::u16string& text : texts) {
            SCOPED_TRACE(platform::toUtf8(text) + " at " + std::to_string(style.points) + "pt");
            int width = measured(text);
            EXPECT_EQ(width, drawn(text));
            EXPECT_GT(width, static_cast<int>(text.size()) * style.points / 4);
        }
    }
}

// Every character measures what Pango gives it alone, whether its advance is read from the
// font's tables or it has to be shaped.
TEST_P(TextWidthTest, EachCharacterMeasuresAsALayoutOfItAlone) {
    std::vector<char32_t> characters;
    const std::pair<char32_t, char32_t> ranges[] = {
        {0x20, 0x250},    {0x300, 0x370},   {0x370, 0x530},   {0x1100, 0x1200},
        {0x2000, 0x2070}, {0x2070, 0x2C00}, {0x3000, 0x3100}, {0x3130, 0x3190},
        {0x4E00, 0x4F00}, {0xAC00, 0xD7A4}, {0xFF00, 0xFFFE}, {0x1F300, 0x1F700}};
    for (auto [first, end] : ranges) {
        // Every seventh keeps the test quick and still meets every kind of character.
        for (char32_t c = first; c < end; c += 7) characters.push_back(c);
    }
    for (const Style& style : kStyles) {
        platform::Font* font = select(style.points, style.weight, style.italic);
        int differing = 0;
        for (char32_t c : characters) {
            std::u16string text = unitsOf(c);
            if (measured(text) == layoutAlone(font, text)) continue;
            ADD_FAILURE() << "U+" << std::hex << static_cast<int>(c) << std::dec << " at "
                          << style.points << "pt";
            if (++differing == 10) return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Dpis, TextWidthTest, testing::Values(96, 192),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "dpi";
                         });

}  // namespace
