// Desktop keys as device keys: which virtual key a desktop key press is, and the character it
// carries itself.
#pragma once

#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <optional>

#include "platform/api/types.h"

namespace platform {

struct DeviceKey {
    UINT vk = 0;
    char16_t ch = 0;  // the character the key press types, 0 for none
};

// None for a key the device does not have. Printable characters arrive as the desktop's text
// input instead, so a key carries a character only where no text input comes: Enter, Tab,
// Back and Escape, and a letter with Ctrl (which then types its control character and still
// reaches accelerators as the letter's key). A layout without Latin letters gives the letter
// of the key's place, so Ctrl+C stays Ctrl+C.
std::optional<DeviceKey> deviceKeyOf(SDL_Keycode key, SDL_Scancode place, Uint16 modifiers);

}  // namespace platform
