/*
 * Translates X key symbols in two independent ways: into a device key and into the text the key
 * types. The key goes by way of SDL's key codes and modifiers, so that deviceKeyOf alone decides
 * on the virtual key and its character. The text comes from the symbol's code point, converted
 * through UTF-16 to UTF-8.
 */
#include "platform/backend/x11_keys.h"

#include <X11/X.h>
#include <X11/keysym.h>

#include "platform/base/text.h"

namespace platform {

namespace {
struct SymPair {
    unsigned keysym;
    SDL_Keycode key;
};

const SymPair namedSyms[] = {
    {XK_Return, SDLK_RETURN},    {XK_KP_Enter, SDLK_KP_ENTER}, {XK_Tab, SDLK_TAB},
    {XK_ISO_Left_Tab, SDLK_TAB}, {XK_Escape, SDLK_ESCAPE},     {XK_BackSpace, SDLK_BACKSPACE},
    {XK_Delete, SDLK_DELETE},    {XK_Insert, SDLK_INSERT},     {XK_Up, SDLK_UP},
    {XK_Down, SDLK_DOWN},        {XK_Left, SDLK_LEFT},         {XK_Right, SDLK_RIGHT},
    {XK_Home, SDLK_HOME},        {XK_End, SDLK_END},           {XK_Prior, SDLK_PAGEUP},
    {XK_Next, SDLK_PAGEDOWN},    {XK_Shift_L, SDLK_LSHIFT},    {XK_Shift_R, SDLK_RSHIFT},
    {XK_Control_L, SDLK_LCTRL},  {XK_Control_R, SDLK_RCTRL},
};

// SDL names printable keys by their unshifted character, letters in lower case.
std::optional<SDL_Keycode> sdlKeyOf(unsigned keysym) {
    // Must come before the next test, whose range also holds the capitals and would pass them on
    // unchanged: XK_C has to become 'c'.
    if (keysym >= XK_A && keysym <= XK_Z) return static_cast<SDL_Keycode>(keysym - XK_A + 'a');
    if (keysym >= XK_space && keysym <= XK_asciitilde) return static_cast<SDL_Keycode>(keysym);
    if (keysym >= XK_F1 && keysym <= XK_F12) return SDL_Keycode(SDLK_F1 + (keysym - XK_F1));
    for (const SymPair& p : namedSyms) {
        if (p.keysym == keysym) return p.key;
    }
    return std::nullopt;
}

// Other bits of the state, such as Alt or the locks, are dropped.
Uint16 sdlModifiersOf(unsigned state) {
    Uint16 mod = KMOD_NONE;
    if (state & ShiftMask) mod |= KMOD_SHIFT;
    if (state & ControlMask) mod |= KMOD_CTRL;
    return mod;
}

// Latin-1 symbols are their code points; others carry theirs above 0x01000000.
char32_t codePointOf(unsigned keysym) {
    if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF)) return keysym;
    if ((keysym & 0xFF000000u) == 0x01000000u) return keysym & 0x00FFFFFFu;
    return 0;
}
}  // namespace

std::optional<DeviceKey> deviceKeyOfKeysym(unsigned keysym, unsigned state) {
    std::optional<SDL_Keycode> key = sdlKeyOf(keysym);
    if (!key) return std::nullopt;
    // No scancode is known here, so deviceKeyOf cannot fall back on the key's place.
    return deviceKeyOf(*key, SDL_SCANCODE_UNKNOWN, sdlModifiersOf(state));
}

std::string textOfKeysym(unsigned keysym, unsigned state) {
    if (state & (ControlMask | Mod1Mask)) return "";
    char32_t c = codePointOf(keysym);
    // This also drops the 0 that codePointOf gives for a symbol without a character.
    if (c < 0x20 || c == 0x7F || c > 0x10FFFF) return "";
    std::u16string units;
    if (c >= 0x10000) {
        // Splits the code point into a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose upper
        // bits give 0xD83D and whose lower ten give 0xDE00.
        c -= 0x10000;
        units = {static_cast<char16_t>(0xD800 + (c >> 10)),
                 static_cast<char16_t>(0xDC00 + (c & 0x3FF))};
    } else {
        units = {static_cast<char16_t>(c)};
    }
    return toUtf8(units);
}

}  // namespace platform
