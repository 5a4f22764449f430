// The controls of the Options dialog and the tab that shows each of them.
#pragma once

// Numbers the controls of the Options dialog and groups them by tab. The dialog's template uses
// the numbers as control ids, and the table at the end lists the same numbers again, one row per
// tab. A new control therefore needs a number no other control here has, an item in the template
// and a place in its tab's row. The tab control itself is in no row.
enum OptionsControlId : int {
    kOptTabs = 1003,
    // Tab 0, "General"
    kOptMemoRootLabel = 1012,
    kOptMemoRoot = 1002,
    kOptFilePatternLabel = 1013,
    kOptFilePattern = 1005,
    kOptFolderPatternLabel = 1014,
    kOptFolderPattern = 1006,
    // Tab 1, "Macros"
    kOptDateLabel = 1015,
    kOptDate = 1007,
    kOptTimeLabel = 1016,
    kOptTime = 1022,
    kOptMacroGroup = 1030,
    // The fifth macro box is 1023 + 4 = 1027 and kOptLevel is 1028, so a sixth would collide with
    // it.
    kOptMacro1 = 1023,  // to 1027
    // Tab 2, "Fonts"
    kOptLevelLabel = 1029,
    kOptLevel = 1028,
    kOptSizeLabel = 1035,
    kOptSize = 1031,
    kOptBold = 1008,
    kOptItalic = 1034,
    kOptBackgroundLabel = 1036,
    kOptBackground = 1032,
    kOptTextColourLabel = 1037,
    kOptTextColour = 1033,
    kOptFaceNameLabel = 1040,
    kOptFaceName = 1039,
    // Tab 3, "etc."
    kOptIndentHeadLabel = 1044,
    kOptIndentHead = 1041,
    kOptIndentGapLabel = 1045,
    kOptIndentGap = 1042,
    kOptIndentNumberGapLabel = 1046,
    kOptIndentNumberGap = 1043,
};

inline constexpr int kOptionsTabCount = 4;
// The Fonts row fills all 12 places and has no ending 0, so a loop over a row must also stop at
// this bound.
inline constexpr int kOptionsMostPerTab = 12;

// The controls of each tab; 0 ends a shorter list.
inline constexpr int kOptionsTabControls[kOptionsTabCount][kOptionsMostPerTab] = {
    {kOptMemoRootLabel, kOptMemoRoot, kOptFilePatternLabel, kOptFilePattern, kOptFolderPatternLabel,
     kOptFolderPattern},
    {kOptDateLabel, kOptDate, kOptTimeLabel, kOptTime, kOptMacroGroup, kOptMacro1, kOptMacro1 + 1,
     kOptMacro1 + 2, kOptMacro1 + 3, kOptMacro1 + 4},
    {kOptLevelLabel, kOptLevel, kOptSizeLabel, kOptSize, kOptBold, kOptItalic, kOptBackgroundLabel,
     kOptBackground, kOptTextColourLabel, kOptTextColour, kOptFaceNameLabel, kOptFaceName},
    {kOptIndentHeadLabel, kOptIndentHead, kOptIndentGapLabel, kOptIndentGap,
     kOptIndentNumberGapLabel, kOptIndentNumberGap},
};
