// Where each layout puts the three panes, and whether the tree lists the files.
#include <gtest/gtest.h>

#include <string>

#include "browser/browser_layout.h"
#include "config/settings.h"

namespace {

// Rectangles are compared as "left,top,right,bottom" text because RECT has no equality operator,
// and a failed check then prints all four edges at once.
std::string text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

// Keep leaves the switch by break and shares the final return, so the function gives a name for
// any value and no path ends without one.
const char* text(ShowFiles s) {
    switch (s) {
        case ShowFiles::On:
            return "on";
        case ShowFiles::Off:
            return "off";
        case ShowFiles::Keep:
            break;
    }
    return "keep";
}

// The area is fixed at 240 by 268 so that the expected edges can be worked out by hand. Both
// ratios are percentages: verRatio places the split across the width, 240 * 40 / 100 = 96, and
// horRatio the one down the height, 268 * 50 / 100 = 134. The file and preview borders keep their
// defaults.
LayoutInput area(int verRatio, int horRatio, PaneBorder tree = {}) {
    LayoutInput in;
    in.width = 240;
    in.height = 268;
    in.verRatio = static_cast<std::uint8_t>(verRatio);
    in.horRatio = static_cast<std::uint8_t>(horRatio);
    in.tree = tree;
    return in;
}

struct Case {
    const char* what;
    std::u16string_view name;
    LayoutInput in;
    std::string tree, file, preview;
    // In the rows below this is "on" where the tree has room and the file pane has none, "off"
    // where both have room, and "keep" where the tree has none.
    const char* showFiles;
};

TEST(BrowserLayoutTest, EachNameGivesItsRectangles) {
    const LayoutInput split = area(40, 50);
    const LayoutInput zero = area(0, 0);
    LayoutInput borders = area(40, 50);
    // The four numbers are top, left, right and bottom: the tree alone shrinks from 0,0,240,268 to
    // 2,1,237,264. All twelve differ, so a side or a pane taken for another one shows up in the
    // result.
    borders.tree = {1, 2, 3, 4};
    borders.file = {5, 6, 7, 8};
    borders.preview = {9, 10, 11, 12};
    // A border is taken off its own pane and does not move the split. With a bottom border of 5
    // the tree ends at 129 while the preview still starts at 134. In the last row the split is at
    // 268 * 10 / 100 = 26, so a border of 40 puts the tree's bottom at -14.
    const Case cases[] = {
        {"tree above preview", u"treePreview", split, "0,0,240,134", "0,0,0,0", "0,134,240,268",
         "on"},
        {"all", u"all", split, "0,0,96,134", "96,0,240,134", "0,134,240,268", "off"},
        {"no ratios: the tree is empty", u"treePreview", zero, "0,0,240,0", "0,0,0,0",
         "0,0,240,268", "on"},
        {"tree bottom border 5", u"treePreview", area(40, 50, {0, 0, 0, 5}), "0,0,240,129",
         "0,0,0,0", "0,134,240,268", "on"},
        {"tree only", u"treeOnly", split, "0,0,240,268", "0,0,0,0", "0,0,0,0", "on"},
        {"tree above files", u"treeFile", split, "0,0,240,134", "0,134,240,268", "0,0,0,0", "off"},
        {"files only", u"fileOnlyNormal", split, "0,0,0,0", "0,0,240,268", "0,0,0,0", "keep"},
        {"files only, daily", u"fileOnlyDaily", split, "0,0,0,0", "0,0,240,268", "0,0,0,0", "keep"},
        {"files only, category", u"fileOnlyCategory", split, "0,0,0,0", "0,0,240,268", "0,0,0,0",
         "keep"},
        {"files above preview", u"filePrevNormal", split, "0,0,0,0", "0,0,240,134", "0,134,240,268",
         "keep"},
        {"files above preview, daily", u"filePrevDaily", split, "0,0,0,0", "0,0,240,134",
         "0,134,240,268", "keep"},
        {"files above preview, category", u"filePrevCategory", split, "0,0,0,0", "0,0,240,134",
         "0,134,240,268", "keep"},
        {"borders, tree only", u"treeOnly", borders, "2,1,237,264", "0,0,0,0", "0,0,0,0", "on"},
        {"borders, tree above files", u"treeFile", borders, "2,1,237,130", "6,139,233,260",
         "0,0,0,0", "off"},
        {"borders, tree above preview", u"treePreview", borders, "2,1,237,130", "0,0,0,0",
         "10,143,229,256", "on"},
        {"borders, files only", u"fileOnlyNormal", borders, "0,0,0,0", "6,5,233,260", "0,0,0,0",
         "keep"},
        {"borders, files above preview", u"filePrevNormal", borders, "0,0,0,0", "6,5,233,126",
         "10,143,229,256", "keep"},
        {"borders, all", u"all", borders, "2,1,93,130", "102,5,233,126", "10,143,229,256", "off"},
        // Values are used as computed: a border wider than the pane's room is not corrected.
        {"border past the split", u"treePreview", area(40, 10, {0, 0, 0, 40}), "0,0,240,-14",
         "0,0,0,0", "0,26,240,268", "on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<BrowserLayout> layout = layoutOfName(c.name);
        // Ends the test here if the name is unknown, because the next line reads the optional's
        // value.
        ASSERT_TRUE(layout.has_value());
        BrowserRects r = computeBrowserLayout(*layout, c.in);
        EXPECT_EQ(text(r.tree), c.tree);
        EXPECT_EQ(text(r.file), c.file);
        EXPECT_EQ(text(r.preview), c.preview);
        EXPECT_STREQ(text(r.showFiles), c.showFiles);
    }
}

TEST(BrowserLayoutTest, TheSplitsAreTheRatiosOfTheArea) {
    BrowserRects r = computeBrowserLayout(kAll, area(40, 50));
    EXPECT_EQ(r.splitX, 96);
    EXPECT_EQ(r.splitY, 134);
    r = computeBrowserLayout(kTreePreview, area(33, 33));
    EXPECT_EQ(r.splitX, 79);  // 240 * 33 / 100, rounded down
    EXPECT_EQ(r.splitY, 88);
}

TEST(BrowserLayoutTest, OnlyTheTenExactNamesAreLayouts) {
    EXPECT_EQ(layoutOfName(u"treeOnly"), std::optional<BrowserLayout>(kTreeOnly));
    EXPECT_EQ(layoutOfName(u"all"), std::optional<BrowserLayout>(kAll));
    // The match is exact: another case, an empty name or a trailing blank gives no layout.
    for (std::u16string_view name : {u"TreeOnly", u"ALL", u"treeonly", u"", u"treePreview "}) {
        EXPECT_FALSE(layoutOfName(name).has_value());
    }
}

TEST(BrowserLayoutTest, NoLayoutGivesThreeEmptyPanes) {
    BrowserRects r = computeBrowserLayout(kNoLayout, area(40, 50));
    EXPECT_EQ(text(r.tree), "0,0,0,0");
    EXPECT_EQ(text(r.file), "0,0,0,0");
    EXPECT_EQ(text(r.preview), "0,0,0,0");
    EXPECT_EQ(r.showFiles, ShowFiles::Keep);
}

TEST(BrowserLayoutTest, TheFileListExistsWhereItHasRoom) {
    // The loop needs the layout codes to be consecutive from kNoLayout to kAll. It counts in int,
    // which also makes the trace print a number where a std::uint8_t would print a character.
    for (int layout = kNoLayout; layout <= kAll; ++layout) {
        SCOPED_TRACE(layout);
        RECT file = computeBrowserLayout(static_cast<std::uint8_t>(layout), area(40, 50)).file;
        bool room = file.right > file.left && file.bottom > file.top;
        // layoutHasFileList answers from the code alone, so it has to agree with the computed
        // rectangles for each layout; a new layout must be added to both.
        EXPECT_EQ(layoutHasFileList(static_cast<std::uint8_t>(layout)), room);
    }
}

TEST(BrowserLayoutTest, TheInputComesFromTheSettings) {
    // One side of each pane's border gets a value of its own, so settings copied to the wrong pane
    // or the wrong side are noticed.
    Settings s;
    s.verRatio = 40;
    s.horRatio = 50;
    s.treeBorderBottom = 5;
    s.fileListBorderLeft = 6;
    s.previewBorderTop = 7;
    LayoutInput in = layoutInputOf(s, 240, 268);
    EXPECT_EQ(in.width, 240);
    EXPECT_EQ(in.height, 268);
    EXPECT_EQ(in.verRatio, 40);
    EXPECT_EQ(in.horRatio, 50);
    EXPECT_EQ(in.tree.bottom, 5);
    EXPECT_EQ(in.file.left, 6);
    EXPECT_EQ(in.preview.top, 7);
}

}  // namespace
