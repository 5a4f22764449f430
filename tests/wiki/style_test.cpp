// The text styles: the transition table, the LOGFONTW of each slot and the fonts made from it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "config/settings.h"
#include "platform/api/platform.h"
#include "platform/base/text.h"
#include "platform/gdi/device_context.h"
#include "platform/system/device_root.h"
#include "tests/support/platform_test.h"
#include "wiki/memo_document.h"
#include "wiki/text_style.h"

namespace {

using testing_support::PlatformTest;

// Bits of this test, one for each attribute, so that adding one to a slot's set is an OR.
constexpr unsigned kB = 1, kI = 2, kU = 4, kS = 8;
// The attributes of slots 5 to 20 as the table names them.
constexpr unsigned kAttributes[21] = {0,
                                      0,
                                      0,
                                      0,
                                      0,
                                      0,
                                      kI,
                                      kU,
                                      kS,
                                      kB,
                                      kB | kI,
                                      kB | kU,
                                      kB | kI | kU,
                                      kI | kU,
                                      kB | kS,
                                      kI | kS,
                                      kU | kS,
                                      kB | kI | kS,
                                      kB | kU | kS,
                                      kB | kI | kU | kS,
                                      kI | kU | kS};

// A fixture with a screen context and a style table, which a test fills with create or leaves
// empty.
class StyleTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        hdc = GetDC(nullptr);
    }
    void TearDown() override {
        // Runs for every test, also where the table was never created or was destroyed in the
        // test. The fonts go before the base class does its own tear-down.
        styles.destroy();
        ReleaseDC(nullptr, hdc);
        if (!root.empty()) {
            // The device root is moved off the directory before the directory is deleted.
            platform::setDeviceRoot(".");
            std::filesystem::remove_all(root);
        }
        PlatformTest::TearDown();
    }
    // Loads settings from INI text in a device root of the test's own.
    bool loadIni(Settings& s, const std::string& text) {
        if (!root.empty()) std::filesystem::remove_all(root);
        root = testing_support::makeTempDir();
        platform::setDeviceRoot(root);
        // The temporary stream closes at the end of the statement, so the file is whole before
        // load reads it.
        std::ofstream(root + "/t.ini") << text;
        return s.load(u"\\t.ini");
    }
    int slotReached(const StyleTable& t, int from, int attribute) {
        return t.slotOf(t.slot(from)->transition(attribute));
    }
    HDC hdc = nullptr;
    std::string root;
    StyleTable styles;
};

TEST_F(StyleTest, TransitionsFollowTheTable) {
    Settings s;
    s.loadDefaults(u"\\Brenquil.ini");
    StyleTable& t = styles;
    ASSERT_TRUE(t.create(s, hdc));
    // One row for each slot from 5, one column for each entry of codes. Bold and then Italic from
    // slot 5: row 0 gives 9, and row 4, column 1 gives 10. A marker whose attribute the slot
    // already has leads back to the slot itself.
    const int expected[16][4] = {
        {9, 6, 7, 8},     {10, 6, 13, 15},  {11, 13, 7, 16},  {14, 15, 16, 8},
        {9, 10, 11, 14},  {10, 10, 12, 17}, {11, 12, 11, 18}, {12, 12, 12, 19},
        {12, 13, 13, 20}, {14, 17, 18, 14}, {17, 15, 20, 15}, {18, 20, 16, 16},
        {17, 17, 19, 17}, {18, 19, 18, 18}, {19, 19, 19, 19}, {19, 20, 20, 20},
    };
    const int codes[4] = {Bold, Italic, Underline, StrikeOut};
    // In the order of codes, as one index m reads both and the table's columns.
    const unsigned bits[4] = {kB, kI, kU, kS};
    for (int slot = 5; slot <= 20; ++slot) {
        for (int m = 0; m < 4; ++m) {
            SCOPED_TRACE("slot " + std::to_string(slot) + " marker " + std::to_string(m));
            int reached = slotReached(t, slot, codes[m]);
            EXPECT_EQ(reached, expected[slot - 5][m]);
            // Every transition adds its attribute to the slot's set.
            EXPECT_EQ(kAttributes[reached], kAttributes[slot] | bits[m]);
        }
    }
    // Headings have no transitions, which fits the parser's leaving markers in a heading as text.
    for (int slot = 0; slot < 5; ++slot) {
        for (int code : codes) EXPECT_EQ(t.slot(slot)->transition(code), nullptr);
    }
    EXPECT_EQ(t.headingStyle(1), t.slot(0));
    EXPECT_EQ(t.headingStyle(4), t.slot(3));
    // 0 and 9 are no heading levels; both fall to the last heading slot.
    EXPECT_EQ(t.headingStyle(0), t.slot(4));
    EXPECT_EQ(t.headingStyle(9), t.slot(4));
    EXPECT_EQ(t.normalStyle(), t.slot(5));
}

// A run's flags name its own marker alone, while its style adds up the markers around it, so the
// order of nesting does not matter: c is in slot 10 in both of the first two cases. Empty runs
// between adjacent markers take styles too, hence nine slots for the third text.
TEST_F(StyleTest, ParsedRunsTakeTheStylesOfTheirMarkers) {
    Settings s;
    s.loadDefaults(u"\\Brenquil.ini");
    StyleTable& t = styles;
    ASSERT_TRUE(t.create(s, hdc));
    struct Case {
        const char16_t* text;
        std::vector<int> slots;
    } cases[] = {
        {u"a **b //c// d** e", {5, 9, 10, 9, 5}},
        {u"a //b **c** d// e", {5, 6, 10, 6, 5}},
        {u"x __--**//y//**--__", {5, 7, 16, 18, 19, 18, 16, 7, 5}},
        {u"== t ==", {1}},
        {u"# **n**", {5, 9, 5}},
    };
    for (const Case& c : cases) {
        MemoDocument doc;
        doc.setStyles(&t);
        doc.setText(c.text);
        doc.parse();
        std::vector<int> slots;
        for (const TextRun* r = doc.firstRun.get(); r; r = r->next.get())
            slots.push_back(t.slotOf(r->style));
        EXPECT_EQ(slots, c.slots) << platform::toUtf8(c.text);
    }
}

TEST_F(StyleTest, LogFontsAtNinetySixDpi) {
    Settings s;
    s.loadDefaults(u"\\Brenquil.ini");
    LOGFONTW normal = logFontOfSlot(5, s, hdc);
    // A negative lfHeight is the character height in pixels; at 96 dpi, 12 pixels are 9 points.
    EXPECT_EQ(normal.lfHeight, -12);
    EXPECT_EQ(normal.lfWeight, 400);
    EXPECT_EQ(normal.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(normal.lfPitchAndFamily, FF_SWISS);
    EXPECT_EQ(normal.lfQuality, CLEARTYPE_QUALITY);
    EXPECT_EQ(std::u16string(normal.lfFaceName), u"Tahoma");
    LOGFONTW h1 = logFontOfSlot(0, s, hdc);
    EXPECT_EQ(h1.lfHeight, -17);
    EXPECT_EQ(h1.lfWeight, 900);
    LOGFONTW all = logFontOfSlot(19, s, hdc);
    EXPECT_EQ(all.lfHeight, -12);
    EXPECT_EQ(all.lfWeight, 900);
    EXPECT_EQ(all.lfItalic, 1);
    EXPECT_EQ(all.lfUnderline, 1);
    EXPECT_EQ(all.lfStrikeOut, 1);
    LOGFONTW us = logFontOfSlot(16, s, hdc);
    EXPECT_EQ(us.lfWeight, 400);
    EXPECT_EQ(us.lfItalic, 0);
    EXPECT_EQ(us.lfUnderline, 1);
    EXPECT_EQ(us.lfStrikeOut, 1);
}

TEST_F(StyleTest, HeadingWeightComesFromTheKeyItself) {
    Settings s;
    ASSERT_TRUE(loadIni(s, "[Font]\nh1.size = 13\nh2.weight = 700\n"));
    EXPECT_EQ(s.fontWeight[0], 900);  // the record shows the default
    // Without h1.weight in the file the font gets 0, which leaves the weight to the font mapper,
    // although the record says 900. The bold of slot 9 stays at 900 with the same file.
    EXPECT_EQ(logFontOfSlot(0, s, hdc).lfWeight, 0);
    EXPECT_EQ(logFontOfSlot(1, s, hdc).lfWeight, 700);
    EXPECT_EQ(logFontOfSlot(9, s, hdc).lfWeight, 900);
}

TEST_F(StyleTest, ClearTypeFollowsEachKey) {
    Settings s;
    ASSERT_TRUE(loadIni(s, "[Font]\nnormal.cleartype = false\nh3.cleartype = false\n"));
    // normal.cleartype covers the sixteen slots of running text; a heading's key covers its own
    // slot, and a missing key means ClearType.
    for (int slot = 5; slot <= 20; ++slot)
        EXPECT_EQ(logFontOfSlot(slot, s, hdc).lfQuality, DEFAULT_QUALITY) << slot;
    EXPECT_EQ(logFontOfSlot(0, s, hdc).lfQuality, CLEARTYPE_QUALITY);
    EXPECT_EQ(logFontOfSlot(2, s, hdc).lfQuality, DEFAULT_QUALITY);
    EXPECT_EQ(logFontOfSlot(4, s, hdc).lfQuality, CLEARTYPE_QUALITY);
}

TEST_F(StyleTest, FaceNameIsCutToTheField) {
    Settings s;
    ASSERT_TRUE(loadIni(s, "[Font]\nfacename = " + std::string(40, 'F') + "\nh1.italic = true\n"));
    LOGFONTW lf = logFontOfSlot(7, s, hdc);
    // lfFaceName holds 32 units, so 31 letters and the terminator are left of the 40.
    EXPECT_EQ(std::u16string(lf.lfFaceName), std::u16string(31, u'F'));
    EXPECT_EQ(logFontOfSlot(0, s, hdc).lfItalic, 1);
    EXPECT_EQ(logFontOfSlot(1, s, hdc).lfItalic, 0);
}

TEST_F(StyleTest, EachStyleOwnsAFontMadeFromItsLogFont) {
    Settings s;
    s.loadDefaults(u"\\Brenquil.ini");
    StyleTable& t = styles;
    ASSERT_TRUE(t.create(s, hdc));
    for (int slot = 0; slot < StyleTable::kSlotCount; ++slot) {
        auto* font =
            platform::objectOf<platform::Font>(t.slot(slot)->font, platform::GdiObject::Kind::Font);
        ASSERT_NE(font, nullptr) << slot;
        LOGFONTW expected = logFontOfSlot(slot, s, hdc);
        // Compares every byte, so the units after the end of the face name must match as well.
        EXPECT_EQ(std::memcmp(&font->logFont, &expected, sizeof expected), 0) << slot;
    }
    // Copied before the destruction, after which the slot cannot be asked for it.
    HFONT first = t.slot(0)->font;
    t.destroy();
    EXPECT_EQ(platform::gdiObjectOf(first), nullptr);  // the style deleted its font
}

}  // namespace
