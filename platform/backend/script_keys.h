// Key names of the script language and the key strokes they make.
#pragma once

#include <optional>
#include <string>

#include "platform/api/types.h"

namespace platform {

struct KeyStroke {
    UINT vk = 0;
    char16_t ch = 0;  // the character it types, 0 for none
    bool ctrl = false;
    bool shift = false;
};

// "a", "Enter", "ctrl+q", "shift+Tab" ...; none for an unknown name.
std::optional<KeyStroke> parseKeyName(const std::string& name);
void pressKey(const KeyStroke& key);  // down, up, with its modifiers around it
void typeText(const std::u16string& text);

}  // namespace platform
