/*
 * Turns an SDL key code into the device's virtual key and the character the press itself carries.
 * Letters, digits and function keys are worked out from their code ranges, the rest are looked up
 * in a table. What neither covers is judged by its place on the keyboard, if its code is not
 * ASCII. A key that passes none of these tests gives no device key.
 */
#include "platform/backend/sdl_keys.h"

#include <SDL_keyboard.h>

#include "platform/api/messages.h"

namespace platform {

namespace {
struct KeyPair {
    SDL_Keycode key;
    DeviceKey device;
};

const KeyPair namedKeys[] = {
    {SDLK_RETURN, {VK_RETURN, u'\r'}},
    {SDLK_KP_ENTER, {VK_RETURN, u'\r'}},
    {SDLK_TAB, {VK_TAB, u'\t'}},
    {SDLK_ESCAPE, {VK_ESCAPE, 0x1B}},
    {SDLK_BACKSPACE, {VK_BACK, 0x08}},
    {SDLK_DELETE, {VK_DELETE, 0}},
    {SDLK_INSERT, {VK_INSERT, 0}},
    {SDLK_SPACE, {VK_SPACE, 0}},
    {SDLK_UP, {VK_UP, 0}},
    {SDLK_DOWN, {VK_DOWN, 0}},
    {SDLK_LEFT, {VK_LEFT, 0}},
    {SDLK_RIGHT, {VK_RIGHT, 0}},
    {SDLK_HOME, {VK_HOME, 0}},
    {SDLK_END, {VK_END, 0}},
    {SDLK_PAGEUP, {VK_PRIOR, 0}},
    {SDLK_PAGEDOWN, {VK_NEXT, 0}},
    {SDLK_EQUALS, {VK_OEM_PLUS, 0}},
    {SDLK_PLUS, {VK_OEM_PLUS, 0}},
    {SDLK_KP_PLUS, {VK_OEM_PLUS, 0}},
    {SDLK_MINUS, {VK_OEM_MINUS, 0}},
    {SDLK_KP_MINUS, {VK_OEM_MINUS, 0}},
    {SDLK_LSHIFT, {VK_SHIFT, 0}},
    {SDLK_RSHIFT, {VK_SHIFT, 0}},
    {SDLK_LCTRL, {VK_CONTROL, 0}},
    {SDLK_RCTRL, {VK_CONTROL, 0}},
};

// Only Shift decides the case, not Caps Lock. With Ctrl+Shift, SDLK_c gives virtual key 'C' and
// character 'C'; with Ctrl alone the character is 'c', and without Ctrl it is 0.
DeviceKey letterKey(SDL_Keycode key, Uint16 modifiers) {
    auto upper = static_cast<char16_t>(key - SDLK_a + 'A');
    if (!(modifiers & KMOD_CTRL)) return DeviceKey{upper, 0};
    auto typed = (modifiers & KMOD_SHIFT) ? upper : static_cast<char16_t>(key);
    return DeviceKey{upper, typed};
}
}  // namespace

std::optional<DeviceKey> deviceKeyOf(SDL_Keycode key, SDL_Scancode place, Uint16 modifiers) {
    if (key >= SDLK_a && key <= SDLK_z) return letterKey(key, modifiers);
    if (key >= SDLK_0 && key <= SDLK_9) return DeviceKey{static_cast<UINT>(key), 0};
    // The F keys are consecutive on both sides, so F5 becomes VK_F1 + 4.
    if (key >= SDLK_F1 && key <= SDLK_F12) return DeviceKey{VK_F1 + UINT(key - SDLK_F1), 0};
    for (const KeyPair& k : namedKeys) {
        if (k.key == key) return k.device;
    }
    // Keys of other scripts carry the code point itself, which is never a Latin letter.
    if (key >= 0x80 && place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_Z)
        return letterKey(SDLK_a + (place - SDL_SCANCODE_A), modifiers);
    return std::nullopt;
}

}  // namespace platform
