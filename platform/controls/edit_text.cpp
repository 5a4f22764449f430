/*
 * Edits a UTF-16 text with its selection and reports each change as a replaced span for a layout
 * to follow. Inserting, deleting, undo and redo all end in replace, which alters the text and sets
 * the caret; setText alone assigns the text directly. An undoable edit stores its step before
 * calling replace, while the text to be removed can still be read. Undo and redo pass steps
 * between two lists, and a new edit clears the redo list because its positions would no longer
 * match the text.
 */
#include "platform/controls/edit_text.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/gdi/clusters.h"

namespace platform {

namespace {
// How much of `with` fits in `room` units without ending inside a pair.
size_t fitting(std::u16string_view with, size_t room) {
    if (with.size() <= room) return with.size();
    size_t n = room;
    // With room 3, "ab" followed by a surrogate pair gives 2, as unit 2 is the pair's first half.
    if (n > 0 && IS_HIGH_SURROGATE(with[n - 1])) --n;
    // Reading with[n] is in range because n is at most room, which is below the size here.
    if (n > 0 && with[n - 1] == u'\r' && with[n] == u'\n') --n;
    return n;
}
}  // namespace

std::u16string_view EditText::selectedText() const {
    return std::u16string_view(text_).substr(selectionStart(), selectionEnd() - selectionStart());
}

size_t EditText::snapped(size_t p) const {
    p = std::min(p, text_.size());
    return isClusterBoundary(text_, p) ? p : clusterStart(text_, p);
}

void EditText::select(size_t anchor, size_t caret) {
    anchor_ = snapped(anchor);
    caret_ = snapped(caret);
}

void EditText::setSelection(long long start, long long end) {
    // Dropping the selection leaves the caret where it is. Any other negative start counts as the
    // end of the text, and the sign is tested before the cast, which would turn it into a huge
    // number. Start may lie after end: 5 and 2 put the anchor at 5 and the caret at 2.
    if (start == -1) {
        anchor_ = caret_;
        return;
    }
    size_t length = text_.size();
    size_t s = start < 0 ? length : std::min<size_t>(static_cast<size_t>(start), length);
    size_t e = end < 0 ? length : std::min<size_t>(static_cast<size_t>(end), length);
    select(s, e);
}

// Needs start <= end <= the text's length, since end - start is unsigned. It records nothing; the
// history is the caller's part.
TextChange EditText::replace(size_t start, size_t end, std::u16string_view with) {
    text_.replace(start, end - start, with);
    size_t caret = start + with.size();
    // New text can join what follows it: "e" inserted at 0 before a combining accent leaves the
    // caret at 1, inside the new cluster, so it moves to 2.
    if (!isClusterBoundary(text_, caret))
        caret = with.empty() ? clusterStart(text_, caret) : clusterEnd(text_, caret);
    anchor_ = caret_ = caret;
    return TextChange{start, end - start, with.size()};
}

TextChange EditText::setText(std::u16string_view text) {
    // Built before the assignment, which loses the old length.
    TextChange change{0, text_.size(), text.size()};
    text_.assign(text);
    anchor_ = caret_ = 0;
    emptyUndo();
    return change;
}

TextChange EditText::replaceSelection(std::u16string_view with, bool canUndo, bool typing,
                                      bool& truncated) {
    size_t start = selectionStart(), end = selectionEnd();
    size_t kept = text_.size() - (end - start);
    // The text can already be over the limit, through setText or a lowered limit, and the plain
    // subtraction would wrap. With limit 10, 12 units of text and 3 selected, 9 are kept and 1
    // fits.
    size_t room = limit_ > kept ? limit_ - kept : 0;
    size_t n = fitting(with, room);
    truncated = n < with.size();
    with = with.substr(0, n);
    // Typing into a full text ends here, with truncated set and the history untouched.
    if (with.empty() && start == end) return TextChange{start, 0, 0};
    // Older steps hold positions in the text as it was, so they cannot outlive a change that is
    // not recorded.
    if (!canUndo) {
        emptyUndo();
    } else if (typing && extendsTyping(start, end, with)) {
        // The step keeps its start and removed text, so one undo also brings back a selection that
        // the first letter replaced.
        undo_.back().inserted += with;
        redo_.clear();
    } else {
        record(Edit{start, text_.substr(start, end - start), std::u16string(with),
                    typing ? Step::Typing : Step::Other});
    }
    return replace(start, end, with);
}

namespace {
bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0x3000;
}
}  // namespace

// Typing goes on the last typing step when it follows it, until a word starts after blanks.
bool EditText::extendsTyping(size_t start, size_t end, std::u16string_view with) const {
    if (undo_.empty() || start != end || with.empty()) return false;
    const Edit& last = undo_.back();
    // The new text must start where the last typing ended: "ab" typed at 5 is continued only at 7.
    if (last.step != Step::Typing || start != last.start + last.inserted.size()) return false;
    bool afterBlank = !last.inserted.empty() && isBlank(last.inserted.back());
    return !(afterBlank && !isBlank(with.front()));
}

// A new step ends what could be redone; the oldest steps go past the bounds.
void EditText::record(Edit edit) {
    redo_.clear();
    undo_.push_back(std::move(edit));
    size_t units = 0;
    // Counted afresh, because merging lets a step grow after it was recorded.
    for (const Edit& e : undo_) units += e.units();
    // The newest step stays even when it alone exceeds kMostUnits, so the latest change can be
    // undone.
    while (undo_.size() > 1 && (undo_.size() > kMostSteps || units > kMostUnits)) {
        units -= undo_.front().units();
        undo_.pop_front();
    }
}

void EditText::emptyUndo() {
    undo_.clear();
    redo_.clear();
}

TextChange EditText::deleteCharacter(bool forwards) {
    Step step = Step::Other;
    if (!hasSelection()) {
        size_t other = forwards ? nextCharacter(caret_) : previousCodePoint(caret_);
        if (other == caret_) return TextChange{caret_, 0, 0};
        // Selecting the character to delete lets the code below treat both cases alike.
        anchor_ = other;
        step = forwards ? Step::DeletingForward : Step::DeletingBack;
    }
    size_t start = selectionStart(), end = selectionEnd();
    std::u16string removed = text_.substr(start, end - start);
    Edit* last = undo_.empty() ? nullptr : &undo_.back();
    // Deleting forwards leaves the caret in place, so the starts match; deleting back ends where
    // the last step began. Backspace at 5 removes [4, 5), and the next one removes [3, 4), whose
    // end is that step's start.
    bool merges = step != Step::Other && last && last->step == step && last->inserted.empty() &&
                  (forwards ? start : end) == last->start;
    if (merges) {
        // The pieces are joined in text order, so undo can insert them in one go.
        last->removed = forwards ? last->removed + removed : removed + last->removed;
        last->start = start;
        redo_.clear();
    } else {
        record(Edit{start, std::move(removed), u"", step});
    }
    return replace(start, end, u"");
}

TextChange EditText::undo() {
    return apply(undo_, redo_, true);
}

TextChange EditText::redo() {
    return apply(redo_, undo_, false);
}

// Takes the last step of one list, undoes or redoes it, and keeps it on the other, where it
// merges with nothing.
TextChange EditText::apply(std::deque<Edit>& from, std::deque<Edit>& to, bool back) {
    if (from.empty()) return TextChange{caret_, 0, 0};
    Edit edit = std::move(from.back());
    from.pop_back();
    // Both refer into edit, so it may be moved to the other list only after replace. For start 2,
    // removed "ab" and inserted "x", undo replaces [2, 3) with "ab" and redo replaces [2, 4) with
    // "x".
    const std::u16string& now = back ? edit.inserted : edit.removed;
    const std::u16string& was = back ? edit.removed : edit.inserted;
    TextChange change = replace(edit.start, edit.start + now.size(), was);
    edit.step = Step::Other;
    to.push_back(std::move(edit));
    return change;
}

size_t EditText::previousCharacter(size_t p) const {
    return clusterStart(text_, std::min(p, text_.size()));
}

size_t EditText::nextCharacter(size_t p) const {
    return clusterEnd(text_, p);
}

// A CR LF and a surrogate pair go whole; a mark or a Hangul letter goes alone.
size_t EditText::previousCodePoint(size_t p) const {
    p = std::min(p, text_.size());
    if (p == 0) return 0;
    size_t q = p - 1;
    // The first unit has nothing before it to pair with, and q - 1 would wrap.
    if (q == 0) return 0;
    bool pair = IS_SURROGATE_PAIR(text_[q - 1], text_[q]);
    bool lineEnd = text_[q] == u'\n' && text_[q - 1] == u'\r';
    return pair || lineEnd ? q - 1 : q;
}

void EditText::wordAt(size_t p, size_t& start, size_t& end) const {
    wordAround(text_, p, start, end);
}

size_t EditText::nextWord(size_t p) const {
    return nextWordStart(text_, p);
}

size_t EditText::previousWord(size_t p) const {
    return previousWordStart(text_, p);
}

}  // namespace platform
