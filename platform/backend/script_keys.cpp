/*
 * Turns key names and plain text into injected key events. parseKeyName strips the modifier
 * prefixes, then tries function keys, the name table and last a single character; pressKey plays
 * the resulting stroke with its modifiers held around it. typeText skips the names and goes
 * character by character. Both send a bare character where no virtual key fits.
 */
#include "platform/backend/script_keys.h"

#include <cctype>
#include <cstring>

#include "platform/api/messages.h"
#include "platform/backend/script.h"
#include "platform/base/text.h"
#include "platform/core/input.h"

namespace platform {

namespace {
struct NamedKey {
    const char* name;
    UINT vk;
    char16_t ch;
};

// A bare "+" or "-" parses as a character without a virtual key, so plus and minus are the names
// that press the keys themselves, as in ctrl+plus.
const NamedKey namedKeys[] = {
    {"Enter", VK_RETURN, u'\r'},
    {"Tab", VK_TAB, u'\t'},
    {"Escape", VK_ESCAPE, 0x1B},
    {"Back", VK_BACK, 0x08},
    {"Delete", VK_DELETE, 0},
    {"Up", VK_UP, 0},
    {"Down", VK_DOWN, 0},
    {"Left", VK_LEFT, 0},
    {"Right", VK_RIGHT, 0},
    {"Home", VK_HOME, 0},
    {"End", VK_END, 0},
    {"PageUp", VK_PRIOR, 0},
    {"PageDown", VK_NEXT, 0},
    {"Space", VK_SPACE, u' '},
    {"Insert", VK_INSERT, 0},
    {"plus", VK_OEM_PLUS, u'+'},
    {"minus", VK_OEM_MINUS, u'-'},
};

// F1 to F12.
std::optional<UINT> functionKey(const std::string& name) {
    // A lone "f" is too short to match and goes on to be parsed as the letter.
    if (name.size() < 2 || (name[0] != 'F' && name[0] != 'f')) return std::nullopt;
    std::optional<int> n = parseInt(name.substr(1));
    if (!n || *n < 1 || *n > 12) return std::nullopt;
    return VK_F1 + static_cast<UINT>(*n - 1);
}

bool startsWithIgnoreCase(const std::string& s, const char* prefix) {
    size_t n = strlen(prefix);
    // The strict comparison wants something after the prefix, so "ctrl+" alone is not stripped and
    // ends up as an unknown name.
    return s.size() > n && strncasecmp(s.c_str(), prefix, n) == 0;
}

// Letters share the code of their capital, so 'a' and 'A' both give 0x41; 0 means no key.
UINT virtualKeyOf(char16_t c) {
    if (c >= 'a' && c <= 'z') return static_cast<UINT>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
    if (c == ' ') return VK_SPACE;
    return 0;
}
}  // namespace

std::optional<KeyStroke> parseKeyName(const std::string& keyText) {
    KeyStroke key;
    std::string name = keyText;
    // Takes the prefixes in either order: "shift+ctrl+a" sets both flags and leaves "a".
    for (;;) {
        if (startsWithIgnoreCase(name, "ctrl+")) {
            key.ctrl = true;
            name = name.substr(5);
        } else if (startsWithIgnoreCase(name, "shift+")) {
            key.shift = true;
            name = name.substr(6);
        } else {
            break;
        }
    }
    if (std::optional<UINT> f = functionKey(name)) {
        key.vk = *f;
        return key;
    }
    for (const NamedKey& k : namedKeys) {
        if (strcasecmp(name.c_str(), k.name) == 0) {
            key.vk = k.vk;
            // With Ctrl a sign types nothing; the key alone reaches the accelerators.
            key.ch = key.ctrl && k.vk != VK_SPACE && k.ch >= u' ' ? 0 : k.ch;
            return key;
        }
    }
    std::u16string text = fromUtf8(name);
    // Counted in UTF-16 units, so a character that needs a surrogate pair is refused too.
    if (text.size() != 1) return std::nullopt;
    char16_t c = text[0];
    if (key.shift && c >= 'a' && c <= 'z') c = static_cast<char16_t>(c - 'a' + 'A');
    key.vk = virtualKeyOf(c);
    key.ch = c;
    return key;
}

void pressKey(const KeyStroke& key) {
    if (key.ctrl) injectKey(VK_CONTROL, true);
    if (key.shift) injectKey(VK_SHIFT, true);
    if (key.vk) {
        injectKey(key.vk, true, key.ch);
        injectKey(key.vk, false);
    } else {
        injectChar(key.ch);
    }
    // Modifiers are released in the reverse of the order they were pressed.
    if (key.shift) injectKey(VK_SHIFT, false);
    if (key.ctrl) injectKey(VK_CONTROL, false);
}

void typeText(const std::u16string& text) {
    for (char16_t c : text) {
        UINT vk = c < 0x80 ? virtualKeyOf(c) : 0;
        if (vk) {
            // The character travels with the key press, so a capital needs no Shift around it.
            injectKey(vk, true, c);
            injectKey(vk, false);
        } else {
            injectChar(c);
        }
    }
}

}  // namespace platform
