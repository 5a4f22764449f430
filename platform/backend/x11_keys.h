// X key symbols as device keys, for the keys the desktop input method hands back.
#pragma once

#include <optional>
#include <string>

#include "platform/backend/sdl_keys.h"

namespace platform {

// None for a key the device does not have; as deviceKeyOf, the character rides only on keys
// that no text accompanies. state holds X's modifier bits.
std::optional<DeviceKey> deviceKeyOfKeysym(unsigned keysym, unsigned state);
// The text a key types (UTF-8), empty for none: keys with Ctrl or Alt type none.
std::string textOfKeysym(unsigned keysym, unsigned state);

}  // namespace platform
