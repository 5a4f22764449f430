// What a label edit of the tree or the list selects, and the name it gives the node.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "config/device_limits.h"
#include "store/memo_node.h"

namespace label_rules {

// The text a label-edit notification carries: up to its terminator, but never past the room
// the notification gives (capacity 0: no room given, the terminator alone ends it).
std::u16string_view notifiedText(const char16_t* text, int capacity);

// The length of the name part that an edit of the label selects, so that typing keeps the
// extension; none when the label ends in no extension the rename would restore.
std::optional<int> namePartLength(std::u16string_view label);

// The name the node is renamed to when its label is edited to typed: a memo keeps its
// extension unless the text names one, a folder takes the text as typed. None when the text is
// empty or the name would not fit.
std::optional<std::u16string> renamedName(const MemoNode& node, std::u16string_view typed);

}  // namespace label_rules
