/*
 * Turns a layout code, the window's size, two percentages and the pane borders into rectangles for
 * the tree, the list and the preview. computeBrowserLayout finds the code's row in a table, and
 * placeBand fills the rectangles of the panes that row names; the others stay all zero, which
 * BrowserPanes reads as no room. layoutOfName maps setting names to the same codes through a
 * second table. Nothing is kept between calls, so a new size or border only needs a new
 * computation.
 */
#include "browser/browser_layout.h"

#include <algorithm>
#include <iterator>

#include "config/settings.h"

namespace {
struct LayoutName {
    std::u16string_view name;
    BrowserLayout layout;
};
// This table and kArrangements are separate: a new layout needs a row in both, or it cannot be
// chosen by name or gets no rectangles.
constexpr LayoutName kLayoutNames[] = {
    {u"treeOnly", kTreeOnly},
    {u"treeFile", kTreeFile},
    {u"treePreview", kTreePreview},
    {u"fileOnlyNormal", kFileOnlyNormal},
    {u"fileOnlyDaily", kFileOnlyDaily},
    {u"fileOnlyCategory", kFileOnlyCategory},
    {u"filePrevNormal", kFilePrevNormal},
    {u"filePrevDaily", kFilePrevDaily},
    {u"filePrevCategory", kFilePrevCategory},
    {u"all", kAll},
};

RECT rectOf(int left, int top, int right, int bottom) {
    return RECT{left, top, right, bottom};
}

// The pane takes the whole width between the two heights, less its border.
RECT band(const PaneBorder& b, int width, int top, int bottom) {
    // With a width of 240, borders of 2 on all sides and heights from 0 to 160, the pane spans 2
    // to 238 across and 2 to 158 down.
    return rectOf(b.left, top + b.top, width - b.right, bottom - b.bottom);
}

// What takes a band across the width: one pane, or the tree and the list side by side.
enum class Band : std::uint8_t { None, Tree, File, Preview, TreeAndFile };

// The upper band takes the whole height where there is no lower one; else the horizontal split
// parts them.
struct Arrangement {
    BrowserLayout layout;
    Band upper;
    Band lower;
    ShowFiles showFiles;  // whether the tree lists the files, where the layout decides it
};
// The rows marked Keep give the tree no rectangle, so its own setting for listing files is left as
// it was.
constexpr Arrangement kArrangements[] = {
    {kTreeOnly, Band::Tree, Band::None, ShowFiles::On},
    {kTreeFile, Band::Tree, Band::File, ShowFiles::Off},
    {kTreePreview, Band::Tree, Band::Preview, ShowFiles::On},
    {kFileOnlyNormal, Band::File, Band::None, ShowFiles::Keep},
    {kFileOnlyDaily, Band::File, Band::None, ShowFiles::Keep},
    {kFileOnlyCategory, Band::File, Band::None, ShowFiles::Keep},
    {kFilePrevNormal, Band::File, Band::Preview, ShowFiles::Keep},
    {kFilePrevDaily, Band::File, Band::Preview, ShowFiles::Keep},
    {kFilePrevCategory, Band::File, Band::Preview, ShowFiles::Keep},
    {kAll, Band::TreeAndFile, Band::Preview, ShowFiles::Off},
};

// The tree left of the vertical split, the list right of it.
void placeSideBySide(const LayoutInput& in, int top, int bottom, BrowserRects& r) {
    // Each pane keeps its own border on its side of the split: with splitX at 72, a right tree
    // border of 1 and a left list border of 1, the tree ends at 71 and the list starts at 73.
    const PaneBorder& t = in.tree;
    const PaneBorder& f = in.file;
    const int sx = r.splitX;
    r.tree = rectOf(t.left, top + t.top, sx - t.right, bottom - t.bottom);
    r.file = rectOf(sx + f.left, top + f.top, in.width - f.right, bottom - f.bottom);
}

void placeBand(Band what, const LayoutInput& in, int top, int bottom, BrowserRects& r) {
    switch (what) {
        case Band::None:
            return;
        case Band::Tree:
            r.tree = band(in.tree, in.width, top, bottom);
            return;
        case Band::File:
            r.file = band(in.file, in.width, top, bottom);
            return;
        case Band::Preview:
            r.preview = band(in.preview, in.width, top, bottom);
            return;
        case Band::TreeAndFile:
            placeSideBySide(in, top, bottom, r);
            return;
    }
}
}  // namespace

std::optional<BrowserLayout> layoutOfName(std::u16string_view name) {
    for (const LayoutName& entry : kLayoutNames) {
        if (entry.name == name) return entry.layout;
    }
    return std::nullopt;
}

bool layoutTreeListsFiles(std::uint8_t layout) {
    return layout == kTreeOnly || layout == kTreePreview;
}

bool layoutHasFileList(std::uint8_t layout) {
    // kTreePreview is 3 and so falls between kTreeFile and the range 4 to 10. The range test
    // relies on the numeric order of the enumerators.
    return layout == kTreeFile || (layout >= kFileOnlyNormal && layout <= kAll);
}

bool layoutListFollowsTree(std::uint8_t layout) {
    return layout == kTreeFile || layout == kAll;
}

LayoutInput layoutInputOf(const Settings& s, int width, int height) {
    LayoutInput in;
    in.width = width;
    in.height = height;
    in.verRatio = s.verRatio;
    in.horRatio = s.horRatio;
    // The braces fill PaneBorder by position, so the values must stay in the struct's order: top,
    // left, right, bottom.
    in.tree = {s.treeBorderTop, s.treeBorderLeft, s.treeBorderRight, s.treeBorderBottom};
    in.file = {s.fileListBorderTop, s.fileListBorderLeft, s.fileListBorderRight,
               s.fileListBorderBottom};
    in.preview = {s.previewBorderTop, s.previewBorderLeft, s.previewBorderRight,
                  s.previewBorderBottom};
    return in;
}

BrowserRects computeBrowserLayout(std::uint8_t layout, const LayoutInput& in) {
    BrowserRects r;
    // Integer division rounds down: a width of 240 at 33 percent gives 7920 / 100 = 79. The splits
    // are set before the row is looked up, so an unknown code still returns them, with empty
    // rectangles and Keep.
    r.splitX = static_cast<std::uint16_t>(in.width * in.verRatio / 100);
    r.splitY = static_cast<std::uint16_t>(in.height * in.horRatio / 100);
    const auto* arrangement =
        std::find_if(std::begin(kArrangements), std::end(kArrangements),
                     [layout](const Arrangement& a) { return a.layout == layout; });
    if (arrangement == std::end(kArrangements)) return r;
    if (arrangement->lower == Band::None) {
        placeBand(arrangement->upper, in, 0, in.height, r);
    } else {
        placeBand(arrangement->upper, in, 0, r.splitY, r);
        placeBand(arrangement->lower, in, r.splitY, in.height, r);
    }
    r.showFiles = arrangement->showFiles;
    return r;
}
