/*
 * Maps layout names to codes, tells which panes a code implies, and computes their rectangles.
 * layoutInputOf copies sizes, split percentages and borders out of the settings, and
 * computeBrowserLayout works from those numbers alone. A pane that a layout does not use keeps its
 * zero rectangle.
 */
#include "browser/browser_layout.h"

#include "config/settings.h"

namespace {
struct LayoutName {
    std::u16string_view name;
    BrowserLayout layout;
};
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
    return rectOf(b.left, top + b.top, width - b.right, bottom - b.bottom);
}
}  // namespace

std::optional<BrowserLayout> layoutOfName(std::u16string_view name) {
    for (const LayoutName& entry : kLayoutNames) {
        if (entry.name == name) return entry.layout;
    }
    return std::nullopt;
}

// These are the layouts for which computeBrowserLayout sets ShowFiles::On; the two must stay in
// step.
bool layoutTreeListsFiles(std::uint8_t layout) {
    return layout == kTreeOnly || layout == kTreePreview;
}

// Relies on the numbering: codes 4 to 10 all have a list. Zero and codes above 10 give false.
bool layoutHasFileList(std::uint8_t layout) {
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
    // PaneBorder is filled by position as top, left, right, bottom, which is not the order of
    // RECT.
    in.tree = {s.treeBorderTop, s.treeBorderLeft, s.treeBorderRight, s.treeBorderBottom};
    in.file = {s.fileListBorderTop, s.fileListBorderLeft, s.fileListBorderRight,
               s.fileListBorderBottom};
    in.preview = {s.previewBorderTop, s.previewBorderLeft, s.previewBorderRight,
                  s.previewBorderBottom};
    return in;
}

BrowserRects computeBrowserLayout(std::uint8_t layout, const LayoutInput& in) {
    const int w = in.width;
    const int h = in.height;
    BrowserRects r;
    // Whole-number division rounds down: a width of 480 at 33 percent gives 15840 / 100 = 158.
    r.splitX = static_cast<std::uint16_t>(w * in.verRatio / 100);
    r.splitY = static_cast<std::uint16_t>(h * in.horRatio / 100);
    const int sx = r.splitX;
    const int sy = r.splitY;
    const PaneBorder& t = in.tree;
    const PaneBorder& f = in.file;
    // A code without a case, such as kNoLayout, leaves all rectangles zero and returns just the
    // splits.
    switch (layout) {
        case kTreeOnly:
            r.tree = band(t, w, 0, h);
            r.showFiles = ShowFiles::On;
            break;
        case kTreeFile:
            r.tree = band(t, w, 0, sy);
            r.file = band(f, w, sy, h);
            r.showFiles = ShowFiles::Off;
            break;
        case kTreePreview:
            r.tree = band(t, w, 0, sy);
            r.preview = band(in.preview, w, sy, h);
            r.showFiles = ShowFiles::On;
            break;
        // With no tree to place, showFiles stays Keep here and in the three layouts below.
        case kFileOnlyNormal:
        case kFileOnlyDaily:
        case kFileOnlyCategory:
            r.file = band(f, w, 0, h);
            break;
        case kFilePrevNormal:
        case kFilePrevDaily:
        case kFilePrevCategory:
            r.file = band(f, w, 0, sy);
            r.preview = band(in.preview, w, sy, h);
            break;
        case kAll:
            // Tree and list share the height above splitY and meet at splitX. With a split at 192
            // and borders of 2, the tree ends at 190 and the list starts at 194.
            r.tree = rectOf(t.left, t.top, sx - t.right, sy - t.bottom);
            r.file = rectOf(sx + f.left, f.top, w - f.right, sy - f.bottom);
            r.preview = band(in.preview, w, sy, h);
            r.showFiles = ShowFiles::Off;
            break;
    }
    return r;
}
