// What a run shows, which layout, painting and the tests' views of runs all take from one place.
#include <gtest/gtest.h>

#include "wiki/memo_document.h"

namespace {

TEST(ShownText, ARunShowsItsRangeUnlessItIsEmptyOrOnlyALineEnd) {
    const char16_t text[] = u"ab\r\nc\n";  // the terminator is at index 6
    struct Case {
        int start, end;
        std::u16string shown;
    } cases[] = {
        {0, 1, u"ab"},   {0, 0, u"a"},   {1, 0, u""}, {2, 2, u""}, {3, 3, u""},
        {2, 3, u"\r\n"}, {4, 5, u"c\n"}, {5, 5, u""}, {6, 6, u""}, {4, 4, u"c"},
    };
    for (const Case& c : cases) {
        TextRun run;
        run.textStart = c.start;
        run.textEnd = c.end;
        EXPECT_EQ(shownText(text, &run), c.shown) << c.start << ".." << c.end;
    }
}

}  // namespace
