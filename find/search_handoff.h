// The search text that the browser hands to the editor when it opens a memo it found, so that
// the editor selects the first match and its find bar goes on with the same text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

void handSearchToEditor(std::u16string_view text);
// The text handed over since the last take, once.
std::optional<std::u16string> takeHandedSearch();
