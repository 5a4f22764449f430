// Menus: lists of items, each a command, a separator or a submenu.
#include "platform/shell/menu.h"

#include <memory>
#include <set>

#include "platform/api/shell.h"
#include "platform/base/text.h"
#include "platform/gdi/resources.h"

namespace platform {

namespace {
// Never destroyed: menus still alive at exit stay reachable instead of dangling.
std::set<MenuRecord*>& liveMenus() {
    static auto* menus = new std::set<MenuRecord*>;
    return *menus;
}

// A handle is the record's address, which menuOf accepts only while the record is in the live set.
HMENU handleOf(MenuRecord* record) {
    return reinterpret_cast<HMENU>(record);
}

HMENU newMenu() {
    auto* record = new MenuRecord;
    liveMenus().insert(record);
    return handleOf(record);
}

// By position, only this menu is searched. By command, its own items come before those of
// submenus, so an id present in both finds the outer one. The pointer is good until the menu gains
// an item or is destroyed.
MenuItem* itemOf(HMENU menu, UINT item, UINT flags) {
    MenuRecord* record = menuOf(menu);
    if (!record) return nullptr;
    if (flags & MF_BYPOSITION) {
        return item < record->items.size() ? &record->items[item] : nullptr;
    }
    for (MenuItem& i : record->items) {
        // Submenus and separators are passed over, since they are not commands.
        if (!i.submenu && !i.separator() && i.id == item) return &i;
    }
    // By command, the platform also looks inside submenus.
    for (MenuItem& i : record->items) {
        if (!i.submenu) continue;
        if (MenuItem* found = itemOf(i.submenu, item, flags)) return found;
    }
    return nullptr;
}

// `how` carries both the way to look up the item and the new bits; `mask` limits what changes.
// Enabling a checked, grayed item: flags 9, mask 3, how 0 give back 1 and leave 8, still checked.
// An item not found gives 0xFFFFFFFF.
UINT changeFlags(HMENU menu, UINT item, UINT how, UINT mask) {
    MenuItem* target = itemOf(menu, item, how);
    if (!target) return 0xFFFFFFFF;
    UINT previous = target->flags & mask;
    target->flags = (target->flags & ~mask) | (how & mask);
    return previous;
}

HMENU menuFromTemplate(const MenuItemTemplate* items, int count) {
    HMENU menu = newMenu();
    for (int i = 0; i < count; ++i) {
        const MenuItemTemplate& t = items[i];
        if (t.flags & MF_POPUP) {
            // The submenu is filled before it is attached; from then on the parent menu destroys
            // it.
            HMENU sub = menuFromTemplate(t.children, t.childCount);
            AppendMenuW(menu, t.flags, reinterpret_cast<UINT_PTR>(sub), t.text);
        } else {
            AppendMenuW(menu, t.flags, t.id, t.text);
        }
    }
    return menu;
}
}  // namespace

MenuRecord* menuOf(HMENU menu) {
    auto* record = reinterpret_cast<MenuRecord*>(menu);
    // Looks up the address without reading through it, so a handle to a deleted record can be
    // tested.
    return liveMenus().count(record) ? record : nullptr;
}

std::u16string shownLabel(const std::u16string& text) {
    std::u16string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Skips the marker and copies whatever follows, so "&Save && exit" becomes "Save & exit".
        // An '&' at the very end has nothing to mark and is kept.
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

}  // namespace platform

using namespace platform;

HMENU CreateMenu() {
    return newMenu();
}

HMENU CreatePopupMenu() {
    return newMenu();
}

BOOL DestroyMenu(HMENU menu) {
    MenuRecord* record = menuOf(menu);
    if (!record) return FALSE;
    // Taken out of the live set before the submenus are visited, so a menu reached again through
    // its own submenus is not deleted twice.
    liveMenus().erase(record);
    for (MenuItem& item : record->items) {
        if (item.submenu) DestroyMenu(item.submenu);
    }
    delete record;
    return TRUE;
}

// With MF_POPUP, idNewItem is a submenu handle and the menu takes ownership of it. A dead handle
// is refused and nothing is added.
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCWSTR text) {
    MenuRecord* record = menuOf(menu);
    if (!record) return FALSE;
    MenuItem item;
    item.flags = flags;
    if (flags & MF_POPUP) {
        item.submenu = reinterpret_cast<HMENU>(idNewItem);
        if (!menuOf(item.submenu)) return FALSE;
    } else {
        item.id = static_cast<UINT>(idNewItem);
    }
    if (!(flags & MF_SEPARATOR)) item.text = std::u16string(viewOf(text));
    record->items.push_back(std::move(item));
    return TRUE;
}

HMENU GetSubMenu(HMENU menu, int position) {
    MenuRecord* record = menuOf(menu);
    if (!record || position < 0 || position >= static_cast<int>(record->items.size()))
        return nullptr;
    // A plain command or separator gives nullptr here, the same as a position out of range.
    return record->items[position].submenu;
}

int GetMenuItemCount(HMENU menu) {
    MenuRecord* record = menuOf(menu);
    return record ? static_cast<int>(record->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    MenuRecord* record = menuOf(menu);
    if (!record || position < 0 || position >= static_cast<int>(record->items.size()))
        return 0xFFFFFFFF;
    const MenuItem& item = record->items[position];
    // A submenu has no command id, so it gives the same value as a bad position.
    return item.submenu ? 0xFFFFFFFF : item.id;
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT enable) {
    // MF_ENABLED is zero, so enabling clears both bits.
    return changeFlags(menu, item, enable, MF_GRAYED | MF_DISABLED);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
    return changeFlags(menu, item, check, MF_CHECKED);
}

// Each call builds a separate menu, which the caller must destroy or hand to an owner.
HMENU LoadMenuW(HINSTANCE, LPCWSTR name) {
    const ResourceEntry* entry = findResourceEntry(RT_MENU, name);
    if (!entry) return nullptr;
    const auto* t = static_cast<const MenuTemplate*>(entry->data);
    return menuFromTemplate(t->items, t->itemCount);
}
