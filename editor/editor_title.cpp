/*
 * Composes prefix, modified mark and memo name into one string, then shortens it if it exceeds the
 * capacity.
 */
#include "editor/editor_title.h"

namespace {
constexpr std::u16string_view kPrefix = u"Brenquil-";
constexpr std::u16string_view kModifiedMark = u"* ";
constexpr char16_t kEllipsis = u'\u2026';

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
}  // namespace

std::u16string editorTitle(std::u16string_view name, bool modified) {
    std::u16string title(kPrefix);
    if (modified) title += kModifiedMark;
    title += name;
    constexpr std::size_t kFits = kTitleCapacity - 1;
    if (title.size() <= kFits) return title;
    std::size_t keep = kFits - 1;
    // Of the 59 that fit, 58 stay before the ellipsis, or 57 if the 58th would open a surrogate
    // pair.
    if (isHighSurrogate(title[keep - 1])) --keep;
    title.resize(keep);
    title += kEllipsis;
    return title;
}
