#include "browser/browser_layout.h"

#include <algorithm>
#include <iterator>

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

// Each places its panes over the whole input, the splits already computed.
void placeTreeOnly(const LayoutInput& in, BrowserRects& r) {
    r.tree = band(in.tree, in.width, 0, in.height);
}

void placeTreeFile(const LayoutInput& in, BrowserRects& r) {
    r.tree = band(in.tree, in.width, 0, r.splitY);
    r.file = band(in.file, in.width, r.splitY, in.height);
}

void placeTreePreview(const LayoutInput& in, BrowserRects& r) {
    r.tree = band(in.tree, in.width, 0, r.splitY);
    r.preview = band(in.preview, in.width, r.splitY, in.height);
}

void placeFileOnly(const LayoutInput& in, BrowserRects& r) {
    r.file = band(in.file, in.width, 0, in.height);
}

void placeFilePreview(const LayoutInput& in, BrowserRects& r) {
    r.file = band(in.file, in.width, 0, r.splitY);
    r.preview = band(in.preview, in.width, r.splitY, in.height);
}

// The tree and the list side by side above the split, the preview below it.
void placeAll(const LayoutInput& in, BrowserRects& r) {
    const PaneBorder& t = in.tree;
    const PaneBorder& f = in.file;
    const int sx = r.splitX;
    const int sy = r.splitY;
    r.tree = rectOf(t.left, t.top, sx - t.right, sy - t.bottom);
    r.file = rectOf(sx + f.left, f.top, in.width - f.right, sy - f.bottom);
    r.preview = band(in.preview, in.width, sy, in.height);
}

struct Arrangement {
    BrowserLayout layout;
    void (*place)(const LayoutInput& in, BrowserRects& r);
    ShowFiles showFiles;  // whether the tree lists the files, where the layout decides it
};
constexpr Arrangement kArrangements[] = {
    {kTreeOnly, placeTreeOnly, ShowFiles::On},
    {kTreeFile, placeTreeFile, ShowFiles::Off},
    {kTreePreview, placeTreePreview, ShowFiles::On},
    {kFileOnlyNormal, placeFileOnly, ShowFiles::Keep},
    {kFileOnlyDaily, placeFileOnly, ShowFiles::Keep},
    {kFileOnlyCategory, placeFileOnly, ShowFiles::Keep},
    {kFilePrevNormal, placeFilePreview, ShowFiles::Keep},
    {kFilePrevDaily, placeFilePreview, ShowFiles::Keep},
    {kFilePrevCategory, placeFilePreview, ShowFiles::Keep},
    {kAll, placeAll, ShowFiles::Off},
};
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
    in.tree = {s.treeBorderTop, s.treeBorderLeft, s.treeBorderRight, s.treeBorderBottom};
    in.file = {s.fileListBorderTop, s.fileListBorderLeft, s.fileListBorderRight,
               s.fileListBorderBottom};
    in.preview = {s.previewBorderTop, s.previewBorderLeft, s.previewBorderRight,
                  s.previewBorderBottom};
    return in;
}

BrowserRects computeBrowserLayout(std::uint8_t layout, const LayoutInput& in) {
    BrowserRects r;
    r.splitX = static_cast<std::uint16_t>(in.width * in.verRatio / 100);
    r.splitY = static_cast<std::uint16_t>(in.height * in.horRatio / 100);
    const auto* arrangement =
        std::find_if(std::begin(kArrangements), std::end(kArrangements),
                     [layout](const Arrangement& a) { return a.layout == layout; });
    if (arrangement == std::end(kArrangements)) return r;
    arrangement->place(in, r);
    r.showFiles = arrangement->showFiles;
    return r;
}
