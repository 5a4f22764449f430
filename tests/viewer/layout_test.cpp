// Layout and painting on the fixed-cell engine: every code unit 6 pixels wide, every line as
// high as its font's character height (12 for body text at 96 dpi, 17 for heading 1).
#include "wiki/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/base/text.h"
#include "platform/core/message_queue.h"
#include "platform/gdi/device_context.h"
#include "tests/support/platform_test.h"
#include "tests/support/viewer_harness.h"
#include "wiki/text_style.h"

namespace {

using testing_support::clientPixels;
using testing_support::layoutDump;
using testing_support::PlatformTest;
using testing_support::ViewerHarness;

class LayoutTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        platform::setFixedCellText(6);
        harness = std::make_unique<ViewerHarness>();
    }
    void TearDown() override {
        harness.reset();
        platform::setFixedCellText(0);
        PlatformTest::TearDown();
    }
    // A viewer whose client area is clientWidth wide (border and scroll bar around it).
    void makeViewer(int clientWidth, int height = 100) {
        harness->create(RECT{0, 0, clientWidth + 2 + GetSystemMetrics(SM_CXVSCROLL), height});
    }
    std::string layoutOf(std::u16string_view text) {
        harness->load(text);
        return layoutDump(harness->document);
    }
    SCROLLINFO scroll() {
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(harness->viewer.window(), SB_VERT, &si);
        return si;
    }
    std::unique_ptr<ViewerHarness> harness;
};

TEST_F(LayoutTest, LinesBreakAfterTheLastCharacterThatFits) {
    makeViewer(60);
    struct Case {
        std::u16string text;
        std::string layout;
    } cases[] = {
        {u"aaaa bbbbbbb", "0,0,60,12|aaaa bbbbb\n0,13,12,25|bb\n"},
        {u"aaaaaaaaaa   bb", "0,0,60,12|aaaaaaaaaa   \n0,13,12,25|bb\n"},
        {u"가나다라마바사아자차카타", "0,0,60,12|가나다라마바사아자차\n0,13,12,25|카타\n"},
        {u"aaaaaaaaaa", "0,0,60,12|aaaaaaaaaa\n"},
        {std::u16string(25, u'x'),
         "0,0,60,12|xxxxxxxxxx\n0,13,60,25|xxxxxxxxxx\n0,26,30,38|xxxxx\n"},
        {u"a\r\n\r\nb", "0,0,6,12|a\n0,13,0,25|\n0,26,6,38|b\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(layoutOf(c.text), c.layout) << platform::toUtf8(c.text);
}

// A document that fits the pane is laid out at every paint; the lines must stay as they are.
TEST_F(LayoutTest, SpacesThatDoNotFitHangAtTheLineEnd) {
    makeViewer(60, 200);
    struct Case {
        std::u16string text;
        std::string layout;
    } cases[] = {
        {u"aaaaaaaaaa   bb", "0,0,60,12|aaaaaaaaaa   \n0,13,12,25|bb\n"},
        {u"aaaa bbbbb **x**", "0,0,60,12|aaaa bbbbb \n0,13,6,25|x\n7,13,7,25|\n"},
        {u"aaaaaaaaaa  ", "0,0,60,12|aaaaaaaaaa  \n"},
        {u"aaaaaaaaaa  \r\nb", "0,0,60,12|aaaaaaaaaa  \n0,13,6,25|b\n"},
        {u"x **bbbbbbb   **\r\nnext",
         "0,0,12,12|x \n13,0,60,12|bbbbbbb   \n61,0,61,12|\n0,13,24,25|next\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.text));
        EXPECT_EQ(layoutOf(c.text), c.layout);
        for (int i = 0; i < 3; ++i) {
            InvalidateRect(harness->viewer.window(), nullptr, TRUE);
            platform::runUntilIdle();
        }
        EXPECT_EQ(layoutDump(harness->document), c.layout);
    }
}

// A tab takes the room of four spaces, as in the edit control, and what follows it is drawn
// after that room.
TEST_F(LayoutTest, ATabTakesTheRoomOfFourSpaces) {
    makeViewer(60);
    struct Case {
        std::u16string text;
        std::string layout;
        int inkAt, blankAt;  // x of a cell drawn and of one left blank, on the first line
    } cases[] = {
        {u"a\tb", "0,0,36,12|a\tb\n", 33, 15},
        {u"\t\tx", "0,0,54,12|\t\tx\n", 51, 27},
        {u"aaaa\tbbbbb", "0,0,60,12|aaaa\tbb\n0,13,18,25|bbb\n", 57, 33},
        {u"a **b\tc**", "0,0,12,12|a \n13,0,49,12|b\tc\n50,0,50,12|\n", 46, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.text));
        EXPECT_EQ(layoutOf(c.text), c.layout);
        HDC hdc = GetDC(harness->viewer.window());
        EXPECT_EQ(GetPixel(hdc, c.inkAt, 6), RGB(0, 0, 0));
        EXPECT_EQ(GetPixel(hdc, c.blankAt, 6), RGB(255, 255, 255));
        ReleaseDC(harness->viewer.window(), hdc);
    }
}

TEST_F(LayoutTest, ListItemsAreIndentedByDepthOnEveryLine) {
    makeViewer(60);
    EXPECT_EQ(layoutOf(u"* a\r\n** b\r\n# c\r\n## d"),
              "24,0,30,12|a\n40,13,46,25|b\n24,26,30,38|c\n40,39,46,51|d\n");
    EXPECT_EQ(layoutOf(u"* aaaaaaaaaa"), "24,0,60,12|aaaaaa\n24,13,48,25|aaaa\n");
}

TEST_F(LayoutTest, StyledRunsOnALineAreOnePixelApart) {
    makeViewer(60);
    EXPECT_EQ(layoutOf(u"a **b** c"), "0,0,12,12|a \n13,0,19,12|b\n20,0,32,12| c\n");
    // A run with no room left on the line starts the next one.
    EXPECT_EQ(layoutOf(u"aaaaaaaaa **bb** c"),
              "0,0,60,12|aaaaaaaaa \n0,13,12,25|bb\n13,13,25,25| c\n");
}

// The run after a closing marker at a line's end shows only the line's terminator; it stays
// on a line that its neighbour filled to the edge.
TEST_F(LayoutTest, ATerminatorAfterAFullLineTakesNoLine) {
    makeViewer(19);
    EXPECT_EQ(layoutOf(u"a **b**\r\nc"), "0,0,12,12|a \n13,0,19,12|b\n20,0,20,12|\n0,13,6,25|c\n");
    EXPECT_EQ(layoutOf(u"a **b**"), "0,0,12,12|a \n13,0,19,12|b\n20,0,20,12|\n");
}

TEST_F(LayoutTest, ALineStartsBelowTheLastRunOfTheLineBefore) {
    makeViewer(60);
    EXPECT_EQ(layoutOf(u"= h =\r\nx"), "0,0,6,17|h\n0,18,6,30|x\n");
}

TEST_F(LayoutTest, WhereNothingFitsOneCodePointIsPlacedClipped) {
    makeViewer(3);
    EXPECT_EQ(layoutOf(u"abc"), "0,0,3,12|a\n0,13,3,25|b\n0,26,3,38|c\n");
    EXPECT_EQ(layoutOf(u"\U0001F600z"), "0,0,3,12|\U0001F600\n0,13,3,25|z\n");
    // A high unit without its low one is a code point of its own.
    EXPECT_EQ(layoutOf(u"\xD800z"), layoutOf(u"\xD800") + "0,13,3,25|z\n");
}

TEST_F(LayoutTest, AnItemIndentedBeyondTheRightEdgeStillEnds) {
    makeViewer(60);
    EXPECT_EQ(layoutOf(u"****** xy\r\nz"), "104,0,104,12|x\n104,13,104,25|y\n0,26,6,38|z\n");
}

TEST_F(LayoutTest, HeadingBandsSpanTheWidthEvenWhenEmpty) {
    makeViewer(60);
    harness->load(u"=\r\nx");
    EXPECT_EQ(layoutDump(harness->document), "0,0,0,17|\n0,18,6,30|x\n");
    HDC hdc = GetDC(harness->viewer.window());
    EXPECT_EQ(GetPixel(hdc, 0, 0), 0x770000u);
    EXPECT_EQ(GetPixel(hdc, 59, 16), 0x770000u);
    EXPECT_EQ(GetPixel(hdc, 59, 17), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(hdc, 3, 22), RGB(0, 0, 0));  // the box of 'x' in black
    ReleaseDC(harness->viewer.window(), hdc);
}

TEST_F(LayoutTest, HeadingTextUsesTheHeadingColours) {
    makeViewer(60);
    harness->load(u"== ab ==");
    HDC hdc = GetDC(harness->viewer.window());
    EXPECT_EQ(GetPixel(hdc, 3, 7), 0xFFFFFFu);   // white text in the box of 'a'
    EXPECT_EQ(GetPixel(hdc, 0, 7), 0x990000u);   // the cell's edge shows the band
    EXPECT_EQ(GetPixel(hdc, 40, 7), 0x990000u);  // the band beyond the text
    ReleaseDC(harness->viewer.window(), hdc);
}

TEST_F(LayoutTest, ScrollRangeCoversTheDocumentAndFiveMorePixels) {
    makeViewer(60, 100);
    std::u16string text;
    for (int i = 0; i < 20; ++i) text += u"x\r\n";
    harness->load(text);
    // Last bottom 259, plus 5, less the pane's height of 100.
    EXPECT_EQ(harness->viewer.contentHeight(), 164);
    EXPECT_EQ(scroll().nMax, 164);
    EXPECT_EQ(scroll().nMin, 0);
    EXPECT_EQ(scroll().nPage, 0u);
    harness->load(u"short");
    EXPECT_EQ(harness->viewer.contentHeight(), 0);
    EXPECT_EQ(scroll().nMax, 0);
    EXPECT_NE(runScript("dump\n").find("\"vscroll\":[0,0,0]"), std::string::npos);
}

TEST_F(LayoutTest, WideningTheViewerLaysTheSplitPiecesOutAgain) {
    makeViewer(60, 100);
    harness->load(u"aaaa bbbbbbb");
    harness->viewer.moveTo(0, 0, 120 + 2 + GetSystemMetrics(SM_CXVSCROLL), 100);
    platform::runUntilIdle();
    // The pieces of the earlier split stay, now one pixel apart on one line.
    EXPECT_EQ(layoutDump(harness->document), "0,0,60,12|aaaa bbbbb\n61,0,73,12|bb\n");
}

TEST_F(LayoutTest, BufferingGivesTheSamePicture) {
    platform::setFixedCellText(0);  // real glyphs, so that any difference shows
    makeViewer(200, 240);
    std::u16string memo =
        u"= Heading one =\r\n== Two ==\r\nplain **bold //both// bold** __under__ --struck--\r\n"
        u"* item\r\n** deeper 한국어 텍스트가 줄을 바꿉니다\r\n# one\r\n## two\r\n# "
        u"three\r\n=====\r\n"
        u"last line";
    harness->settings.scrollBuffering = 0;
    harness->load(memo);
    std::vector<COLORREF> direct = clientPixels(harness->viewer.window());
    harness->settings.scrollBuffering = 1;
    harness->viewer.invalidateContent();
    platform::runUntilIdle();
    std::vector<COLORREF> buffered = clientPixels(harness->viewer.window());
    ASSERT_EQ(direct.size(), buffered.size());
    EXPECT_TRUE(direct == buffered);
    EXPECT_NE(std::count(direct.begin(), direct.end(), 0x770000u), 0);
}

TEST_F(LayoutTest, AViewerWithoutTextPaintsOnlyWhite) {
    makeViewer(60);
    harness->document.setText(u"= x =");
    harness->document.parse();
    InvalidateRect(harness->viewer.window(), nullptr, TRUE);
    platform::runUntilIdle();
    std::vector<COLORREF> pixels = clientPixels(harness->viewer.window());
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), RGB(255, 255, 255)),
              static_cast<long>(pixels.size()));
}

// List markers with real glyphs: drawn exactly as DrawTextW draws the expected label.
class MarkerTest : public PlatformTest {
  protected:
    std::vector<COLORREF> picture(const std::function<void(HDC)>& draw) {
        HDC hdc = CreateCompatibleDC(nullptr);
        HBITMAP b = CreateCompatibleBitmap(hdc, 80, 20);
        SelectObject(hdc, b);
        BitBlt(hdc, 0, 0, 80, 20, nullptr, 0, 0, WHITENESS);
        draw(hdc);
        std::vector<COLORREF> out;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 80; ++x) out.push_back(GetPixel(hdc, x, y));
        }
        DeleteDC(hdc);
        DeleteObject(b);
        return out;
    }
    std::vector<COLORREF> label(const char16_t* text, int left) {
        return picture([&](HDC hdc) {
            RECT r{left, 0, 70, 16};
            DrawTextW(hdc, text, -1, &r, 0);
        });
    }
};

TEST_F(MarkerTest, NumbersFollowTheDepth) {
    struct Case {
        std::uint8_t depth, number;
        const char16_t* label;
    } cases[] = {{1, 1, u"1."},   {2, 1, u"A."}, {3, 1, u"1)"}, {4, 1, u"a)"},  {5, 1, u"1."},
                 {1, 12, u"12."}, {2, 3, u"C."}, {4, 2, u"b)"}, {2, 27, u"[."}, {1, 255, u"255."}};
    for (const Case& c : cases) {
        TextRun head{};
        head.kind = NumberedItem;
        head.level = c.depth;
        head.number = c.number;
        RECT draw{40, 0, 70, 16};
        auto drawn = picture([&](HDC hdc) { drawListNumber(hdc, &head, draw, 8); });
        EXPECT_TRUE(drawn == label(c.label, 8 * (c.depth - 1))) << platform::toUtf8(c.label);
        EXPECT_FALSE(drawn == label(u"7.", 8 * (c.depth - 1)));
    }
}

TEST_F(MarkerTest, BulletsAlternateBlackAndWhite) {
    for (std::uint8_t depth : {1, 2, 3}) {
        TextRun head{};
        head.kind = BulletItem;
        head.level = depth;
        RECT draw{40, 0, 70, 16};
        auto drawn = picture([&](HDC hdc) { drawBullet(hdc, &head, draw, 8); });
        const char16_t* expected = depth % 2 ? u"\u25CF" : u"\u25CB";
        const char16_t* other = depth % 2 ? u"\u25CB" : u"\u25CF";
        EXPECT_TRUE(drawn == label(expected, 8 * (depth - 1))) << int(depth);
        EXPECT_FALSE(drawn == label(other, 8 * (depth - 1))) << int(depth);
    }
}

// The first paint lays out what it shows and a screen more (a 98 pixel client: runs up to the
// first below 196); the rest comes after the frame, or at once when a scroll needs it.
TEST_F(LayoutTest, TheFirstPaintLaysOutAScreenMoreAndTheRestComesAfterTheFrame) {
    makeViewer(60, 100);
    std::u16string text;
    for (int i = 0; i < 60; ++i) text += u"x\r\n";
    for (bool scrollFirst : {false, true}) {
        SCOPED_TRACE(scrollFirst);
        harness->document.setText(text.c_str());
        harness->document.parse();
        harness->viewer.invalidateContent();
        UpdateWindow(harness->viewer.window());
        std::string shown = layoutDump(harness->document);
        EXPECT_NE(shown.find("0,208,6,220|x"), std::string::npos) << shown;
        EXPECT_EQ(shown.find("0,221,6,233|x"), std::string::npos) << shown;
        EXPECT_EQ(harness->viewer.contentHeight(), 0);
        if (scrollFirst) SendMessageW(harness->viewer.window(), WM_VSCROLL, SB_BOTTOM, 0);
        platform::runUntilIdle();
        // Last bottom 779, plus 5, less the pane's height of 100.
        EXPECT_EQ(harness->viewer.contentHeight(), 684);
        EXPECT_EQ(scroll().nMax, 684);
        EXPECT_EQ(scroll().nPos, scrollFirst ? 684 : 0);
        EXPECT_NE(layoutDump(harness->document).find("0,767,6,779|x"), std::string::npos);
    }
}

}  // namespace
