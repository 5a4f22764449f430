// The invariants of a parsed run list, for tests and the parser's fuzz target alike: gives ""
// when the chain is sound, else what is wrong with it.
#pragma once

#include <string>

#include "wiki/memo_document.h"

namespace testing_support {

// Reads through blockHead, so checkRun calls it only after proving that pointer. A head is
// compared with itself and passes.
inline std::string lineFieldsDiffer(const TextRun* r) {
    const TextRun* h = r->blockHead;
    if (r->kind != h->kind || r->level != h->level || r->number != h->number)
        return "a run's kind, level or number differs from its head's";
    if (r->prevBlock != h->prevBlock || r->nextBlock != h->nextBlock)
        return "a run's block links differ from its head's";
    return "";
}

// Checks one run and its link to the next one. The order matters: blockHead is tested before
// anything reads through it, and the first fault found is the one reported.
inline std::string checkRun(const TextRun* r, int length) {
    if (r->next && r->next->prev != r) return "next->prev does not lead back";
    if (!r->blockHead || r->blockHead->blockHead != r->blockHead)
        return "blockHead is not a head run";
    if (r == r->blockHead && r->flags != BaseLevel) return "a head run's flags are not BaseLevel";
    if (r->kind < Paragraph || r->kind > BulletItem) return "kind out of range";
    int bits = r->flags & kAttributeBits;
    // Subtracting one and masking clears the lowest set bit, so anything left means a second one:
    // 4 & 3 is 0 and passes, 6 & 5 is 4 and fails.
    if (bits & (bits - 1)) return "more than one attribute bit";
    if (r->srcStart < 0 || r->srcStart > length) return "srcStart outside the text";
    if (r->srcEnd > length || r->textEnd > length) return "end outside the text";
    if (r->textStart < r->srcStart) return "textStart before srcStart";
    // A textEnd below textStart stands for a run without shown text, and is then not held against
    // srcEnd.
    if (r->textEnd >= r->textStart && r->textEnd > r->srcEnd) return "textEnd after srcEnd";
    return lineFieldsDiffer(r);
}

// Both directions are checked as each head is met; the first head has no previous one, so its
// prevBlock must be null.
inline std::string checkBlockLinks(const TextRun* head, const TextRun* previousHead) {
    if (head->prevBlock != previousHead) return "prevBlock is not the previous line's head";
    if (previousHead && previousHead->nextBlock != head)
        return "nextBlock is not the next line's head";
    return "";
}

inline std::string checkChain(const MemoDocument& doc) {
    int length = 0;
    while (doc.text && doc.text[length]) ++length;
    const TextRun* first = doc.firstRun.get();
    if (length == 0) return first ? "runs for an empty text" : "";
    if (!first) return "no runs for a text";
    if (first->prev || first->blockHead != first) return "the first run is not a head";
    const TextRun* previousHead = nullptr;
    const TextRun* lastHead = nullptr;
    for (const TextRun* r = first; r; r = r->next.get()) {
        if (std::string e = checkRun(r, length); !e.empty()) return e;
        if (r == r->blockHead) {
            if (std::string e = checkBlockLinks(r, previousHead); !e.empty()) return e;
            previousHead = r;
            // Dereferencing prev is sound here: the first run is a head, and for later ones
            // checkRun on the run before has already proved the back link.
            lastHead = r;
        } else if (r->prev->blockHead != r->blockHead) {
            // srcEnd is inclusive: after a run ending at 7, the next one of the same line must
            // start at 8.
            return "a line's runs are not together";
        } else if (r->srcStart != r->prev->srcEnd + 1) {
            return "a line's source spans do not follow each other";
        }
        // Between lines a gap is allowed, but not an overlap: after srcEnd 7 the next run may
        // start at 8 or later.
        if (r->next && r->next->srcStart <= r->srcEnd) return "source spans overlap";
    }
    if (lastHead && lastHead->nextBlock) return "the last line has a nextBlock";
    return "";
}

}  // namespace testing_support
