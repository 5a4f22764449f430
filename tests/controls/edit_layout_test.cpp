// The edit control's line layout with a fixed-width measure: wrapping, positions, and the
// incremental update matching a full layout after every change.
#include "platform/controls/edit_layout.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/base/text.h"

namespace {

using platform::EditLayout;
using platform::TextChange;

// Every cluster is 10 pixels wide, a line break none.
class FixedMeasure : public platform::TextMeasure {
  public:
    int advance(std::u16string_view cluster) override {
        return cluster[0] == u'\r' || cluster[0] == u'\n' ? 0 : 10;
    }
};

// Hangul three times as wide as the rest, as a proportional font makes letters of unequal
// widths.
class WideHangulMeasure : public platform::TextMeasure {
  public:
    int advance(std::u16string_view cluster) override {
        if (cluster[0] == u'\r' || cluster[0] == u'\n') return 0;
        return cluster[0] >= 0xAC00 && cluster[0] <= 0xD7A3 ? 30 : 10;
    }
};

// The lines as text, each between bars.
std::string linesOf(const EditLayout& layout, const std::u16string& text) {
    std::string out;
    for (size_t i = 0; i < layout.lineCount(); ++i) {
        size_t s = layout.lineStart(i), e = layout.lineEnd(i);
        out += "|" + platform::toUtf8(text.substr(s, e - s));
    }
    return out + "|";
}

struct WrapCase {
    std::u16string text;
    int width;
    std::string lines;
};

TEST(EditLayout, WrapsAtBlanksAndBreaksLongWordsAndKeepsPairsWhole) {
    const WrapCase cases[] = {
        {u"", 100, "||"},
        {u"short", 100, "|short|"},
        {u"aaaa bbbb cccc", 100, "|aaaa bbbb |cccc|"},
        {u"aaaa bbbb cccc", 80, "|aaaa |bbbb |cccc|"},
        {u"aaaa bbbb cccc", 90, "|aaaa bbbb |cccc|"},
        {u"abcdefghijkl", 50, "|abcde|fghij|kl|"},
        {u"one\r\ntwo\nthree", 100, "|one|two|three|"},
        {u"line\r\n", 100, "|line||"},
        {u"\r\n\r\n", 100, "||||"},
        {u"ab\U0001F600cd", 30, "|ab\U0001F600|cd|"},
        {u"a\U0001F600\U0001F600", 20, "|a\U0001F600|\U0001F600|"},
        {u"\U0001F600\U0001F600b", 5, "|\U0001F600|\U0001F600|b|"},
        {u"spaces     hang", 60, "|spaces     |hang|"},
    };
    FixedMeasure m;
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.text));
        EditLayout layout;
        layout.configure(&m, c.width, false);
        layout.reset(c.text);
        EXPECT_EQ(linesOf(layout, c.text), c.lines);
    }
}

TEST(EditLayout, SingleLineKeepsEverythingOnOneLine) {
    FixedMeasure m;
    EditLayout layout;
    layout.configure(&m, 0, true);
    std::u16string text = u"one two\r\nthree";
    layout.reset(text);
    EXPECT_EQ(layout.lineCount(), 1u);
    EXPECT_EQ(layout.xOf(text, 5), 50);
}

TEST(EditLayout, CaretPositionsOnAWrappedLine) {
    FixedMeasure m;
    EditLayout layout;
    layout.configure(&m, 100, false);
    std::u16string text = u"aaaa bbbb cccc dd";
    layout.reset(text);
    ASSERT_EQ(linesOf(layout, text), "|aaaa bbbb |cccc dd|");
    struct Case {
        size_t position;
        size_t line;
        int x;
    };
    const Case cases[] = {{0, 0, 0}, {4, 0, 40}, {9, 0, 90}, {10, 1, 0}, {12, 1, 20}, {17, 1, 70}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(layout.lineOf(c.position), c.line);
        EXPECT_EQ(layout.xOf(text, c.position), c.x);
    }
    // A tap past the end of the first line lands before its hanging blank.
    EXPECT_EQ(layout.positionAt(text, 0, 500), 9u);
    EXPECT_EQ(layout.positionAt(text, 1, 500), 17u);
    EXPECT_EQ(layout.positionAt(text, 1, 14), 11u);
    EXPECT_EQ(layout.positionAt(text, 1, 16), 12u);
}

// A word broken for want of room has no blank to step back over: a tap past the line's end
// lands after its last character, not before it.
TEST(EditLayout, ATapPastALineBrokenInsideAWordLandsAfterItsLastCharacter) {
    FixedMeasure m;
    EditLayout layout;
    layout.configure(&m, 50, false);
    std::u16string text = u"abcdefghijkl";
    layout.reset(text);
    ASSERT_EQ(linesOf(layout, text), "|abcde|fghij|kl|");
    EXPECT_EQ(layout.positionAt(text, 0, 500), 5u);
    EXPECT_EQ(layout.positionAt(text, 1, 500), 10u);
    std::u16string pairs = u"abcd\U0001F600\U0001F600";
    layout.reset(pairs);
    ASSERT_EQ(linesOf(layout, pairs), "|abcd\U0001F600|\U0001F600|");
    EXPECT_EQ(layout.positionAt(pairs, 0, 500), 6u);
}

TEST(EditLayout, PositionAtNeverLandsInsideAPair) {
    FixedMeasure m;
    EditLayout layout;
    layout.configure(&m, 200, false);
    std::u16string text = u"a\U0001F600b";
    layout.reset(text);
    for (int x = 0; x < 40; ++x) {
        size_t p = layout.positionAt(text, 0, x);
        EXPECT_NE(p, 2u) << x;
    }
}

void apply(std::u16string& text, EditLayout& layout, size_t start, size_t removed,
           const std::u16string& inserted) {
    text.replace(start, removed, inserted);
    layout.update(text, TextChange{start, removed, inserted.size()});
}

TEST(EditLayout, IncrementalUpdateMatchesAFullLayoutAfterEveryChange) {
    FixedMeasure m;
    std::mt19937 random(12345);
    const std::u16string pieces[] = {
        u"a", u" ", u"word ", u"\r\n", u"\n", u"longerwordhere", u"\U0001F600", u"x y z ", u""};
    std::u16string text = u"The quick brown fox\r\njumps over the lazy dog.\r\n\r\nEnd";
    EditLayout incremental;
    incremental.configure(&m, 80, false);
    incremental.reset(text);
    for (int step = 0; step < 1000; ++step) {
        size_t start = random() % (text.size() + 1);
        size_t removed =
            std::min<size_t>(random() % 4 == 0 ? random() % 12 : 0, text.size() - start);
        const std::u16string& piece = pieces[random() % std::size(pieces)];
        apply(text, incremental, start, removed, piece);
        EditLayout fresh;
        fresh.configure(&m, 80, false);
        fresh.reset(text);
        ASSERT_EQ(linesOf(incremental, text), linesOf(fresh, text))
            << "step " << step << " at " << start << " removing " << removed;
    }
}

// A line that ends at its blank, because the word after it did not fit, measured that word up
// to where it overflowed, which can lie below the next line: a change there may join them.
TEST(EditLayout, AChangeInTheWordThatPushedALineEndBackLaysThatLineOutAgain) {
    struct Case {
        std::u16string text;
        size_t start, removed;
    };
    const Case cases[] = {
        {u"a 가나다", 4, 1},
        {u"a 가나다 끝", 4, 1},
        {u"a 가나다라", 4, 2},
        {u"a 가나다\r\nnext", 4, 1},
    };
    WideHangulMeasure m;
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.text));
        std::u16string text = c.text;
        EditLayout incremental;
        incremental.configure(&m, 80, false);
        incremental.reset(text);
        apply(text, incremental, c.start, c.removed, u"");
        EditLayout fresh;
        fresh.configure(&m, 80, false);
        fresh.reset(text);
        EXPECT_EQ(linesOf(incremental, text), linesOf(fresh, text));
    }
}

TEST(EditLayout, TypingInALongTextMeasuresOnlyNearbyLines) {
    FixedMeasure m;
    std::u16string text;
    while (text.size() < 32000) text += u"Lorem ipsum dolor sit amet, consectetur adipiscing.\r\n";
    EditLayout layout;
    layout.configure(&m, 230, false);
    layout.reset(text);
    layout.takeMeasuredCount();
    apply(text, layout, text.size() / 2, 0, u"x");
    EXPECT_LT(layout.takeMeasuredCount(), 200u);
    // One long paragraph: still only the lines around the change.
    std::u16string one;
    while (one.size() < 32000) one += u"word ";
    layout.reset(one);
    layout.takeMeasuredCount();
    apply(one, layout, one.size() / 2, 0, u"x");
    EXPECT_LT(layout.takeMeasuredCount(), 200u);
}

}  // namespace
