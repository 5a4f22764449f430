// The About box: the program icon and the version line.
#include "platform/api/controls.h"
#include "resources/program_resources.h"

namespace {
const DialogItemTemplate kAboutItems[] = {
    {WS_CHILD | WS_VISIBLE | SS_ICON, 0, 8, 8, 21, 20, 0xFFFF, u"static", u"#101"},
    {WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 36, 13, 84, 10, 0xFFFF, u"static",
     u"Brenquil v" BRENQUIL_VERSION},
};
}  // namespace

const DialogTemplate kAboutDialogTemplate = {
    DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    0,
    0,
    0,
    160,
    100,
    u"BrenquilTest 정보",
    u"Tahoma",
    9,
    kAboutItems,
    2,
};
