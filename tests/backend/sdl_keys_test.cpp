/*
 * Checks how an SDL key code, a scan code and the modifiers become a device key: a virtual key
 * with the character it types by itself, or no key. The tests call deviceKeyOf directly, without a
 * window or a queue, and walk through tables of cases. They first cover keys known by their code
 * alone, then keys the device lacks, then function and sign keys, and last letters of other
 * scripts, where the scan code decides.
 */
#include "platform/backend/sdl_keys.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "platform/api/messages.h"

using platform::deviceKeyOf;

namespace {
// One key with its modifiers and what it must become; ch is 0 where the key carries no character.
struct KeyCase {
    const char* what;
    SDL_Keycode key;
    Uint16 mod;
    UINT vk;
    char16_t ch;
};

// Printable characters come from text input, so a plain key carries none: only the keys
// whose characters never arrive as text, and Ctrl with a letter, carry one.
const KeyCase cases[] = {
    {"a", SDLK_a, KMOD_NONE, 'A', 0},
    {"z", SDLK_z, KMOD_NONE, 'Z', 0},
    {"shift+q", SDLK_q, KMOD_LSHIFT, 'Q', 0},
    {"ctrl+c", SDLK_c, KMOD_LCTRL, 'C', u'c'},
    {"right ctrl+v", SDLK_v, KMOD_RCTRL, 'V', u'v'},
    {"ctrl+shift+z", SDLK_z, KMOD_LCTRL | KMOD_RSHIFT, 'Z', u'Z'},
    {"caps lock a", SDLK_a, KMOD_CAPS, 'A', 0},
    {"0", SDLK_0, KMOD_NONE, '0', 0},
    {"9", SDLK_9, KMOD_NONE, '9', 0},
    {"ctrl+1", SDLK_1, KMOD_LCTRL, '1', 0},
    {"Enter", SDLK_RETURN, KMOD_NONE, VK_RETURN, u'\r'},
    {"keypad Enter", SDLK_KP_ENTER, KMOD_NONE, VK_RETURN, u'\r'},
    {"ctrl+Enter", SDLK_RETURN, KMOD_LCTRL, VK_RETURN, u'\r'},
    {"Tab", SDLK_TAB, KMOD_NONE, VK_TAB, u'\t'},
    {"shift+Tab", SDLK_TAB, KMOD_LSHIFT, VK_TAB, u'\t'},
    {"Escape", SDLK_ESCAPE, KMOD_NONE, VK_ESCAPE, 0x1B},
    {"Back", SDLK_BACKSPACE, KMOD_NONE, VK_BACK, 0x08},
    {"Delete", SDLK_DELETE, KMOD_NONE, VK_DELETE, 0},
    {"Space", SDLK_SPACE, KMOD_NONE, VK_SPACE, 0},
    {"Up", SDLK_UP, KMOD_NONE, VK_UP, 0},
    {"Down", SDLK_DOWN, KMOD_NONE, VK_DOWN, 0},
    {"Left", SDLK_LEFT, KMOD_NONE, VK_LEFT, 0},
    {"Right", SDLK_RIGHT, KMOD_NONE, VK_RIGHT, 0},
    {"Home", SDLK_HOME, KMOD_NONE, VK_HOME, 0},
    {"End", SDLK_END, KMOD_NONE, VK_END, 0},
    {"PageUp", SDLK_PAGEUP, KMOD_NONE, VK_PRIOR, 0},
    {"PageDown", SDLK_PAGEDOWN, KMOD_NONE, VK_NEXT, 0},
    {"F1", SDLK_F1, KMOD_NONE, VK_F1, 0},
    {"F2", SDLK_F2, KMOD_NONE, VK_F2, 0},
    {"left Shift", SDLK_LSHIFT, KMOD_NONE, VK_SHIFT, 0},
    {"right Shift", SDLK_RSHIFT, KMOD_NONE, VK_SHIFT, 0},
    {"left Ctrl", SDLK_LCTRL, KMOD_NONE, VK_CONTROL, 0},
    {"right Ctrl", SDLK_RCTRL, KMOD_LCTRL, VK_CONTROL, 0},
};

// With Ctrl a letter carries itself, in upper case under Shift, and not yet a control character:
// Ctrl+C gives u'c', not 0x03. Ctrl with a digit carries nothing.
TEST(SdlKeys, MapsDesktopKeysToVirtualKeysAndTheirOwnCharacters) {
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto key = deviceKeyOf(c.key, SDL_SCANCODE_UNKNOWN, c.mod);
        // An assertion, because the lines below read through the optional.
        ASSERT_TRUE(key.has_value());
        EXPECT_EQ(key->vk, c.vk);
        // Compared as numbers, so that a failure prints codes even for control characters.
        EXPECT_EQ(static_cast<int>(key->ch), static_cast<int>(c.ch));
    }
}

// Having no device key does not stop a character: the comma can still arrive as text input. Keypad
// 1 is not folded into '1', though keypad Enter is folded into Enter.
TEST(SdlKeys, KeysTheDeviceLacksAreNone) {
    const std::pair<const char*, SDL_Keycode> absent[] = {
        {"Caps Lock", SDLK_CAPSLOCK}, {"Alt", SDLK_LALT},      {"Super", SDLK_LGUI},
        {"comma", SDLK_COMMA},        {"keypad 1", SDLK_KP_1}, {"Menu", SDLK_MENU},
        {"Print", SDLK_PRINTSCREEN},
    };
    for (const auto& [name, key] : absent) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(deviceKeyOf(key, SDL_SCANCODE_UNKNOWN, KMOD_NONE).has_value());
    }
}
// The function keys and the zoom keys; plus and minus type their signs as text input.
TEST(SdlKeys, FunctionKeysAndThePlusAndMinusKeysAreDeviceKeys) {
    // The keypad signs share the virtual keys of the main ones, so a shortcut on either works for
    // both.
    const std::pair<SDL_Keycode, UINT> keys[] = {
        {SDLK_F3, VK_F3},           {SDLK_F12, VK_F12},
        {SDLK_EQUALS, VK_OEM_PLUS}, {SDLK_KP_PLUS, VK_OEM_PLUS},
        {SDLK_MINUS, VK_OEM_MINUS}, {SDLK_KP_MINUS, VK_OEM_MINUS},
    };
    for (const auto& [key, vk] : keys) {
        SCOPED_TRACE(key);
        auto device = deviceKeyOf(key, SDL_SCANCODE_UNKNOWN, KMOD_NONE);
        ASSERT_TRUE(device.has_value());
        EXPECT_EQ(device->vk, vk);
        EXPECT_EQ(device->ch, 0);
    }
}

// A Latin key code wins over the place, so q on the A key of an AZERTY keyboard stays 'Q'. Only a
// code that is no Latin letter falls back to the scan code, and only where that place is a letter:
// Cyrillic es on C becomes 'C', but e acute on 2 becomes nothing. Ctrl then works with the place's
// letter too.
TEST(SdlKeys, LettersOfOtherScriptsAreTheLettersOfTheirPlace) {
    struct PlaceCase {
        const char* what;
        SDL_Keycode key;
        SDL_Scancode place;
        Uint16 mod;
        // nullopt stands for a key that must give no device key.
        std::optional<platform::DeviceKey> expected;
    };
    const PlaceCase cases[] = {
        {"Cyrillic es on C", 0x0441, SDL_SCANCODE_C, KMOD_NONE, platform::DeviceKey{'C', 0}},
        {"ctrl+Cyrillic es on C", 0x0441, SDL_SCANCODE_C, KMOD_LCTRL,
         platform::DeviceKey{'C', u'c'}},
        {"Greek alpha on A", 0x03B1, SDL_SCANCODE_A, KMOD_NONE, platform::DeviceKey{'A', 0}},
        {"Latin q on A (AZERTY)", SDLK_q, SDL_SCANCODE_A, KMOD_NONE, platform::DeviceKey{'Q', 0}},
        {"e acute on 2 (AZERTY)", 0x00E9, SDL_SCANCODE_2, KMOD_NONE, std::nullopt},
        {"F3 is never a letter", SDLK_F3, SDL_SCANCODE_F3, KMOD_NONE,
         platform::DeviceKey{VK_F3, 0}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto key = deviceKeyOf(c.key, c.place, c.mod);
        ASSERT_EQ(key.has_value(), c.expected.has_value());
        // Both are known to be empty here, so there is nothing further to compare.
        if (!key) continue;
        EXPECT_EQ(key->vk, c.expected->vk);
        EXPECT_EQ(static_cast<int>(key->ch), static_cast<int>(c.expected->ch));
    }
}
}  // namespace
