// Checks against what the INI loader does: the first line it would reject, so that start-up can
// say where a file went wrong, and whether a value can be written so that it loads back whole.
#pragma once

#include <optional>
#include <string_view>

namespace config {

// The number (from 1) of the first line that makes the loader reject the whole file: one
// that is neither blank, a comment, a [section] nor a name = value line, or is too long.
std::optional<int> firstRejectedLine(std::string_view bytes);

// Whether the UTF-8 value, written for the key, loads back as itself: not one holding both
// quote kinds where it needs quotes, a line end, or more than a line holds.
bool iniHoldsWhole(std::string_view key, std::string_view value);

}  // namespace config
