// Boundaries of the characters a reader sees (ICU's grapheme clusters) and of words, shared by
// the GDI's measuring and the edit control's moves.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

size_t clusterEnd(std::u16string_view text, size_t start);  // one past the cluster at start
size_t clusterStart(std::u16string_view text, size_t end);  // the start of the cluster before end
bool isClusterBoundary(std::u16string_view text, size_t position);

// Word boundaries: the start of the next and of the previous word that is not blank, and the
// word, blank run or mark around a position.
size_t nextWordStart(std::u16string_view text, size_t position);
size_t previousWordStart(std::u16string_view text, size_t position);
void wordAround(std::u16string_view text, size_t position, size_t& start, size_t& end);

}  // namespace platform
