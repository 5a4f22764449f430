// Whether a memo file may hold a search text, decided on the file's bytes in the encoding it
// is read in (UTF-8, UTF-16 after its byte-order mark, else code page 949), without decoding.
// A yes is only a candidate: the memo is then read as the editor would and searched there.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The search text in each form a memo file may hold it in.
struct EncodedSearch {
    std::u16string text;  // the part used, at most 255 characters
    // None where no memo in that encoding can hold the text.
    std::optional<std::string> utf8;
    std::optional<std::string> codePage;
    std::string utf16le;
    std::string utf16be;
    // The bytes cannot decide (an empty text, line ends, a NUL, U+FFFD, half of a pair):
    // every memo is a candidate.
    bool everyMemo = false;
    // For a match that ignores case and form: the text composed and decomposed, each in
    // UTF-8, and its ASCII letters compared without case.
    std::vector<std::string> utf8Forms;
    bool asciiCaseIgnored = false;
};

// The exact search: case and form count.
EncodedSearch encodeSearch(std::u16string_view searched);
// The search of a writer's match (find/writer_match.h): a memo is a candidate where it may hold
// the text in either normalization form and, unless case counts, in any case.
EncodedSearch encodeWriterSearch(std::u16string_view searched, bool caseSensitive);

// False only when the memo read from these bytes certainly does not hold the text.
bool mayHold(std::string_view bytes, const EncodedSearch& search);
