// The desktop's primary selection, as X11 has it: the text selected last in any text field,
// which a middle click pastes. It is apart from the clipboard, which Copy and Paste use.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The desktop's side, for a backend that has one; both speak the device's text (UTF-16 with
// CR LF line ends). Without one, an offer goes nowhere and there is nothing to paste.
struct HostPrimarySelection {
    std::function<void(std::u16string_view text)> publish;
    std::function<std::optional<std::u16string>()> fetch;
};
void setHostPrimarySelection(HostPrimarySelection host);

// Text the user has just selected becomes the primary selection.
void offerPrimarySelection(std::u16string_view text);
// What a middle click pastes: the primary selection, from this program or another.
std::optional<std::u16string> primarySelectionText();

}  // namespace platform
