// The soft-key menu bar, for the script commands that press and choose like a person.
#pragma once

#include <string>
#include <vector>

#include "platform/api/menus.h"

namespace platform {

// The bar that the soft keys act on: the topmost visible one; nullptr when there is none.
HWND activeMenuBar();
HMENU menuOfBar(HWND bar);
HWND ownerOfBar(HWND bar);

// Presses soft key 1 or 2 of the active bar, as F1 or F2 does. False when there is no such key.
bool pressSoftKey(int key);

}  // namespace platform
