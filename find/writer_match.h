// The matching a writer expects of a search over memos: case ignored unless asked for, the
// normalization form ignored (a decomposed name or text matches the composed query and the
// other way round), and a query of Hangul initial consonants alone (ㅎㄱ) matching words whose
// syllables begin with them (한글). A match is given in the searched text's own positions and
// covers whole characters: it never ends inside a syllable or before a combining mark.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "find/text_search.h"

// A text brought to the form matching compares: canonically decomposed and, unless case
// counts, lowercased; each unit remembers the character of the original it comes from.
class FoldedText {
  public:
    FoldedText(std::u16string_view text, bool caseSensitive);

    const std::u16string& units() const { return units_; }
    // A match may begin at unit i (or end before it): a new character that combines with none
    // before it starts there.
    bool boundaryAt(size_t i) const { return i >= units_.size() || boundary_[i]; }
    // The original range of the characters that units [start, end) come from.
    TextRange original(size_t start, size_t end) const;

  private:
    void append(std::u16string_view folded, std::int32_t from, std::int32_t to, bool starter);

    std::u16string units_;
    std::vector<std::int32_t> from_;
    std::vector<std::int32_t> to_;
    std::vector<bool> boundary_;
};

class WriterQuery {
  public:
    WriterQuery(std::u16string_view query, bool caseSensitive);

    bool empty() const { return folded_.empty(); }
    // Every character is a Hangul initial consonant.
    bool initialsOnly() const { return !initials_.empty(); }
    bool caseSensitive() const { return caseSensitive_; }

    // The first match in text, in the text's positions.
    std::optional<TextRange> findIn(std::u16string_view text) const;
    std::optional<TextRange> findIn(const FoldedText& text) const;

  private:
    std::optional<TextRange> findTyped(const FoldedText& text) const;
    std::optional<TextRange> findInitials(const FoldedText& text) const;
    std::optional<size_t> initialsFrom(const FoldedText& text, size_t at) const;

    std::u16string folded_;
    std::u16string initials_;  // the conjoining initial of each character, for initialsOnly
    bool caseSensitive_;
};
