#include "platform/controls/edit_text.h"

#include <algorithm>

#include "platform/base/text.h"

namespace platform {

namespace {
bool isWordUnit(char16_t u) {
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
           u == u'_' || u >= 0x80;
}
bool isBlank(char16_t u) {
    return u == u' ' || u == u'\t';
}

// How much of `with` fits in `room` units without ending inside a pair.
size_t fitting(std::u16string_view with, size_t room) {
    if (with.size() <= room) return with.size();
    size_t n = room;
    if (n > 0 && IS_HIGH_SURROGATE(with[n - 1])) --n;
    if (n > 0 && with[n - 1] == u'\r' && with[n] == u'\n') --n;
    return n;
}
}  // namespace

std::u16string_view EditText::selectedText() const {
    return std::u16string_view(text_).substr(selectionStart(), selectionEnd() - selectionStart());
}

size_t EditText::snapped(size_t p) const {
    p = std::min(p, text_.size());
    if (p > 0 && p < text_.size()) {
        bool inPair = IS_SURROGATE_PAIR(text_[p - 1], text_[p]);
        bool inLineEnd = text_[p - 1] == u'\r' && text_[p] == u'\n';
        if (inPair || inLineEnd) --p;
    }
    return p;
}

void EditText::select(size_t anchor, size_t caret) {
    anchor_ = snapped(anchor);
    caret_ = snapped(caret);
}

void EditText::setSelection(long long start, long long end) {
    if (start == -1) {
        anchor_ = caret_;
        return;
    }
    size_t length = text_.size();
    size_t s = start < 0 ? length : std::min<size_t>(static_cast<size_t>(start), length);
    size_t e = end < 0 ? length : std::min<size_t>(static_cast<size_t>(end), length);
    select(s, e);
}

TextChange EditText::replace(size_t start, size_t end, std::u16string_view with) {
    text_.replace(start, end - start, with);
    anchor_ = caret_ = start + with.size();
    return TextChange{start, end - start, with.size()};
}

TextChange EditText::setText(std::u16string_view text) {
    TextChange change{0, text_.size(), text.size()};
    text_.assign(text);
    anchor_ = caret_ = 0;
    undo_ = Undo{};
    return change;
}

TextChange EditText::replaceSelection(std::u16string_view with, bool canUndo, bool typing,
                                      bool& truncated) {
    size_t start = selectionStart(), end = selectionEnd();
    size_t kept = text_.size() - (end - start);
    size_t room = limit_ > kept ? limit_ - kept : 0;
    size_t n = fitting(with, room);
    truncated = n < with.size();
    with = with.substr(0, n);
    if (with.empty() && start == end) return TextChange{start, 0, 0};
    bool merges = typing && undo_.valid && undo_.typing && start == end &&
                  start == undo_.start + undo_.inserted;
    if (merges) {
        undo_.inserted += with.size();
    } else if (canUndo) {
        undo_ = Undo{true, start, text_.substr(start, end - start), with.size(), typing};
    } else {
        undo_ = Undo{};
    }
    return replace(start, end, with);
}

TextChange EditText::deleteCharacter(bool forwards) {
    if (!hasSelection()) {
        size_t other = forwards ? nextCharacter(caret_) : previousCharacter(caret_);
        if (other == caret_) return TextChange{caret_, 0, 0};
        anchor_ = other;
    }
    size_t start = selectionStart(), end = selectionEnd();
    undo_ = Undo{true, start, text_.substr(start, end - start), 0, false};
    return replace(start, end, u"");
}

TextChange EditText::undo() {
    if (!undo_.valid) return TextChange{caret_, 0, 0};
    Undo done = undo_;
    std::u16string reinserted = text_.substr(done.start, done.inserted);
    TextChange change = replace(done.start, done.start + done.inserted, done.removed);
    undo_ = Undo{true, done.start, reinserted, done.removed.size(), false};
    return change;
}

size_t EditText::previousCharacter(size_t p) const {
    if (p == 0) return 0;
    size_t q = p - 1;
    if (q > 0 &&
        (IS_SURROGATE_PAIR(text_[q - 1], text_[q]) || (text_[q] == u'\n' && text_[q - 1] == u'\r')))
        --q;
    return q;
}

size_t EditText::nextCharacter(size_t p) const {
    if (p >= text_.size()) return text_.size();
    size_t q = p + 1;
    if (q < text_.size() &&
        (IS_SURROGATE_PAIR(text_[p], text_[q]) || (text_[p] == u'\r' && text_[q] == u'\n')))
        ++q;
    return q;
}

void EditText::wordAt(size_t p, size_t& start, size_t& end) const {
    p = snapped(p);
    if (p == text_.size() && p > 0) p = previousCharacter(p);
    start = end = p;
    if (p >= text_.size()) return;
    char16_t u = text_[p];
    auto same = [&](char16_t v) {
        if (isWordUnit(u)) return isWordUnit(v);
        if (isBlank(u)) return isBlank(v);
        return false;
    };
    if (!isWordUnit(u) && !isBlank(u)) {
        end = nextCharacter(p);
        return;
    }
    while (start > 0 && same(text_[start - 1])) --start;
    while (end < text_.size() && same(text_[end])) ++end;
}

}  // namespace platform
