// The editor's side of the find bar: the room it takes and the searches with their wrap
// questions, asked in a loop until a match or Cancel.
#include "editor/editor_find.h"

void EditorFind::attach(HINSTANCE instance, HWND window, EditControl& edit, FindRoom& room) {
    instance_ = instance;
    window_ = window;
    edit_ = &edit;
    room_ = &room;
}

void EditorFind::showBar() {
    int taken = bar_.show(instance_, window_, *this);
    if (taken != 0) room_->moveViewBottoms(-taken);
}

void EditorFind::hideFindBar() {
    int given = bar_.hide();
    if (given == 0) return;
    room_->moveViewBottoms(given);
    room_->focusShownView();
}

void EditorFind::selectFirstMatch(std::u16string_view searched, std::optional<TextRange> match) {
    // The bar is made hidden if need be, so that Find next goes on with the text.
    if (!bar_.prepare(instance_, window_, *this, searched)) return;
    std::u16string text = edit_->text();
    bool placed = match && match->start >= 0 && match->start <= match->end &&
                  static_cast<size_t>(match->end) <= text.size();
    std::optional<TextRange> found = placed ? match : findForward(text, 0, bar_.text());
    if (!found) return;
    showMatch(*found);
    room_->markMatch(*found);
}

void EditorFind::showMatch(TextRange match) {
    edit_->show(match);
    lastMatch_ = match;
    shownSelection_ = edit_->selection();
}

// The next search goes on from the last match itself while the selection is still the one it
// left, so a match the selection could not hold whole is passed, not found again.
TextRange EditorFind::searchedFrom() const {
    TextRange sel = edit_->selection();
    return lastMatch_ && sel == shownSelection_ ? *lastMatch_ : sel;
}

// Behind the rendered view the edit control keeps the match but not the keys: what they did
// there could not be seen.
void EditorFind::focusEditIfShown() {
    if (!room_->renderedViewShown()) SetFocus(edit_->window());
}

void EditorFind::findNext() {
    search(true);
}

void EditorFind::findPrev() {
    search(false);
}

void EditorFind::search(bool forward) {
    std::u16string searched = bar_.text();
    for (;;) {
        TextRange sel = edit_->selection();
        TextRange from = searchedFrom();
        std::u16string text = edit_->text();
        std::optional<TextRange> found = forward ? findForward(text, from.end, searched)
                                                 : findBackward(text, from.start, searched);
        if (found) {
            focusEditIfShown();
            showMatch(*found);
            return;
        }
        if (!askToWrap(window_, forward)) {
            focusEditIfShown();
            edit_->select(sel);
            return;
        }
        auto end = static_cast<std::int32_t>(forward ? 0 : text.size());
        lastMatch_.reset();
        edit_->select(TextRange{end, end});
    }
}
