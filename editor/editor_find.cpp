// The editor's side of the find bar: the room it takes and the searches with their wrap
// questions, asked in a loop until a match or Cancel.
#include "editor/mode_editor.h"

namespace {
constexpr char16_t kWrapToStart[] = u"검색이 완료되었습니다. 처음부터 다시 찾으시겠습니까?";
constexpr char16_t kWrapToEnd[] = u"검색이 완료되었습니다. 마지막부터 다시 찾으시겠습니까?";
}  // namespace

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
            SetFocus(edit_);
            SendMessageW(edit_, EM_SETSEL, found->start, found->end);
            SendMessageW(edit_, EM_SCROLLCARET, 0, 0);
            return;
        }
        int answer = MessageBoxW(window_, forward ? kWrapToStart : kWrapToEnd, u"Search",
                                 MB_OKCANCEL | MB_ICONINFORMATION);
        if (answer != IDOK) {
            SetFocus(edit_);
            SendMessageW(edit_, EM_SETSEL, sel.start, sel.end);
            return;
        }
        WPARAM from = forward ? 0 : text.size();
        SendMessageW(edit_, EM_SETSEL, from, static_cast<LPARAM>(from));
    }
}
