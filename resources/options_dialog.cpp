// The Options dialog: four tabs of boxes over one tab control, which the dialog
// sizes to the screen when it starts. The tab of each control is in options_ids.h.
#include <iterator>

#include "platform/api/controls.h"
#include "resources/options_ids.h"
#include "resources/program_resources.h"

namespace {
constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
constexpr DWORD kLabel = kShown | SS_LEFT;
constexpr DWORD kBox = kShown | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kCheck = kShown | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kList = kShown | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_SORT;

// A label reaches to the box beside it, or across the dialog where none is, so that its text
// is not wrapped away by a face a little wider than the device's.
constexpr DialogItemTemplate label(WORD id, LPCWSTR text, short x, short y, short cx) {
    return {kLabel, 0, x, y, cx, 8, id, u"static", text};
}
constexpr DialogItemTemplate box(WORD id, short x, short y, short cx, short cy = 14) {
    return {kBox, 0, x, y, cx, cy, id, u"edit", u""};
}

const DialogItemTemplate kOptionsItems[] = {
    {kShown, 0, 0, 0, 160, 298, kOptTabs, u"SysTabControl32", u""},
    // General
    label(kOptMemoRootLabel, u"Memo root folder", 6, 18, 144),
    box(kOptMemoRoot, 6, 27, 144, 12),
    label(kOptFilePatternLabel, u"File name pattern", 6, 48, 144),
    box(kOptFilePattern, 6, 57, 144),
    label(kOptFolderPatternLabel, u"Folder name pattern", 6, 78, 144),
    box(kOptFolderPattern, 6, 87, 144),
    // Macros
    // Closer than the other tabs, so that the last macro and the group's frame end above the
    // row of tabs on a screen 268 pixels high.
    label(kOptDateLabel, u"Date format", 6, 18, 144),
    box(kOptDate, 6, 27, 144, 12),
    label(kOptTimeLabel, u"Time format", 6, 41, 144),
    box(kOptTime, 6, 50, 144, 12),
    {kShown | BS_GROUPBOX, 0, 6, 63, 144, 76, kOptMacroGroup, u"button", u"Macro"},
    box(kOptMacro1, 12, 73, 132, 12),
    box(kOptMacro1 + 1, 12, 86, 132, 12),
    box(kOptMacro1 + 2, 12, 99, 132, 12),
    box(kOptMacro1 + 3, 12, 112, 132, 12),
    box(kOptMacro1 + 4, 12, 125, 132, 12),
    // Fonts
    label(kOptLevelLabel, u"Select font", 6, 18, 144),
    {kList, 0, 6, 27, 144, 114, kOptLevel, u"combobox", u""},
    label(kOptSizeLabel, u"Size", 6, 45, 14),
    box(kOptSize, 24, 42, 40),
    {kCheck, 0, 77, 45, 29, 10, kOptBold, u"button", u"Bold"},
    {kCheck, 0, 114, 45, 31, 10, kOptItalic, u"button", u"Italic"},
    label(kOptBackgroundLabel, u"Background color", 6, 62, 60),
    box(kOptBackground, 66, 60, 84),
    label(kOptTextColourLabel, u"Text color", 6, 78, 60),
    box(kOptTextColour, 66, 75, 84),
    label(kOptFaceNameLabel, u"Font name", 6, 97, 144),
    box(kOptFaceName, 6, 106, 144),
    // etc.
    label(kOptIndentHeadLabel, u"Indent space", 6, 18, 72),
    box(kOptIndentHead, 78, 15, 72),
    label(kOptIndentGapLabel, u"Unordered list indent", 6, 36, 72),
    box(kOptIndentGap, 78, 33, 72),
    label(kOptIndentNumberGapLabel, u"Ordered list indent", 6, 54, 72),
    box(kOptIndentNumberGap, 78, 51, 72),
};
}  // namespace

const DialogTemplate kOptionsDialogTemplate = {
    DS_SETFONT | WS_POPUP | WS_CAPTION,
    0,
    0,
    0,
    160,
    298,
    u"Options",
    u"Tahoma",
    8,
    kOptionsItems,
    static_cast<int>(std::size(kOptionsItems)),
};
