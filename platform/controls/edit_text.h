// The edit control's document: its text, selection, length limit and undo history, apart
// from the view that lays it out and draws it.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace platform {

// What one change did, for the layout to follow: units [start, start + removed) became
// inserted units.
struct TextChange {
    size_t start = 0;
    size_t removed = 0;
    size_t inserted = 0;
};

class EditText {
  public:
    static constexpr size_t kDefaultLimit = 32767;

    const std::u16string& text() const { return text_; }
    size_t length() const { return text_.size(); }

    // Selection: anchor is where it started, caret where it ends; start() <= end().
    size_t anchor() const { return anchor_; }
    size_t caret() const { return caret_; }
    size_t selectionStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
    size_t selectionEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
    bool hasSelection() const { return anchor_ != caret_; }
    std::u16string_view selectedText() const;

    // Positions are moved back off the middle of a cluster: a surrogate pair, a CR LF pair, a
    // base with its marks, the letters of one Hangul syllable.
    size_t snapped(size_t position) const;
    void select(size_t anchor, size_t caret);
    // EM_SETSEL: -1 as start drops the selection, a negative end means the end of the text.
    void setSelection(long long start, long long end);

    // Replaces the whole text; no undo history, no limit, caret at 0.
    TextChange setText(std::u16string_view text);
    // Replaces the selection, cut to the limit without splitting a pair; truncated tells when
    // the limit cut it. Typing merges with the previous typing into one undo step up to the
    // start of the next word; a change that cannot be undone empties the history. A caret
    // that would fall inside a cluster goes past it after an insert, before it after a delete.
    TextChange replaceSelection(std::u16string_view with, bool canUndo, bool typing,
                                bool& truncated);
    // Deletes the selection, or else from the caret the last code point before it or the
    // cluster after it. Deletions in one direction merge into one undo step.
    TextChange deleteCharacter(bool forwards);

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    void emptyUndo();
    // Undoes the last step, or does again the last undone one (until another change). Each
    // gives an empty change when there is no step.
    TextChange undo();
    TextChange redo();

    size_t limit() const { return limit_; }
    void setLimit(size_t limit) { limit_ = limit ? limit : kMaxLimit; }

    // The start of the cluster before, and the end of the cluster at, a position.
    size_t previousCharacter(size_t position) const;
    size_t nextCharacter(size_t position) const;
    // The word around a position by ICU's word boundaries: a word, a run of blanks or a mark.
    void wordAt(size_t position, size_t& start, size_t& end) const;
    size_t nextWord(size_t position) const;
    size_t previousWord(size_t position) const;

  private:
    static constexpr size_t kMaxLimit = 0x7FFFFFFE;
    // The history holds at most this many steps and this many units of text; the oldest go.
    static constexpr size_t kMostSteps = 1000;
    static constexpr size_t kMostUnits = 1 << 20;
    enum class Step { Other, Typing, DeletingBack, DeletingForward };
    // Units [start, start + inserted.size()) were removed before the change.
    struct Edit {
        size_t start = 0;
        std::u16string removed;
        std::u16string inserted;
        Step step = Step::Other;
        size_t units() const { return removed.size() + inserted.size(); }
    };
    size_t previousCodePoint(size_t position) const;
    TextChange replace(size_t start, size_t end, std::u16string_view with);
    bool extendsTyping(size_t start, size_t end, std::u16string_view with) const;
    void record(Edit edit);
    TextChange apply(std::deque<Edit>& from, std::deque<Edit>& to, bool back);

    std::u16string text_;
    size_t anchor_ = 0;
    size_t caret_ = 0;
    size_t limit_ = kDefaultLimit;
    std::deque<Edit> undo_;  // the newest last
    std::deque<Edit> redo_;  // the last undone last
};

}  // namespace platform
