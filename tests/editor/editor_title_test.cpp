/*
 * Checks how a window title is built from the program name, a mark for unsaved changes and the
 * memo's name, and where a long name is cut. The table needs no window, as the title comes from a
 * plain function.
 */
#include "editor/editor_title.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    std::u16string memo;
    bool modified;
    std::u16string title;
};

TEST(EditorTitle, BuildsAndCuts) {
    const std::u16string fifty(50, u'n');
    const std::u16string longName(60, u'n');
    // The pair takes characters 57 and 58 of the title, where the cut falls.
    const std::u16string pairAtCut = std::u16string(46, u'n') + u"\U0001F600" + u"tail";
    // The prefix takes 9 units and the mark 2. Fifty name units make 59 and fit; with the mark, 47
    // and the ellipsis make 59 again. A pair at the cut goes whole, leaving 58.
    const Case cases[] = {
        {"plain", u"a.txt", false, u"Brenquil-a.txt"},
        {"modified", u"a.txt", true, u"Brenquil-* a.txt"},
        {"no memo yet", u"", true, u"Brenquil-* "},
        {"fifty fit", fifty, false, u"Brenquil-" + fifty},
        {"fifty modified are cut", fifty, true,
         u"Brenquil-* " + std::u16string(47, u'n') + u"\u2026"},
        {"long", longName, false, u"Brenquil-" + std::u16string(49, u'n') + u"\u2026"},
        {"a pair is never split", pairAtCut, true,
         u"Brenquil-* " + std::u16string(46, u'n') + u"\u2026"},
        {"hangul", u"메모.txt", true, u"Brenquil-* 메모.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::u16string title = editorTitle(c.memo, c.modified);
        EXPECT_EQ(title, c.title);
        EXPECT_LE(title.size(), static_cast<std::size_t>(kTitleCapacity - 1));
    }
}

}  // namespace
