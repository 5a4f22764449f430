// The line shown for a match: its own line only, blanks before it dropped, a long one cut so
// that the match shows, never inside a pair.
#include "find/match_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks two text helpers against fixed inputs. The first takes a memo's text and a match in it
// and returns one line with the match's place counted from the start of that excerpt; the second
// puts numbers into a pattern.
TEST(MatchLine, TheLineAroundTheMatch) {
    struct Case {
        const char* name;
        std::u16string text;
        TextRange match;
        LineExcerpt excerpt;
    };
    // The match starts at 100 and the excerpt at 76, so 24 characters lead up to it and it moves
    // to 24 to 28. The excerpt is 120 long.
    const std::u16string longLine = std::u16string(100, u'a') + u"word" + std::u16string(100, u'b');
    const Case cases[] = {
        {"one line", u"a word here", {2, 6}, {u"a word here", {2, 6}}},
        {"a middle line", u"one\r\ntwo word\r\nthree", {9, 13}, {u"two word", {4, 8}}},
        {"the first line", u"word\r\nnext", {0, 4}, {u"word", {0, 4}}},
        {"the last line, bare LF", u"x\nthe word", {6, 10}, {u"the word", {4, 8}}},
        {"blanks before it go", u"\t  word", {3, 7}, {u"word", {0, 4}}},
        {"a long line is cut before the match",
         longLine,
         {100, 104},
         {longLine.substr(76, 120), {24, 28}}},
        {"a short lead stays",
         u"ab" + std::u16string(200, u'c'),
         {0, 2},
         {u"ab" + std::u16string(118, u'c'), {0, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(excerptAround(c.text, c.match), c.excerpt);
    }
}

TEST(MatchLine, NeverCutsAPair) {
    std::u16string text;
    for (int i = 0; i < 60; ++i) text += u"\U0001F600";
    text += u"word";
    // Sixty pairs take up offsets 0 to 119, so the word is at 120 to 124.
    LineExcerpt e = excerptAround(text, TextRange{120, 124});
    ASSERT_FALSE(e.text.empty());
    EXPECT_FALSE(e.text[0] >= 0xDC00 && e.text[0] <= 0xDFFF);
    EXPECT_EQ(e.text.substr(static_cast<size_t>(e.match.start), 4), u"word");
}

}  // namespace

#include "find/numbered_text.h"

namespace {
// A place with no number for it, and a bare percent sign, stay as they are.
TEST(NumberedText, PutsTheNumbersInTheirPlaces) {
    EXPECT_EQ(withNumbers(u"메모 %1/%2", {2, 10}), u"메모 2/10");
    EXPECT_EQ(withNumbers(u"%2 before %1", {7, 0}), u"0 before 7");
    EXPECT_EQ(withNumbers(u"100% and %3", {1}), u"100% and %3");
    EXPECT_EQ(withNumbers(u"ends with %", {1}), u"ends with %");
}
}  // namespace
