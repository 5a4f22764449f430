// The markup parser: text to runs, with the chain's invariants checked on every case.
#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "platform/base/text.h"
#include "tests/support/run_chain_check.h"
#include "tests/wiki/run_view.h"
#include "wiki/memo_document.h"

namespace {

using testing_support::checkChain;
using wiki_testing::RunView;
using wiki_testing::viewOf;

// One-letter run kinds in the type of RunView's fields; a table row reads kind, level, number,
// flags, text.
constexpr std::uint8_t P = Paragraph, H = Heading, N = NumberedItem, B = BulletItem;
constexpr std::uint8_t Base = BaseLevel;

struct Case {
    std::u16string text;
    std::vector<RunView> runs;
};

// Each text gets a document of its own, so that no count or run carries over, and the trace names
// the text that failed.
void expectParses(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.text));
        MemoDocument doc;
        doc.setText(c.text.c_str());
        doc.parse();
        EXPECT_EQ(viewOf(doc), c.runs);
        EXPECT_EQ(checkChain(doc), "");
    }
}

// The level is the smaller count of signs at the two ends, at most 5, and surplus signs stay text:
// three before and one after give level 1 and "== x". A space after the last sign makes the line a
// paragraph.
TEST(MarkupParser, Headings) {
    expectParses({
        {u"= Title =", {{H, 1, 0, Base, u"Title"}}},
        {u"==Title==", {{H, 2, 0, Base, u"Title"}}},
        {u"=== x =", {{H, 1, 0, Base, u"== x"}}},
        {u"======= x =======", {{H, 5, 0, Base, u"== x =="}}},
        {u"= Title", {{P, 0, 0, Base, u"= Title"}}},
        {u"= Title = ", {{P, 0, 0, Base, u"= Title = "}}},
        {u"=", {{H, 1, 0, Base, u""}}},
        {u"=======", {{H, 5, 0, Base, u""}}},
        {u"== **a** //b// ==", {{H, 2, 0, Base, u"**a** //b//"}}},
    });
}

// The markers at the line's start count the level, so "**bold** text" is a level 2 bullet whose
// second ** finds no partner. Text that begins with an inline marker puts an empty run first.
TEST(MarkupParser, ListItems) {
    expectParses({
        {u"*item", {{B, 1, 0, Base, u"item"}}},
        {u"* item", {{B, 1, 0, Base, u"item"}}},
        {u"** item", {{B, 2, 0, Base, u"item"}}},
        {u"**bold** text", {{B, 2, 0, Base, u"bold** text"}}},
        {u"#  a", {{N, 1, 1, Base, u"a"}}},
        {u"*", {{B, 1, 0, Base, u""}}},
        {u"* **b**", {{B, 1, 0, Base, u""}, {B, 1, 0, Bold | Closed, u"b"}, {B, 1, 0, Base, u""}}},
    });
}

// An item restarts the deeper levels; a paragraph, a blank line or a bullet of the same level
// restarts its own. The level 3 bullet leaves level 1 counting, so d gets 2. Items are counted,
// not runs: the three runs of "**a** b" share number 1 and c gets 2.
TEST(MarkupParser, Numbering) {
    expectParses({
        {u"# a\r\n# b\r\n## c\r\n# d",
         {{N, 1, 1, Base, u"a"},
          {N, 1, 2, Base, u"b"},
          {N, 2, 1, Base, u"c"},
          {N, 1, 3, Base, u"d"}}},
        {u"# a\r\n\r\n# b", {{N, 1, 1, Base, u"a"}, {P, 0, 0, Base, u""}, {N, 1, 1, Base, u"b"}}},
        {u"# a\r\n* b\r\n# c",
         {{N, 1, 1, Base, u"a"}, {B, 1, 0, Base, u"b"}, {N, 1, 1, Base, u"c"}}},
        {u"# a\r\n## b\r\n*** c\r\n# d",
         {{N, 1, 1, Base, u"a"},
          {N, 2, 1, Base, u"b"},
          {B, 3, 0, Base, u"c"},
          {N, 1, 2, Base, u"d"}}},
        {u"## a\r\n# b\r\n## c",
         {{N, 2, 1, Base, u"a"}, {N, 1, 1, Base, u"b"}, {N, 2, 1, Base, u"c"}}},
        {u"# a\r\ntext\r\n# b",
         {{N, 1, 1, Base, u"a"}, {P, 0, 0, Base, u"text"}, {N, 1, 1, Base, u"b"}}},
        {u"# **a** b\r\n# c",
         {{N, 1, 1, Base, u""},
          {N, 1, 1, Bold | Closed, u"a"},
          {N, 1, 1, Base, u" b"},
          {N, 1, 2, Base, u"c"}}},
    });
}

// The number is a byte, so item 256, at index 255, holds 0 and item 257 holds 1.
TEST(MarkupParser, NumbersWrapAfter255) {
    std::u16string text;
    for (int i = 0; i < 257; ++i) text += u"#\r\n";
    MemoDocument doc;
    doc.setText(text.c_str());
    doc.parse();
    std::vector<RunView> runs = viewOf(doc);
    ASSERT_EQ(runs.size(), 257u);
    EXPECT_EQ(runs[254].number, 255);
    EXPECT_EQ(runs[255].number, 0);
    EXPECT_EQ(runs[256].number, 1);
    EXPECT_EQ(checkChain(doc), "");
}

// An outer pair is split around an inner one: "b " is the Opener piece, " d" the Closed one, and c
// carries the italic flag alone. Of three asterisks the last two are the marker; the first falls
// to the text before it.
TEST(MarkupParser, InlineMarkers) {
    expectParses({
        {u"a **b** c",
         {{P, 0, 0, Base, u"a "}, {P, 0, 0, Bold | Closed, u"b"}, {P, 0, 0, Base, u" c"}}},
        {u"//i// __u__ --s--",
         {{P, 0, 0, Base, u""},
          {P, 0, 0, Italic | Closed, u"i"},
          {P, 0, 0, Base, u" "},
          {P, 0, 0, Underline | Closed, u"u"},
          {P, 0, 0, Base, u" "},
          {P, 0, 0, StrikeOut | Closed, u"s"},
          {P, 0, 0, Base, u""}}},
        {u"a **b //c// d** e",
         {{P, 0, 0, Base, u"a "},
          {P, 0, 0, Bold | Opener, u"b "},
          {P, 0, 0, Italic | Closed, u"c"},
          {P, 0, 0, Bold | Closed, u" d"},
          {P, 0, 0, Base, u" e"}}},
        {u"a ***b***",
         {{P, 0, 0, Base, u"a *"}, {P, 0, 0, Bold | Closed, u"b*"}, {P, 0, 0, Base, u""}}},
        {u"a **b**",
         {{P, 0, 0, Base, u"a "}, {P, 0, 0, Bold | Closed, u"b"}, {P, 0, 0, Base, u""}}},
        {u"x ** y", {{P, 0, 0, Base, u"x ** y"}}},
        {u"a - b -- c", {{P, 0, 0, Base, u"a - b -- c"}}},
    });
}

// An opener without a partner on its line is text, and so is a complete pair after it: in "a **b
// //c//" nothing is italic.
TEST(MarkupParser, UnmatchedMarkersAreText) {
    expectParses({
        {u"a **b", {{P, 0, 0, Base, u"a **b"}}},
        {u"a **b //c//", {{P, 0, 0, Base, u"a **b //c//"}}},
        {u"a **b** c //d\r\ne",
         {{P, 0, 0, Base, u"a "},
          {P, 0, 0, Bold | Closed, u"b"},
          {P, 0, 0, Base, u" c //d"},
          {P, 0, 0, Base, u"e"}}},
        {u"**\r\nx", {{B, 2, 0, Base, u""}, {P, 0, 0, Base, u"x"}}},
    });
}

// The outer pair closes at its first partner, and a marker still open inside it falls back to
// text.
TEST(MarkupParser, ImproperNestingClosesAtTheOuterRun) {
    expectParses({
        {u"a **b //c** d//",
         {{P, 0, 0, Base, u"a "}, {P, 0, 0, Bold | Closed, u"b //c"}, {P, 0, 0, Base, u" d//"}}},
        {u"x __a **b __c** d",
         {{P, 0, 0, Base, u"x "},
          {P, 0, 0, Underline | Closed, u"a **b "},
          {P, 0, 0, Base, u"c** d"}}},
    });
}

// Two different break characters in a row, in either order, are one break; equal ones are two, so
// \r\r\n is \r and then \r\n. A final break opens no further line.
TEST(MarkupParser, LineBreaks) {
    expectParses({
        {u"a\r\nb\nc\rd\n\re",
         {{P, 0, 0, Base, u"a"},
          {P, 0, 0, Base, u"b"},
          {P, 0, 0, Base, u"c"},
          {P, 0, 0, Base, u"d"},
          {P, 0, 0, Base, u"e"}}},
        {u"a\r\r\nb", {{P, 0, 0, Base, u"a"}, {P, 0, 0, Base, u""}, {P, 0, 0, Base, u"b"}}},
        {u"a\r\n", {{P, 0, 0, Base, u"a"}}},
        {u"\r\n", {{P, 0, 0, Base, u""}}},
        {u"a\n\nb", {{P, 0, 0, Base, u"a"}, {P, 0, 0, Base, u""}, {P, 0, 0, Base, u"b"}}},
        {u"", {}},
    });
}

TEST(MarkupParser, RangesOfARunAtTheEnd) {
    MemoDocument doc;
    doc.setText(u"a **b**");
    doc.parse();
    const TextRun* last = doc.firstRun->next->next.get();
    ASSERT_NE(last, nullptr);
    // The text fills indices 0 to 6, so the empty run after the closing marker sits on the
    // terminator.
    EXPECT_EQ(last->srcStart, 7);
    EXPECT_EQ(last->srcEnd, 7);
    EXPECT_EQ(last->textStart, 7);
    EXPECT_EQ(last->textEnd, 7);
    const TextRun* bold = doc.firstRun->next.get();
    // Both ends are inclusive: the source range takes in the markers at 2, 3, 5 and 6, the text
    // range only b at 4.
    EXPECT_EQ(bold->srcStart, 2);
    EXPECT_EQ(bold->srcEnd, 6);
    EXPECT_EQ(bold->textStart, 4);
    EXPECT_EQ(bold->textEnd, 4);
}

TEST(MarkupParser, EmptyTextHasNoRuns) {
    MemoDocument doc;
    doc.setText(u"");
    doc.parse();
    EXPECT_EQ(doc.firstRun, nullptr);
    doc.setText(nullptr);
    doc.parse();
    EXPECT_EQ(doc.firstRun, nullptr);
}

TEST(MemoDocument, NewTextBufferHoldsTheEmptyText) {
    MemoDocument doc;
    doc.setText(u"old text");
    doc.parse();
    WCHAR* buffer = doc.newTextBuffer();
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(buffer[kMemoCapacity - 1], 0);
    doc.parse();
    EXPECT_EQ(doc.firstRun, nullptr);
}

// Runs hold indices into the text, so those of the long text would point past the end of "x"; they
// go at the replacement, before the next parse.
TEST(MemoDocument, ReplacingTheTextDropsTheRunsOfTheOldOne) {
    MemoDocument doc;
    doc.setText(u"= a long heading =\r\nwith **runs** that index far into the text");
    doc.parse();
    ASSERT_NE(doc.firstRun, nullptr);
    doc.setText(u"x");
    EXPECT_EQ(doc.firstRun, nullptr);
    doc.parse();
    ASSERT_NE(doc.firstRun, nullptr);
    doc.newTextBuffer();
    EXPECT_EQ(doc.firstRun, nullptr);
}

// The loop overwrites the last unit as well, so only the capacity can stop the parse.
TEST(MemoDocument, FullBufferWithoutTerminatorIsReadWithinItsCapacity) {
    MemoDocument doc;
    WCHAR* buffer = doc.newTextBuffer();
    for (int i = 0; i < kMemoCapacity; ++i) buffer[i] = u'*';
    doc.parse();
    ASSERT_NE(doc.firstRun, nullptr);
    EXPECT_EQ(doc.firstRun->kind, BulletItem);
    EXPECT_LT(doc.firstRun->textEnd, kMemoCapacity);
}

// The empty run after a closing marker would sit one index past it, here kMemoCapacity itself,
// which is outside the buffer.
TEST(MemoDocument, AFullBufferEndingInAMarkerKeepsEveryIndexInside) {
    MemoDocument doc;
    WCHAR* buffer = doc.newTextBuffer();
    std::u16string tail = u"**b**";
    int cap = kMemoCapacity;
    for (int i = 0; i < cap; ++i) buffer[i] = u'a';
    std::copy(tail.begin(), tail.end(), buffer + cap - tail.size());
    doc.parse();
    ASSERT_NE(doc.firstRun, nullptr);
    for (const TextRun* r = doc.firstRun.get(); r; r = r->next.get()) {
        EXPECT_LT(r->srcEnd, cap);
        EXPECT_LT(r->textStart, cap);
        EXPECT_LT(r->textEnd, cap);
    }
    EXPECT_EQ(checkChain(doc), "");
}

// The argument points into the document's own text, so it must be read before that text is cleared
// or freed.
TEST(MemoDocument, SetTextTakesItsOwnText) {
    MemoDocument doc;
    doc.setText(u"# a **b**");
    doc.setText(doc.text);
    ASSERT_NE(doc.text, nullptr);
    EXPECT_EQ(std::u16string(doc.text), u"# a **b**");
}

TEST(MemoDocument, SetPathClearsAndCuts) {
    MemoDocument doc;
    doc.setPath(u"\\My Documents\\a.txt");
    EXPECT_EQ(std::u16string(doc.path), u"\\My Documents\\a.txt");
    doc.setPath(nullptr);
    EXPECT_EQ(doc.path[0], 0);
    std::u16string longPath(300, u'x');
    doc.setPath(longPath.c_str());
    EXPECT_EQ(std::u16string(doc.path), longPath.substr(0, 256));
    doc.setPath(u"b");
    // The long path set before must leave nothing behind the shorter one.
    for (int i = 1; i < kPathCapacity; ++i) ASSERT_EQ(doc.path[i], 0) << i;
}

// MemoViewer takes its layout for stale when this count differs from the one it was made at, so a
// parse has to change it.
TEST(MemoDocument, ParseCountsAGeneration) {
    MemoDocument doc;
    doc.setText(u"a");
    std::uint32_t before = doc.layoutGeneration();
    doc.parse();
    EXPECT_NE(doc.layoutGeneration(), before);
}

}  // namespace
