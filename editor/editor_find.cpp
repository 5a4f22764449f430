// The editor's side of the find bar: the room it takes and the searches with their wrap
// questions, asked in a loop until a match or Cancel.
#include "editor/mode_editor.h"

void ModeEditor::showFindBar() {
    int taken = findBar_.show(instance_, window_, *this);
    if (taken == 0) return;
    editRect_.bottom -= taken;
    viewRect_.bottom -= taken;
    placeControls();
}

void ModeEditor::hideFindBar() {
    int given = findBar_.hide();
    if (given == 0) return;
    editRect_.bottom += given;
    viewRect_.bottom += given;
    placeControls();
    if (renderedViewShown())
        viewer_.focus();
    else
        SetFocus(edit_);
}

void ModeEditor::selectFirstMatch(std::u16string_view searched, std::optional<TextRange> match) {
    // The bar is made hidden if need be, so that Find next goes on with the text.
    if (!findBar_.prepare(instance_, window_, *this, searched)) return;
    std::u16string text = editText();
    // A match found by the browser's looser rules is selected by its place, when it is in the
    // text as read; else the text is found as the editor's own find would find it.
    bool placed = match && match->start >= 0 && match->start <= match->end &&
                  static_cast<size_t>(match->end) <= text.size();
    std::optional<TextRange> found = placed ? match : findForward(text, 0, findBar_.text());
    if (!found) return;
    SendMessageW(edit_, EM_SETSEL, found->start, found->end);
    SendMessageW(edit_, EM_SCROLLCARET, 0, 0);
    // The rendered view, which the memo opens in, shows the match marked and in view.
    viewer_.setHighlight(found->start, found->end);
    if (renderedViewShown()) viewer_.scrollToSource(found->start);
}

// Behind the rendered view the edit control keeps the match but not the keys: what they did
// there could not be seen.
void ModeEditor::focusEditIfShown() {
    if (!renderedViewShown()) SetFocus(edit_);
}

void ModeEditor::findNext() {
    search(true);
}

void ModeEditor::findPrev() {
    search(false);
}

void ModeEditor::search(bool forward) {
    std::u16string searched = findBar_.text();
    for (;;) {
        TextRange sel = selection();
        std::u16string text = editText();
        std::optional<TextRange> found = forward ? findForward(text, sel.end, searched)
                                                 : findBackward(text, sel.start, searched);
        if (found) {
            focusEditIfShown();
            SendMessageW(edit_, EM_SETSEL, found->start, found->end);
            SendMessageW(edit_, EM_SCROLLCARET, 0, 0);
            return;
        }
        if (!askToWrap(window_, forward)) {
            focusEditIfShown();
            SendMessageW(edit_, EM_SETSEL, sel.start, sel.end);
            return;
        }
        WPARAM from = forward ? 0 : text.size();
        SendMessageW(edit_, EM_SETSEL, from, static_cast<LPARAM>(from));
    }
}
