// Modal popup menus: the tracking loop behind TrackPopupMenuEx and the soft-key menus.
#pragma once

#include "platform/api/menus.h"

namespace platform {

// Runs the menu as a modal popup placed at anchor by the TPM_ alignment flags, inside the
// screen; gives the chosen command, or 0 when the menu was cancelled.
UINT trackMenu(HMENU menu, HWND owner, POINT anchor, UINT flags);

bool isTracking();
HMENU trackedMenu();  // the root menu of the open popup, nullptr when none is open
// Closes every open popup; the tracking loop then gives chosen (0: cancelled).
void endTracking(UINT chosen);

}  // namespace platform
