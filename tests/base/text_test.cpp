// The UTF-16 helpers: the one surrogate rule and the conversions that follow it.
#include "platform/base/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform;

// `at` is an index in UTF-16 units, not in characters, and `units` is how many of them the
// character there takes: 2 for a pair, otherwise 1.
struct CharCase {
    const char* name;
    std::u16string text;
    size_t at;
    char32_t codePoint;
    size_t units;
};

const CharCase kChars[] = {
    {"plain letter", u"a", 0, U'a', 1},
    {"pair", u"x\U0001F600", 1, 0x1F600, 2},
    {"highest pair", u"\U0010FFFF", 0, 0x10FFFF, 2},
    {"high unit at the end", std::u16string(1, char16_t(0xD83D)), 0, 0xD83D, 1},
    {"high unit before a letter", std::u16string{char16_t(0xD83D), u'a'}, 0, 0xD83D, 1},
    {"low unit alone", std::u16string{char16_t(0xDE00), u'a'}, 0, 0xDE00, 1},
    {"two high units", std::u16string{char16_t(0xD83D), char16_t(0xD83D)}, 0, 0xD83D, 1},
    {"low unit of a pair", u"\U0001F600", 1, 0xDE00, 1},
};

TEST(SurrogateRule, ACharacterIsAPairOnlyWhenHighIsFollowedByLow) {
    for (const CharCase& c : kChars) {
        SCOPED_TRACE(c.name);
        // Starts at 0, which no row expects, so a call that leaves it unset fails.
        size_t units = 0;
        EXPECT_EQ(codePointAt(c.text, c.at, units), c.codePoint);
        EXPECT_EQ(units, c.units);
        EXPECT_EQ(startsSurrogatePair(c.text, c.at), c.units == 2);
    }
}

// Tests both ends of each range and the values just outside: high is D800 to DBFF, low DC00 to
// DFFF, and the two meet without a gap.
TEST(SurrogateRule, UnitsAreClassifiedByRange) {
    EXPECT_TRUE(IS_HIGH_SURROGATE(0xD800) && IS_HIGH_SURROGATE(0xDBFF));
    EXPECT_FALSE(IS_HIGH_SURROGATE(0xDC00) || IS_HIGH_SURROGATE(0xD7FF));
    EXPECT_TRUE(IS_LOW_SURROGATE(0xDC00) && IS_LOW_SURROGATE(0xDFFF));
    EXPECT_FALSE(IS_LOW_SURROGATE(0xDBFF) || IS_LOW_SURROGATE(0xE000));
    EXPECT_TRUE(isSurrogate(0xD800) && isSurrogate(0xDFFF));
    EXPECT_FALSE(isSurrogate(0xD7FF) || isSurrogate(0xE000));
}

TEST(Utf8, PairsBecomeOneCharacterAndLoneUnitsTheReplacement) {
    EXPECT_EQ(toUtf8(u"a\U0001F600"), "a\xF0\x9F\x98\x80");
    // The literal is split because a hex escape takes every hex digit that follows: "\xBDa" would
    // read the letter as part of the escape.
    EXPECT_EQ(toUtf8(std::u16string{char16_t(0xD83D), u'a'}),
              "\xEF\xBF\xBD"
              "a");
    EXPECT_EQ(toUtf8(std::u16string{char16_t(0xDE00)}), "\xEF\xBF\xBD");
    EXPECT_EQ(fromUtf8("a\xF0\x9F\x98\x80"), u"a\U0001F600");
    // An encoded surrogate is no character: each of its bytes reads as a replacement.
    EXPECT_EQ(fromUtf8("\xED\xA0\xBD"), u"\uFFFD\uFFFD\uFFFD");
}

}  // namespace
