/*
 * Finds a query in a text by folding both to decomposed units and comparing those. FoldedText
 * folds one character at a time and records for each unit its original range and whether a match
 * may begin there. WriterQuery folds its query the same way, looks for the units, and accepts a
 * hit only where both ends fall on such boundaries. A query of initial consonants is also compared
 * with the first unit of each syllable, and the earlier of the two hits wins. Both sides must be
 * folded with the same case setting, or equal letters would differ.
 */
#include "find/writer_match.h"

#include <algorithm>

#include "platform/api/platform.h"

namespace {
constexpr char16_t kFirstSyllable = 0xAC00;
constexpr char16_t kLastSyllable = 0xD7A3;
constexpr char16_t kFirstInitial = 0x1100;
constexpr char16_t kFirstMedial = 0x1161;
// One below the first final consonant, because remainder 0 means a syllable without one; kFinals
// counts that case too.
constexpr char16_t kFinalBase = 0x11A7;
constexpr int kMedials = 21;
constexpr int kFinals = 28;
// The largest canonical decomposition of one character is four code points.
constexpr int kMostDecomposed = 8;

// The conjoining initial for each compatibility letter ㄱ (U+3131) to ㅎ (U+314E), 0 for the
// clusters that begin no syllable.
constexpr char16_t kInitialOfLetter[] = {
    0x1100, 0x1101, 0,      0x1102, 0,      0,      0x1103, 0x1104, 0x1105, 0,
    0,      0,      0,      0,      0,      0,      0x1106, 0x1107, 0x1108, 0,
    0x1109, 0x110A, 0x110B, 0x110C, 0x110D, 0x110E, 0x110F, 0x1110, 0x1111, 0x1112,
};
constexpr char16_t kFirstLetter = 0x3131;
constexpr char16_t kLastLetter = 0x314E;

// 0 means that the character is no letter a syllable can begin with.
char16_t initialOfLetter(char16_t c) {
    if (c < kFirstLetter || c > kLastLetter) return 0;
    return kInitialOfLetter[c - kFirstLetter];
}

bool isSyllable(char16_t c) {
    return c >= kFirstSyllable && c <= kLastSyllable;
}

// Medial vowels and final consonants join the initial before them into one syllable.
bool isTrailingJamo(char16_t c) {
    return (c >= 0x1160 && c <= 0x11FF) || (c >= 0xD7B0 && c <= 0xD7FF);
}

// The folded form of one character, at most kMostDecomposed units, into out; gives its length.
int decomposedSyllable(char16_t c, char16_t* out) {
    // For 한 (U+D55C) the index is 10588: 10588 / 588 = 18 gives U+1112, the remaining 4 / 28 = 0
    // gives U+1161, and 10588 % 28 = 4 gives U+11AB.
    int index = c - kFirstSyllable;
    out[0] = static_cast<char16_t>(kFirstInitial + index / (kMedials * kFinals));
    out[1] = static_cast<char16_t>(kFirstMedial + (index % (kMedials * kFinals)) / kFinals);
    if (index % kFinals == 0) return 2;
    out[2] = static_cast<char16_t>(kFinalBase + index % kFinals);
    return 3;
}

bool startsAlone(std::u16string_view character) {
    char16_t c = character[0];
    // Combining marks begin at U+0300, so common characters skip the system call below.
    if (c < 0x300 || isSyllable(c)) return true;
    if (isTrailingJamo(c)) return false;
    WORD types[2] = {};
    GetStringTypeW(CT_CTYPE3, character.data(), static_cast<int>(character.size()), types);
    return (types[0] & C3_NONSPACING) == 0;
}

int foldedCharacter(std::u16string_view character, bool caseSensitive, char16_t* out) {
    char16_t c = character[0];
    if (c < 0x80) {
        out[0] = (!caseSensitive && c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
        return 1;
    }
    if (isSyllable(c)) return decomposedSyllable(c, out);
    auto length = static_cast<int>(character.size());
    int n = NormalizeString(NormalizationD, character.data(), length, out, kMostDecomposed);
    // Text that cannot be normalized, such as a lone surrogate, stands for itself, so every
    // character yields at least one unit.
    if (n <= 0) {
        std::copy(character.begin(), character.end(), out);
        n = length;
    }
    // Lowercasing comes after decomposing, so É becomes E and an accent, then e and the same
    // accent.
    if (!caseSensitive) CharLowerBuffW(out, static_cast<DWORD>(n));
    return n;
}

// A surrogate without its partner counts as a character of its own, so the walk over the text
// always advances.
size_t characterLength(std::u16string_view text, size_t at) {
    bool pair =
        IS_HIGH_SURROGATE(text[at]) && at + 1 < text.size() && IS_LOW_SURROGATE(text[at + 1]);
    return pair ? 2 : 1;
}
}  // namespace

FoldedText::FoldedText(std::u16string_view text, bool caseSensitive) {
    units_.reserve(text.size() + text.size() / 2);
    for (size_t at = 0; at < text.size();) {
        size_t length = characterLength(text, at);
        std::u16string_view character = text.substr(at, length);
        auto from = static_cast<std::int32_t>(at);
        auto to = static_cast<std::int32_t>(at + length);
        char16_t folded[kMostDecomposed];
        int n = foldedCharacter(character, caseSensitive, folded);
        append(std::u16string_view(folded, static_cast<size_t>(n)), from, to,
               startsAlone(character));
        at += length;
    }
}

void FoldedText::append(std::u16string_view folded, std::int32_t from, std::int32_t to,
                        bool starter) {
    for (size_t i = 0; i < folded.size(); ++i) {
        units_ += folded[i];
        from_.push_back(from);
        to_.push_back(to);
        // Only the first unit can be a boundary: 한 gives true, false, false, which keeps a match
        // from starting or ending within it.
        boundary_.push_back(i == 0 && starter);
    }
}

TextRange FoldedText::original(size_t start, size_t end) const {
    // A start past the last unit gives an empty range at the end of the original text.
    if (start >= units_.size()) {
        std::int32_t tail = to_.empty() ? 0 : to_.back();
        return TextRange{tail, tail};
    }
    return TextRange{from_[start], end > start ? to_[end - 1] : from_[start]};
}

WriterQuery::WriterQuery(std::u16string_view query, bool caseSensitive)
    : caseSensitive_(caseSensitive) {
    std::u16string_view used = query.substr(0, kSearchTextLimit);
    // The compatibility letters have no canonical decomposition, so a typed ㅎ stays U+314E here
    // and matches only that letter; initials_ holds U+1112 for the syllables.
    folded_ = FoldedText(used, caseSensitive).units();
    for (char16_t c : used) {
        char16_t initial = initialOfLetter(c);
        if (!initial) {
            // One other character makes the whole query an ordinary one, even after several
            // initials.
            initials_.clear();
            break;
        }
        initials_ += initial;
    }
}

std::optional<TextRange> WriterQuery::findIn(std::u16string_view text) const {
    return findIn(FoldedText(text, caseSensitive_));
}

std::optional<TextRange> WriterQuery::findIn(const FoldedText& text) const {
    if (folded_.empty()) return std::nullopt;
    std::optional<TextRange> typed = findTyped(text);
    if (!initialsOnly()) return typed;
    std::optional<TextRange> initials = findInitials(text);
    if (!typed) return initials;
    if (!initials) return typed;
    return typed->start <= initials->start ? typed : initials;
}

std::optional<TextRange> WriterQuery::findTyped(const FoldedText& text) const {
    const std::u16string& units = text.units();
    for (size_t at = units.find(folded_); at != std::u16string::npos;
         at = units.find(folded_, at + 1)) {
        size_t end = at + folded_.size();
        // A search for 하 meets the first two units of 한, but the end falls before the final
        // consonant and the hit is dropped.
        if (text.boundaryAt(at) && text.boundaryAt(end)) return text.original(at, end);
    }
    return std::nullopt;
}

std::optional<TextRange> WriterQuery::findInitials(const FoldedText& text) const {
    const std::u16string& units = text.units();
    for (size_t at = units.find(initials_[0]); at != std::u16string::npos;
         at = units.find(initials_[0], at + 1)) {
        if (!text.boundaryAt(at)) continue;
        if (std::optional<size_t> end = initialsFrom(text, at)) return text.original(at, *end);
    }
    return std::nullopt;
}

// Where the syllables from at, one per initial of the query, end; none when one differs.
std::optional<size_t> WriterQuery::initialsFrom(const FoldedText& text, size_t at) const {
    const std::u16string& units = text.units();
    for (char16_t initial : initials_) {
        if (at >= units.size() || units[at] != initial) return std::nullopt;
        ++at;
        while (!text.boundaryAt(at)) ++at;
    }
    return at;
}
