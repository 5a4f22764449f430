// Fonts, measuring and drawing text, on real fonts and on the fixed-cell engine.
#include "platform/base/text.h"

#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <string>
#include <vector>

#include "platform/api/platform.h"
#include "platform/backend/session.h"
#include "platform/gdi/device_context.h"
#include "tests/support/platform_test.h"

namespace {

using testing_support::PlatformTest;

// Exercises the GDI text calls on a 200 by 60 bitmap: fonts are built from LOGFONTW, selected into
// a memory DC, then measured or drawn and read back pixel by pixel. Two engines serve the same
// calls. A cell width above zero passed to setFixedCellText gives exact numbers to assert, while
// zero goes back to real fonts, where tests mostly compare measures with each other or allow a few
// pixels. That setting outlives a single call, so the fixture resets it after each test. The last
// test restarts the session to compare two dpis.
LOGFONTW logFont(int height, int weight, bool italic, std::u16string_view face) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    // The copy stops one short of LF_FACESIZE; the zeroed struct then supplies the terminator, and
    // a longer face name is cut.
    for (size_t i = 0; i < face.size() && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = face[i];
    return lf;
}

// Gives each test a white bitmap selected into a memory DC and keeps the fonts made through
// select() until that DC is gone.
class TextTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        hdc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(hdc, 200, 60);
        SelectObject(hdc, bitmap);
        RECT all{0, 0, 200, 60};
        FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    void TearDown() override {
        platform::setFixedCellText(0);
        // The DC goes first because GDI does not delete a bitmap or font that is still selected
        // into one.
        DeleteDC(hdc);
        DeleteObject(bitmap);
        for (HFONT f : fonts) DeleteObject(f);
        PlatformTest::TearDown();
    }
    // Records the font for TearDown, so a test may select several in turn without deleting them
    // itself.
    HFONT select(const LOGFONTW& lf) {
        HFONT f = CreateFontIndirectW(&lf);
        fonts.push_back(f);
        SelectObject(hdc, f);
        return f;
    }
    // Returns how many UTF-16 units of the text fit in maxExtent. The count starts at -1, so a
    // call that leaves it unset cannot pass for zero units. The extent handed back covers the
    // whole text, not just the part that fits.
    int fit(std::u16string_view text, int maxExtent, int* extent = nullptr) {
        int count = -1;
        SIZE size{};
        EXPECT_TRUE(GetTextExtentExPointW(hdc, text.data(), static_cast<int>(text.size()),
                                          maxExtent, &count, nullptr, &size));
        // Asked for the fit alone, measuring stops early and must come to the same count.
        int alone = -1;
        EXPECT_TRUE(GetTextExtentExPointW(hdc, text.data(), static_cast<int>(text.size()),
                                          maxExtent, &alone, nullptr, nullptr));
        EXPECT_EQ(alone, count) << platform::toUtf8(std::u16string(text)) << " in " << maxExtent;
        if (extent) *extent = size.cx;
        return count;
    }
    // Measures the text in one Pango layout with the description of the DC's current font, as a
    // reference that does not go through the GDI measuring calls.
    int layoutWidth(std::u16string_view text) {
        PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
        PangoLayout* layout = pango_layout_new(context);
        pango_layout_set_font_description(layout, platform::fontOf(hdc)->description);
        std::string utf8 = platform::toUtf8(text);
        pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
        int w, h;
        pango_layout_get_pixel_size(layout, &w, &h);
        g_object_unref(layout);
        g_object_unref(context);
        return w;
    }
    COLORREF pixel(int x, int y) { return GetPixel(hdc, x, y); }
    HDC hdc = nullptr;
    HBITMAP bitmap = nullptr;
    std::vector<HFONT> fonts;
};

TEST_F(TextTest, LogFontBecomesAPangoDescription) {
    HFONT f = select(logFont(-17, 900, true, u"Tahoma"));
    auto* font = platform::objectOf<platform::Font>(f, platform::GdiObject::Kind::Font);
    ASSERT_NE(font, nullptr);
    PangoFontDescription* d = font->description;
    // A negative height is the character height in pixels, hence an absolute Pango size: -17
    // becomes 17 * PANGO_SCALE.
    EXPECT_EQ(pango_font_description_get_size(d), 17 * PANGO_SCALE);
    EXPECT_TRUE(pango_font_description_get_size_is_absolute(d));
    EXPECT_EQ(pango_font_description_get_weight(d), 900);
    EXPECT_EQ(pango_font_description_get_style(d), PANGO_STYLE_ITALIC);
    std::string family = pango_font_description_get_family(d);
    // The asked face must come first with fallbacks after it, so the comma is part of what is
    // looked for.
    EXPECT_EQ(family.rfind("Tahoma,", 0), 0u) << family;
    EXPECT_NE(family.find("NanumGothic"), std::string::npos) << family;
}

// Zero is FW_DONTCARE in Win32 and must not reach Pango as a weight of its own.
TEST_F(TextTest, WeightZeroLetsTheMapperChooseNormal) {
    HFONT f = select(logFont(-12, 0, false, u""));
    auto* font = platform::objectOf<platform::Font>(f, platform::GdiObject::Kind::Font);
    EXPECT_EQ(pango_font_description_get_weight(font->description), PANGO_WEIGHT_NORMAL);
    EXPECT_EQ(pango_font_description_get_style(font->description), PANGO_STYLE_NORMAL);
}

TEST_F(TextTest, MetricsFollowTheCharacterHeight) {
    select(logFont(-12, 400, false, u"Tahoma"));
    TEXTMETRICW small{};
    ASSERT_TRUE(GetTextMetricsW(hdc, &small));
    select(logFont(-24, 400, false, u"Tahoma"));
    TEXTMETRICW large{};
    ASSERT_TRUE(GetTextMetricsW(hdc, &large));
    EXPECT_GE(small.tmHeight, 12);
    EXPECT_LT(small.tmHeight, 20);
    EXPECT_GE(large.tmHeight, 2 * small.tmHeight - 2);
    EXPECT_EQ(large.tmHeight, large.tmAscent + large.tmDescent);
    EXPECT_EQ(large.tmExternalLeading, 0);
}

TEST_F(TextTest, CachedAdvancesMatchALayoutOfTheWholeString) {
    select(logFont(-16, 400, false, u"Tahoma"));
    for (std::u16string text : {std::u16string(u"Hello, world"), std::u16string(u"한국어 텍스트"),
                                std::u16string(u"Mixed 한글 and Latin 123")}) {
        SCOPED_TRACE(platform::toUtf8(text));
        int extent = 0;
        fit(text, 10000, &extent);
        EXPECT_NEAR(extent, layoutWidth(text), 2);
    }
}

TEST_F(TextTest, FitCountIsTheLastCharacterThatFits) {
    select(logFont(-16, 400, false, u"Tahoma"));
    std::u16string text = u"abcdefghij";
    int five = 0;
    // The width of abcde becomes the limit: exactly that width admits five characters, one pixel
    // less only four, so the boundary itself counts as fitting.
    fit(text.substr(0, 5), 10000, &five);
    EXPECT_EQ(fit(text, five), 5);
    EXPECT_EQ(fit(text, five - 1), 4);
    EXPECT_EQ(fit(text, 0), 0);
    int all = 0;
    EXPECT_EQ(fit(text, 10000, &all), 10);
    EXPECT_GT(all, five);
}

TEST_F(TextTest, FitNeverSplitsASurrogatePairOrACluster) {
    platform::setFixedCellText(10);
    std::u16string pair = u"a\U0001F600b";
    // With cells of 10 the pair is two cells wide and spans 10 to 30. A limit of 20 has room for
    // half of it, so the count stays at 1, and at 30 it jumps to 3.
    EXPECT_EQ(fit(pair, 10), 1);
    EXPECT_EQ(fit(pair, 20), 1);
    EXPECT_EQ(fit(pair, 30), 3);
    platform::setFixedCellText(0);
    select(logFont(-16, 400, false, u"Tahoma"));
    // Each case: a cluster after "x", and the inner offsets a fit must never end at.
    struct Cluster {
        std::u16string text;
        std::vector<int> inside;
    };
    const Cluster clusters[] = {
        {u"xe\u0301y", {2}},
        {u"x\U0001F1F0\U0001F1F7y", {2, 3, 4}},           // a flag
        {u"x\U0001F469\u200D\U0001F4BBy", {2, 3, 4, 5}},  // a ZWJ sequence
        {u"x\u1112\u1161\u11ABy", {2, 3}},                // conjoining Hangul
    };
    for (int max = 0; max < 80; ++max) {
        EXPECT_NE(fit(pair, max), 2) << max;
        for (const Cluster& c : clusters) {
            int n = fit(c.text, max);
            for (int inner : c.inside) EXPECT_NE(n, inner) << platform::toUtf8(c.text) << max;
        }
    }
}

TEST_F(TextTest, PerCharacterExtentsAreCumulative) {
    platform::setFixedCellText(7);
    int dx[4] = {};
    int count = 0;
    SIZE size{};
    // Both halves of the pair carry the total after the whole character: 7, 14, then 14 + 14 = 28
    // twice.
    ASSERT_TRUE(GetTextExtentExPointW(hdc, u"ab\U0001F600", 4, 100, &count, dx, &size));
    EXPECT_EQ(count, 4);
    EXPECT_EQ(dx[0], 7);
    EXPECT_EQ(dx[1], 14);
    EXPECT_EQ(dx[2], 28);
    EXPECT_EQ(dx[3], 28);
    EXPECT_EQ(size.cx, 28);
}

TEST_F(TextTest, FixedCellMetricsAreTheCharacterHeight) {
    platform::setFixedCellText(6);
    select(logFont(-12, 400, false, u"Tahoma"));
    TEXTMETRICW tm{};
    GetTextMetricsW(hdc, &tm);
    EXPECT_EQ(tm.tmHeight, 12);
    EXPECT_EQ(tm.tmAveCharWidth, 6);
    SIZE size{};
    GetTextExtentPoint32W(hdc, u"abc", 3, &size);
    EXPECT_EQ(size.cx, 18);
    EXPECT_EQ(size.cy, 12);
}

TEST_F(TextTest, DrawTextSingleLineIsClippedAndOpaque) {
    platform::setFixedCellText(10);
    select(logFont(-10, 400, false, u""));
    SetBkColor(hdc, RGB(0, 0, 255));
    SetTextColor(hdc, RGB(255, 0, 0));
    // Cells of 10 put a at 10 to 20, the space at 20 to 30 and b from 30, which the right edge at
    // 35 cuts in half. With DT_SINGLELINE the line break starts no second row, so y 25 stays
    // white.
    RECT r{10, 10, 35, 30};
    DrawTextW(hdc, u"a b\r\nc", 6, &r, DT_SINGLELINE);
    EXPECT_EQ(pixel(15, 15), RGB(255, 0, 0));      // the box of 'a'
    EXPECT_EQ(pixel(10, 10), RGB(0, 0, 255));      // the cell's edge is background
    EXPECT_EQ(pixel(25, 15), RGB(0, 0, 255));      // the space
    EXPECT_EQ(pixel(34, 15), RGB(255, 0, 0));      // 'b' up to the clip
    EXPECT_EQ(pixel(36, 15), RGB(255, 255, 255));  // clipped
    EXPECT_EQ(pixel(15, 25), RGB(255, 255, 255));  // below the line: nothing
}

// Whether any pixel of the column from x to x + width, in the top 30 rows, is not white.
bool inkIn(HDC hdc, int x, int width) {
    for (int i = x; i < x + width; ++i) {
        for (int y = 0; y < 30; ++y) {
            if (GetPixel(hdc, i, y) != RGB(255, 255, 255)) return true;
        }
    }
    return false;
}

// Each code unit starts where the advances given put it, whatever its font would give it; a
// tab takes its room and shows nothing.
TEST_F(TextTest, ExtTextOutPlacesEachUnitAtItsAdvances) {
    SetBkMode(hdc, TRANSPARENT);
    // Start positions add up from x 10: 13 for the space, 73 for the second i, 76 for the tab, 116
    // for the last i. Drawing by natural widths would pull the later letters left, into ranges
    // that must stay white.
    const int dx[] = {3, 60, 3, 40, 3};
    for (int cell : {0, 8}) {
        SCOPED_TRACE(testing::Message() << "cell " << cell);
        platform::setFixedCellText(cell);
        select(logFont(-20, 400, false, u"Tahoma"));
        RECT all{0, 0, 200, 60};
        FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ASSERT_TRUE(ExtTextOutW(hdc, 10, 0, 0, nullptr, u"i i\ti", 5, dx));
        EXPECT_TRUE(inkIn(hdc, 10, 4));     // the first i
        EXPECT_FALSE(inkIn(hdc, 16, 55));   // the space's room
        EXPECT_TRUE(inkIn(hdc, 73, 4));     // the second i at 10 + 3 + 60
        EXPECT_FALSE(inkIn(hdc, 79, 36));   // the tab's room
        EXPECT_TRUE(inkIn(hdc, 116, 4));    // the last i at 76 + 40
        EXPECT_FALSE(inkIn(hdc, 122, 70));  // nothing after
    }
}

TEST_F(TextTest, DrawTextWithoutSingleLineBreaksLines) {
    platform::setFixedCellText(10);
    select(logFont(-10, 400, false, u""));
    SetBkMode(hdc, TRANSPARENT);
    RECT r{0, 0, 100, 60};
    int height = DrawTextW(hdc, u"a\r\nb", 4, &r, 0);
    EXPECT_EQ(height, 20);
    EXPECT_EQ(pixel(5, 5), RGB(0, 0, 0));
    EXPECT_EQ(pixel(5, 15), RGB(0, 0, 0));
    EXPECT_EQ(pixel(15, 5), RGB(255, 255, 255));
}

TEST_F(TextTest, DrawTextWithPangoMarksOnlyInsideTheRectangle) {
    select(logFont(-20, 400, false, u"Tahoma"));
    RECT r{0, 0, 30, 30};
    SetBkMode(hdc, TRANSPARENT);
    // Eight W's at this size run far past 30 pixels, so a count of zero outside proves the
    // clipping, and the count inside proves that something was drawn at all.
    DrawTextW(hdc, u"WWWWWWWW", -1, &r, DT_SINGLELINE);
    int inside = 0, outside = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (pixel(x, y) == RGB(255, 255, 255)) continue;
            (x < 30 && y < 30 ? inside : outside)++;
        }
    }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

TEST_F(TextTest, UnderlineAndStrikeOutDrawLines) {
    platform::setFixedCellText(10);
    LOGFONTW lf = logFont(-10, 400, false, u"");
    lf.lfUnderline = 1;
    lf.lfStrikeOut = 1;
    select(lf);
    SetBkMode(hdc, TRANSPARENT);
    RECT r{0, 0, 100, 10};
    // Spaces leave no ink of their own, so dark pixels can come only from the lines: strike-out in
    // mid-cell at y 5, underline in the last row at y 9.
    DrawTextW(hdc, u"  ", 2, &r, DT_SINGLELINE);
    EXPECT_EQ(pixel(15, 9), RGB(0, 0, 0));
    EXPECT_EQ(pixel(15, 5), RGB(0, 0, 0));
    EXPECT_EQ(pixel(15, 2), RGB(255, 255, 255));
}

TEST_F(TextTest, BitBltCopiesAndWhitens) {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT r{0, 0, 10, 10};
    FillRect(hdc, &r, red);
    DeleteObject(red);
    HDC other = CreateCompatibleDC(hdc);
    HBITMAP b = CreateCompatibleBitmap(hdc, 20, 20);
    SelectObject(other, b);
    ASSERT_TRUE(BitBlt(other, 0, 0, 20, 20, nullptr, 0, 0, WHITENESS));
    EXPECT_EQ(GetPixel(other, 5, 5), RGB(255, 255, 255));
    ASSERT_TRUE(BitBlt(other, 5, 5, 10, 10, hdc, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(other, 4, 4), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(other, 5, 5), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(other, 14, 14), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(other, 15, 15), RGB(255, 255, 255));
    DeleteDC(other);
    DeleteObject(b);
}

}  // namespace

namespace {

class DecorationTest : public TextTest {
  protected:
    // Rows of the bitmap that hold any ink after drawing "mmmm" in the font.
    std::vector<int> inkedRows(LOGFONTW lf) {
        RECT all{0, 0, 200, 60};
        FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        select(lf);
        SetBkMode(hdc, TRANSPARENT);
        TEXTMETRICW tm{};
        GetTextMetricsW(hdc, &tm);
        RECT r{0, 0, 200, tm.tmHeight};  // one cell high, as the layout draws a run
        DrawTextW(hdc, u"mmmm", 4, &r, DT_SINGLELINE);
        std::vector<int> rows;
        for (int y = 0; y < 60; ++y) {
            int dark = 0;
            for (int x = 0; x < 200; ++x) dark += GetRValue(pixel(x, y)) < 128;
            // A row counts only with more than 20 dark pixels out of 200, which leaves out faint
            // or stray marks such as antialiased edges.
            if (dark > 20) rows.push_back(y);
        }
        return rows;
    }
};

TEST_F(DecorationTest, UnderlineAndStrikeOutDrawOnRealGlyphs) {
    LOGFONTW plain = logFont(-20, 400, false, u"Tahoma");
    std::vector<int> base = inkedRows(plain);
    ASSERT_FALSE(base.empty());
    LOGFONTW under = plain;
    under.lfUnderline = 1;
    std::vector<int> underlined = inkedRows(under);
    ASSERT_FALSE(underlined.empty());
    EXPECT_GT(underlined.back(), base.back());  // a line below the letters, inside the cell
    LOGFONTW strike = plain;
    strike.lfStrikeOut = 1;
    // The strike line crosses the letters rather than extending below them, so only a difference
    // in the rows is asked for, not a later last row.
    EXPECT_NE(inkedRows(strike), base);
}

}  // namespace

namespace {

TEST_F(TextTest, DrawnTextIsAsWideAsItsMeasure) {
    select(logFont(-18, 400, false, u"Tahoma"));
    // AVAVAV, To and Wa invite kerning, and fi and ffl ligatures, either of which could make the
    // drawn line narrower than a sum of single advances.
    for (std::u16string text :
         {std::u16string(u"AVAVAV To Wa fi ffl"), std::u16string(u"한글과 Latin이 섞인 줄")}) {
        SCOPED_TRACE(platform::toUtf8(text));
        int extent = 0;
        fit(text, 10000, &extent);
        RECT r{0, 0, 1000, 40};
        // DT_CALCRECT draws nothing and writes the needed width into r.right; as r.left is 0, that
        // is the width itself. The check against 100 keeps two zero widths from agreeing.
        DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &r,
                  DT_SINGLELINE | DT_CALCRECT);
        EXPECT_NEAR(r.right, extent, 1);
        EXPECT_GT(extent, 100);
    }
}

}  // namespace

namespace {

TEST_F(TextTest, EveryKindOfLineBreakEndsOneLine) {
    select(logFont(-16, 400, false, u"Tahoma"));
    TEXTMETRICW tm{};
    GetTextMetricsW(hdc, &tm);
    // In the first text CR LF, LF, CR and LF CR each count as one break, giving a to e on five
    // lines. In the second, CR ends a line and CR LF ends an empty one, so there are three.
    struct Case {
        std::u16string text;
        int lines;
    } cases[] = {{u"a\r\nb\nc\rd\n\re", 5}, {u"a\r\r\nb", 3}, {u"one line", 1}};
    for (const Case& c : cases) {
        RECT r{0, 0, 200, 200};
        int height =
            DrawTextW(hdc, c.text.c_str(), static_cast<int>(c.text.size()), &r, DT_CALCRECT);
        EXPECT_NEAR(height, c.lines * tm.tmHeight, c.lines) << platform::toUtf8(c.text);
    }
}

// Message boxes and unstyled controls draw with the stock font: a session at 192 dpi after one
// at 96 dpi must not keep the small one.
TEST_F(TextTest, TheStockFontFollowsTheDpiOfEachSession) {
    auto heightNow = [] {
        HDC measuring = CreateCompatibleDC(nullptr);
        SelectObject(measuring, GetStockObject(DEFAULT_GUI_FONT));
        TEXTMETRICW tm{};
        GetTextMetricsW(measuring, &tm);
        SIZE extent{};
        GetTextExtentPoint32W(measuring, u"Configuration", 13, &extent);
        DeleteDC(measuring);
        return std::pair<LONG, LONG>(tm.tmHeight, extent.cx);
    };
    // The fixture's DC is let go before its session ends, and a new one is made at the end so
    // TearDown has a live one to delete.
    DeleteDC(hdc);
    hdc = nullptr;
    auto small = heightNow();
    HGDIOBJ handle = GetStockObject(DEFAULT_GUI_FONT);
    platform::endSession();
    platform::SessionOptions larger = sessionOptions();
    larger.dpi = 192;
    platform::startSession(larger);
    auto large = heightNow();
    // The stock handle stays the same across sessions; only the font behind it changes size.
    EXPECT_EQ(GetStockObject(DEFAULT_GUI_FONT), handle);
    EXPECT_GE(large.first, 2 * small.first - 2);
    EXPECT_GE(large.second, 2 * small.second - 4);
    platform::endSession();
    platform::startSession(sessionOptions());
    // Going back to the first dpi must give the first sizes exactly, which a font kept from the
    // 192 dpi session would fail.
    EXPECT_EQ(heightNow(), small);
    hdc = CreateCompatibleDC(nullptr);
}

}  // namespace
