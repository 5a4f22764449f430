/*
 * Joins the device's clipboard and primary selection to SDL's through a pair of hooks each:
 * publish sends device text out, fetch brings desktop text in. Text is converted on every
 * crossing, in both encoding and line ends, so neither side sees the other's form.
 */
#include "platform/backend/host_clipboard.h"

#include <SDL.h>

#include "platform/base/text.h"
#include "platform/core/clipboard.h"
#include "platform/core/primary_selection.h"

namespace platform {

// Drops a CR only when an LF follows: "a\r\nb" becomes "a\nb", while a lone CR stays.
std::string toDesktopText(std::u16string_view deviceText) {
    std::u16string lf;
    lf.reserve(deviceText.size());
    for (std::size_t i = 0; i < deviceText.size(); ++i) {
        if (deviceText[i] == u'\r' && i + 1 < deviceText.size() && deviceText[i + 1] == u'\n')
            continue;
        lf += deviceText[i];
    }
    return toUtf8(lf);
}

std::u16string toDeviceText(std::string_view desktopText) {
    std::u16string text = fromUtf8(desktopText);
    std::u16string crlf;
    crlf.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An LF that already has its CR is left alone, so "a\r\nb" passes unchanged and "a\nb"
        // gains a CR.
        bool bareLf = text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r');
        if (bareLf) crlf += u'\r';
        crlf += text[i];
    }
    return crlf;
}

namespace {
// The desktop's text through one of SDL's getters, which hands it over to be freed.
std::optional<std::u16string> desktopText(SDL_bool (*has)(), char* (*get)()) {
    // No text is reported as none, which differs from an empty string.
    if (!has()) return std::nullopt;
    char* utf8 = get();
    if (!utf8) return std::nullopt;
    // The conversion makes its own copy, so SDL's buffer can be freed right after it.
    std::u16string text = toDeviceText(utf8);
    SDL_free(utf8);
    return text;
}

// X11's primary selection: what the user selected last anywhere, pasted by a middle click.
void connectPrimarySelection() {
    HostPrimarySelection host;
    host.publish = [](std::u16string_view text) {
        SDL_SetPrimarySelectionText(toDesktopText(text).c_str());
    };
    host.fetch = [] {
        return desktopText(SDL_HasPrimarySelectionText, SDL_GetPrimarySelectionText);
    };
    setHostPrimarySelection(std::move(host));
}
}  // namespace

// The hooks call SDL each time they run, so they need its video up then, not just now.
void connectDesktopClipboard() {
    HostClipboard host;
    host.publish = [](std::u16string_view text) {
        SDL_SetClipboardText(toDesktopText(text).c_str());
    };
    host.fetch = [] { return desktopText(SDL_HasClipboardText, SDL_GetClipboardText); };
    setHostClipboard(std::move(host));
    connectPrimarySelection();
}

// Default-made hosts take the place of both, which drops the hooks into SDL.
void disconnectDesktopClipboard() {
    setHostClipboard(HostClipboard{});
    setHostPrimarySelection(HostPrimarySelection{});
}

}  // namespace platform
