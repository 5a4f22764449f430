// Where the input method's candidate window belongs: at the caret of the edit control that
// has the focus, in device screen pixels.
#pragma once

#include <optional>

#include "platform/api/types.h"

namespace platform {

// The caret's rectangle (one line high) when the focus is in an edit control; none otherwise.
std::optional<RECT> focusCaretRect();

}  // namespace platform
