// Menu records behind HMENU handles, for the popup and the soft-key bar.
#pragma once

#include <string>
#include <vector>

#include "platform/api/menus.h"

namespace platform {

struct MenuItem {
    UINT flags = 0;  // MF_ bits
    UINT id = 0;
    std::u16string text;
    HMENU submenu = nullptr;

    bool separator() const { return (flags & MF_SEPARATOR) != 0; }
    bool grayed() const { return (flags & (MF_GRAYED | MF_DISABLED)) != 0; }
    bool checked() const { return (flags & MF_CHECKED) != 0; }
    // A person can choose it: neither a separator nor grayed.
    bool choosable() const { return !separator() && !grayed(); }
};

struct MenuRecord {
    std::vector<MenuItem> items;
};

MenuRecord* menuOf(HMENU menu);  // nullptr for a destroyed or unknown handle

// The label as shown: the '&' that marks a mnemonic is dropped ("&&" stays one '&').
std::u16string shownLabel(const std::u16string& text);

}  // namespace platform
