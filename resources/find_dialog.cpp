// The find bar's dialog template: a bordered child docked along the bottom of a mode's window.
#include "platform/api/controls.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"

namespace {
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// Positions are in dialog units. The check box has no WS_VISIBLE and lies within the edit box's
// area, so it starts hidden. Cancel ends at 114 + 36 = 150, flush with the edit box's right side.
const DialogItemTemplate kFindItems[] = {
    {WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, 0, 6, 6, 144, 14,
     kFindTextId, u"edit", u""},
    {WS_CHILD | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 60, 6, 60, 10, kFindCaseId, u"button",
     u"Case sensitive"},
    {kButton, 0, 6, 24, 36, 14, kFindPrevId, u"button", u"Prev"},
    {kButton, 0, 42, 24, 36, 14, kFindNextId, u"button", u"Next"},
    {kButton, 0, 114, 24, 36, 14, kFindCancelId, u"button", u"Cancel"},
};
}  // namespace

// The last number counts kFindItems and must change with it.
const DialogTemplate kFindDialogTemplate = {
    DS_SETFONT | WS_CHILD | WS_BORDER, 0, 0, 0, 157, 43, u"", u"Tahoma", 8, kFindItems, 5,
};
