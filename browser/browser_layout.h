// The ten arrangements of the browser's panes, and the arithmetic that places them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/api/types.h"

class Settings;

enum BrowserLayout : std::uint8_t {
    kNoLayout = 0,
    kTreeOnly = 1,
    kTreeFile = 2,
    kTreePreview = 3,
    kFileOnlyNormal = 4,
    kFileOnlyDaily = 5,
    kFileOnlyCategory = 6,
    kFilePrevNormal = 7,
    kFilePrevDaily = 8,
    kFilePrevCategory = 9,
    kAll = 10,
};

// The layout a name selects, compared exactly; none for any other text.
std::optional<BrowserLayout> layoutOfName(std::u16string_view name);

// The tree has room beside no file list, so it lists the files itself.
bool layoutTreeListsFiles(std::uint8_t layout);
// The file list has room: without it no memo could be reached there.
bool layoutHasFileList(std::uint8_t layout);
// The file list shows the folder of the tree's selection rather than the memo root.
bool layoutListFollowsTree(std::uint8_t layout);

struct PaneBorder {
    int top = 0;
    int left = 0;
    int right = 0;
    int bottom = 0;
};

struct LayoutInput {
    int width = 0;
    int height = 0;
    std::uint8_t verRatio = 0;  // percent of the width left of the vertical split
    std::uint8_t horRatio = 0;  // percent of the height above the horizontal split
    PaneBorder tree;
    PaneBorder file;
    PaneBorder preview;
};

LayoutInput layoutInputOf(const Settings& settings, int width, int height);

enum class ShowFiles : std::uint8_t { Keep, On, Off };

struct BrowserRects {
    std::uint16_t splitX = 0;
    std::uint16_t splitY = 0;
    RECT tree{};
    RECT file{};
    RECT preview{};
    ShowFiles showFiles = ShowFiles::Keep;
};

// The rectangles as computed, uncorrected: a border larger than its room gives a rectangle whose
// right or bottom lies before its left or top.
BrowserRects computeBrowserLayout(std::uint8_t layout, const LayoutInput& in);
