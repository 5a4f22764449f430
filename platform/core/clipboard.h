// The clipboard's text for the platform's own parts: the edit control and the script.
#pragma once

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
// Drops every format and closes the clipboard: a fresh one for the next session.
void resetClipboard();

}  // namespace platform
