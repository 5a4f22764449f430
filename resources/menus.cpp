// The browser's menu (its soft keys) and the editor's.
#include "platform/api/menus.h"

#include "resources/program_resources.h"
#include "resources/resource_ids.h"

namespace {
// Builds the browser's and the editor's menus as constant trees of items. Small helpers fill in
// one item each, and a popup item points at the array of its children, so the arrays are defined
// from the innermost lists outwards to the two bars. The templates at the end make the bars
// visible to the resource table. The tree holds pointers rather than copies, which works because
// the arrays last as long as the program.
constexpr MenuItemTemplate separator() {
    return {MF_SEPARATOR, 0, nullptr, nullptr, 0};
}
// N is deduced from the array, so a list can gain or lose an entry without a count to correct. The
// id stays 0, as a popup opens its children instead of sending a command.
template <int N>
constexpr MenuItemTemplate popup(LPCWSTR text, const MenuItemTemplate (&items)[N], UINT flags = 0) {
    return {MF_POPUP | flags, 0, text, items, N};
}
constexpr MenuItemTemplate command(UINT id, LPCWSTR text, UINT flags = 0) {
    return {MF_STRING | flags, id, text, nullptr, 0};
}

const MenuItemTemplate kBrowserFile[] = {
    command(kCmdNewFolder, u"New folder"),
    command(kCmdNewFile, u"New file"),
    command(kCmdQuickNewFile, u"Quick new file"),
    command(kCmdOpenFile, u"Open file"),
};
const MenuItemTemplate kBrowserFind[] = {
    command(kCmdBrowserFind, u"Find"),
    command(kCmdBrowserFindNext, u"Find next"),
    command(kCmdBrowserFindPrev, u"Find prev"),
    command(kCmdBrowserFindAll, u"Find all"),
};
const MenuItemTemplate kBrowserEdit[] = {
    command(kCmdBrowserCopy, u"Copy", MF_GRAYED),
    command(kCmdBrowserCut, u"Cut", MF_GRAYED),
    command(kCmdBrowserPaste, u"Paste", MF_GRAYED),
    command(kCmdDelete, u"Delete"),
    command(kCmdRename, u"Rename"),
    separator(),
    command(kCmdRefresh, u"Refresh"),
};
// resource_ids.h has an enumerator of this name too. Inside this namespace the array hides it, so
// kBrowserBar must be defined here as well: past the closing brace the bare name would be
// ambiguous. The same holds for kEditorMenu.
const MenuItemTemplate kBrowserMenu[] = {
    popup(u"Find", kBrowserFind),
    popup(u"Edit", kBrowserEdit),
    command(kCmdBrowserOption, u"Option"),
    command(kCmdAbout, u"About"),
    command(kCmdExit, u"Exit"),
};
const MenuItemTemplate kBrowserBar[] = {
    popup(u"File", kBrowserFile),
    popup(u"Menu", kBrowserMenu),
};

const MenuItemTemplate kEditorFile[] = {
    command(kCmdSave, u"Save"),
    command(kCmdClose, u"Close"),
    command(kCmdSaveClose, u"Save  Close"),
};
// The five ids run on from kCmdSaveMacro1, 32902 to 32906, so the offset from the first is the
// macro's index.
const MenuItemTemplate kEditorSaveMacro[] = {
    command(kCmdSaveMacro1, u"Save macro 1"),     command(kCmdSaveMacro1 + 1, u"Save macro 2"),
    command(kCmdSaveMacro1 + 2, u"Save macro 3"), command(kCmdSaveMacro1 + 3, u"Save macro 4"),
    command(kCmdSaveMacro1 + 4, u"Save macro 5"),
};
const MenuItemTemplate kEditorEdit[] = {
    command(kCmdUndo, u"Undo"),
    command(kCmdCut, u"Cut"),
    command(kCmdCopy, u"Copy"),
    command(kCmdPaste, u"Paste"),
    command(kCmdEditDelete, u"Delete"),
    separator(),
    command(kCmdInsertDate, u"Insert Date"),
    command(kCmdInsertTime, u"Insert Time"),
    separator(),
    command(kCmdInsertMacro1, u"Insert macro 1"),
    command(kCmdInsertMacro1 + 1, u"Insert macro 2"),
    command(kCmdInsertMacro1 + 2, u"Insert macro 3"),
    command(kCmdInsertMacro1 + 3, u"Insert macro 4"),
    command(kCmdInsertMacro1 + 4, u"Insert macro 5"),
    separator(),
    popup(u"Save macro", kEditorSaveMacro),
};
const MenuItemTemplate kEditorFind[] = {
    command(kCmdFind, u"Find"),
    command(kCmdFindNext, u"Find next"),
    command(kCmdFindPrev, u"Find prev"),
};
const MenuItemTemplate kEditorMenu[] = {
    popup(u"File", kEditorFile),      popup(u"Edit", kEditorEdit),
    popup(u"Find", kEditorFind),      separator(),
    command(kCmdAbout, u"About"),     command(kCmdEditorOption, u"Option"),
    command(kCmdEditorExit, u"Exit"),
};
const MenuItemTemplate kEditorBar[] = {
    command(kCmdSmart, u"Smart"),
    popup(u"Menu", kEditorMenu),
};
}  // namespace

// The 2 is the number of entries in the bar and is kept by hand, unlike the counts popup deduces.
// The extern declarations in program_resources.h give these constants external linkage.
const MenuTemplate kBrowserMenuTemplate = {kBrowserBar, 2};
const MenuTemplate kEditorMenuTemplate = {kEditorBar, 2};
