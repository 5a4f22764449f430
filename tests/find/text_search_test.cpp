// The two searches as tables: where each starts, what it never crosses, what it compares.
#include "find/text_search.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Runs the forward and the backward search over rows of text, position and searched string, and
// compares the result with an expected range or with nothing. Ranges are half-open and count
// UTF-16 units, so "abc" at the start is 0 to 3 and an emoji takes two units. The two tables share
// the row type but read its position differently: as the earliest start going forward, as the
// latest end going backward.
struct Case {
    const char* name;
    std::u16string text;
    std::int32_t at;  // the selection end for the forward search, its start for the backward
    std::u16string searched;
    std::optional<TextRange> found;
};

// 256 units, one more than a search uses. A text of 255 times 'a' matches only if the closing 'b'
// is dropped.
const std::u16string kLong = std::u16string(255, u'a') + u"b";

TEST(TextSearch, Forward) {
    const Case cases[] = {
        {"first from the start", u"abc abc", 0, u"abc", TextRange{0, 3}},
        {"second after the first", u"abc abc", 3, u"abc", TextRange{4, 7}},
        {"none after the last", u"abc abc", 7, u"abc", std::nullopt},
        {"begins at the end exactly", u"abc abc", 4, u"abc", TextRange{4, 7}},
        {"case counts", u"abc", 0, u"ABC", std::nullopt},
        {"empty text is found at once", u"abc", 2, u"", TextRange{2, 2}},
        {"empty memo", u"", 0, u"a", std::nullopt},
        {"only 255 characters are used", std::u16string(255, u'a'), 0, kLong, TextRange{0, 255}},
        {"hangul", u"가나다 나다", 2, u"나다", TextRange{4, 6}},
        {"a pair", u"x\U0001F600y\U0001F600", 1, u"\U0001F600", TextRange{1, 3}},
        {"a pair after the first", u"x\U0001F600y\U0001F600", 3, u"\U0001F600", TextRange{4, 6}},
        {"past the end", u"abc", 9, u"a", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(findForward(c.text, c.at, c.searched), c.found);
    }
}

// A match must end at or before the position: in "aaaa" with 3, the range 2 to 4 would cross it,
// so 1 to 3 is found. A position of 9 in "abc" counts as the text's end, while the forward search
// finds nothing from there.
TEST(TextSearch, Backward) {
    const Case cases[] = {
        {"before a selection 4-7", u"abc abc", 4, u"abc", TextRange{0, 3}},
        {"none before the first", u"abc abc", 0, u"abc", std::nullopt},
        {"from the end", u"abc abc", 7, u"abc", TextRange{4, 7}},
        {"one character", u"xa", 2, u"a", TextRange{1, 2}},
        {"never crosses the start", u"aaaa", 3, u"aa", TextRange{1, 3}},
        {"case counts", u"abc", 3, u"ABC", std::nullopt},
        {"empty text is never found", u"abc", 3, u"", std::nullopt},
        {"shorter prefix than the text", u"abc", 2, u"abc", std::nullopt},
        {"only 255 characters are used", std::u16string(255, u'a'), 255, kLong, TextRange{0, 255}},
        {"hangul", u"가나다 나다", 4, u"나다", TextRange{1, 3}},
        {"a pair", u"\U0001F600y\U0001F600", 3, u"\U0001F600", TextRange{0, 2}},
        {"past the end", u"abc", 9, u"c", TextRange{2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(findBackward(c.text, c.at, c.searched), c.found);
    }
}

}  // namespace
