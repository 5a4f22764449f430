// The main window's title while a memo is open: "Brenquil-" and the memo's name, with "* "
// before the name while it has unsaved changes.
#pragma once

#include <string>
#include <string_view>

constexpr int kTitleCapacity = 60;  // characters with the terminator

// A title longer than the 59 characters that fit is cut without splitting a surrogate pair
// and ends in "…".
std::u16string editorTitle(std::u16string_view name, bool modified);
