/*
 * Moves from an offset in UTF-16 text to the cluster or word boundary beside it. The cluster
 * functions first compare two neighbouring code units and ask ICU only when those might join,
 * while the word functions go to ICU for any text that is not empty. All of them share breaksOver,
 * which points a kept iterator at the caller's text, so an iterator is good only until the next
 * call of its kind on the same thread. Offsets past the end count as the end.
 */
#include "platform/gdi/clusters.h"

#include <unicode/ubrk.h>

#include <algorithm>
#include <memory>

namespace platform {

namespace {
struct BreakCloser {
    void operator()(UBreakIterator* it) const { ubrk_close(it); }
};
using Breaks = std::unique_ptr<UBreakIterator, BreakCloser>;

// One iterator of each kind, opened once: opening one reads ICU's rules.
UBreakIterator* breaksOver(UBreakIteratorType type, std::u16string_view text) {
    // An iterator holds a position and a text, so each thread keeps its own pair.
    thread_local Breaks characters, words;
    Breaks& kept = type == UBRK_CHARACTER ? characters : words;
    UErrorCode status = U_ZERO_ERROR;
    if (!kept) kept.reset(ubrk_open(type, "", nullptr, 0, &status));
    status = U_ZERO_ERROR;
    // ICU refers to the text without copying it, so the iterator must not be used once the
    // caller's text is gone.
    ubrk_setText(kept.get(), text.data(), static_cast<int32_t>(text.size()), &status);
    return kept.get();
}

// Latin letters, controls and precomposed Hangul syllables never join what is beside them,
// so most text needs no look at ICU's rules.
bool standsAlone(char16_t u) {
    return u < 0x300 || (u >= 0xAC00 && u <= 0xD7A3);
}
bool splitsBetween(char16_t before, char16_t after) {
    // Both sides must stand alone: in "e" followed by U+0301 the second unit fails, and ICU
    // decides.
    return standsAlone(before) && standsAlone(after) && !(before == u'\r' && after == u'\n');
}

bool isBlank(char16_t u) {
    // Line breaks are not blank, so word moves can stop at them.
    return u == u' ' || u == u'\t' || u == 0x3000 || u == 0xA0;
}
}  // namespace

size_t clusterEnd(std::u16string_view text, size_t start) {
    if (start >= text.size()) return text.size();
    if (start + 1 == text.size() || splitsBetween(text[start], text[start + 1])) return start + 1;
    UBreakIterator* it = breaksOver(UBRK_CHARACTER, text);
    int32_t end = ubrk_following(it, static_cast<int32_t>(start));
    return end == UBRK_DONE ? text.size() : static_cast<size_t>(end);
}

size_t clusterStart(std::u16string_view text, size_t end) {
    if (end == 0) return 0;
    end = std::min(end, text.size());
    if (end == 1 || splitsBetween(text[end - 2], text[end - 1])) return end - 1;
    // Found from the cluster's end, since ICU moves an offset inside a pair to its start.
    UBreakIterator* it = breaksOver(UBRK_CHARACTER, text);
    // For "e" plus U+0301 and end = 2, this goes from 1 to 2, and the step back gives 0.
    ubrk_following(it, static_cast<int32_t>(end - 1));
    int32_t start = ubrk_previous(it);
    return start == UBRK_DONE ? 0 : static_cast<size_t>(start);
}

bool isClusterBoundary(std::u16string_view text, size_t position) {
    if (position == 0 || position >= text.size()) return true;
    if (splitsBetween(text[position - 1], text[position])) return true;
    return ubrk_isBoundary(breaksOver(UBRK_CHARACTER, text), static_cast<int32_t>(position)) != 0;
}

size_t nextWordStart(std::u16string_view text, size_t position) {
    UBreakIterator* it = breaksOver(UBRK_WORD, text);
    // In "ab  cd" from 0, the first boundary is 2, a blank, so the loop goes on to 4. Trailing
    // blanks lead to the end of the text.
    int32_t at = ubrk_following(it, static_cast<int32_t>(std::min(position, text.size())));
    while (at != UBRK_DONE && static_cast<size_t>(at) < text.size() && isBlank(text[at]))
        at = ubrk_next(it);
    return at == UBRK_DONE ? text.size() : static_cast<size_t>(at);
}

size_t previousWordStart(std::u16string_view text, size_t position) {
    UBreakIterator* it = breaksOver(UBRK_WORD, text);
    int32_t at = ubrk_preceding(it, static_cast<int32_t>(std::min(position, text.size())));
    while (at != UBRK_DONE && at > 0 && isBlank(text[at])) at = ubrk_previous(it);
    return at == UBRK_DONE ? 0 : static_cast<size_t>(at);
}

void wordAround(std::u16string_view text, size_t position, size_t& start, size_t& end) {
    start = end = std::min(position, text.size());
    if (text.empty()) return;
    if (start == text.size()) --start;
    UBreakIterator* it = breaksOver(UBRK_WORD, text);
    auto at = static_cast<int32_t>(start);
    // In "ab cd", position 5 was moved back to 4, which is no boundary, so first is 3 and last is
    // 5.
    int32_t first = ubrk_isBoundary(it, at) ? at : ubrk_preceding(it, at);
    int32_t last = ubrk_following(it, first);
    start = static_cast<size_t>(first);
    end = last == UBRK_DONE ? text.size() : static_cast<size_t>(last);
}

}  // namespace platform
