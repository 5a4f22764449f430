// The clipboard's text for the platform's own parts: the edit control and the script.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/api/window.h"

namespace platform {

// The text of format 1, read no further than its block's size; none when there is none or
// the clipboard cannot be opened.
std::optional<std::u16string> clipboardText();
// Replaces the clipboard's contents with the text; false when it cannot be opened.
bool setClipboardText(std::u16string_view text, HWND owner = nullptr);
// Drops every format, closes the clipboard and forgets the desktop's: a fresh one for the
// next session.
void resetClipboard();

// The desktop's clipboard, for a backend that has one. publish gets the text of format 1 each
// time a change of it is closed; fetch gives the desktop's text, or none, and a text that
// differs from the one last seen there becomes format 1 when the clipboard is next opened.
// Both speak the device's text: UTF-16 with CR LF line ends.
struct HostClipboard {
    std::function<void(std::u16string_view text)> publish;
    std::function<std::optional<std::u16string>()> fetch;
};
void setHostClipboard(HostClipboard host);

}  // namespace platform
