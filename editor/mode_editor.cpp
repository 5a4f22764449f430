// The editor mode's window and the wiring of its parts.
#include "editor/mode_editor.h"

#include "config/options_dialog.h"
#include "editor/editor_procedure.h"
#include "frame/control_ids.h"
#include "frame/messages.h"
#include "resources/program_strings.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "store/open_memo.h"
#include "wiki/memo_document.h"

// Joins the editor's parts and passes window messages, file events and menu requests on to them. A
// change in the edit control reaches the session through editNotify; leave and newMemo ask about
// unsaved changes before close returns to the browser. create makes the window and attach then
// builds the parts in it, so attach comes second and openMemo after both. Session, editing
// commands, find and gesture share the one edit control that the views own.
void ModeEditor::create(HINSTANCE instance, HWND parent) {
    createModeWindow(instance, parent, u"ModeEditor", kModeEditorId, editorModeProc);
}

// The order matters: views_.create makes the edit control that the later parts receive, and find_
// is attached before the gesture is given it.
void ModeEditor::attach(Settings& settings, MemoStore& store, MemoDocument& document,
                        OpenMemo& open) {
    Mode::attach(settings, store, document, open);
    views_.create(instance_, parent_, *this, settings, store, document, gesture_);
    EditControl& edit = views_.edit();
    session_.attach(window_, store, document, open, edit);
    editing_.attach(settings, edit, session_);
    find_.attach(instance_, window_, edit, views_);
    gesture_.install(instance_, window_, edit, settings, *this, find_);
    notice_.create(instance_, window_);
    session_.setNotice(notice_);
}

void ModeEditor::show(int flag) {
    Mode::show(flag);
    if (!flag) {
        gesture_.cancel();
        return;
    }
    views_.focusShownView();
}

// While the bar is shown, fit would compute the bottoms from the whole client area again and the
// views would lose the room made for the bar.
int ModeEditor::layout(UINT, WPARAM, LPARAM) {
    // The find bar's show and hide adjust the rectangles themselves.
    if (!find_.bar().shown()) views_.fit();
    return 0;
}

int ModeEditor::notify(UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header || header->idFrom != kMemoViewerId) return 0;
    return views_.viewer().notify(msg, wParam, lParam);
}

int ModeEditor::editNotify(UINT msg, WPARAM wParam, LPARAM) {
    // Tested first because a timer's wParam is its id, with no notification code in the high word.
    if (msg == WM_TIMER) {
        session_.drafts().onTimer(wParam);
        return 0;
    }
    if (HIWORD(wParam) == EN_MAXTEXT) session_.limitReached();
    if (HIWORD(wParam) != EN_UPDATE) return 0;
    if (session_.changeEndsNotice()) notice_.dismiss();
    session_.textChanged();
    return 0;
}

void ModeEditor::fileChangedOutside() {
    // Read before fileChanged, which may put new text in; it tells afterwards whether the text was
    // reloaded or kept.
    bool unsaved = session_.modified();
    if (!session_.fileChanged()) return;
    if (unsaved) {
        notice_.show(programString(kChangedOnDiskNotice));
        return;
    }
    views_.viewer().invalidateContent();
}

void ModeEditor::fileGoneOutside() {
    // The mark makes the unsaved-changes question come up before the text is dropped.
    session_.markModified();
    notice_.show(programString(kGoneFromDiskNotice));
}

void ModeEditor::openMemo() {
    // Must come before showFor: the rendered view takes its text from the edit control and would
    // otherwise show what was there before.
    session_.load(document_->text ? document_->text : u"");
    views_.showFor(document_->text);
    std::optional<HandedSearch> handed = open_->takeSearch();
    if (!handed) return;
    std::optional<TextRange> match;
    if (handed->match) match = TextRange{handed->match->start, handed->match->end};
    find_.selectFirstMatch(handed->text, match);
}

void ModeEditor::leave(bool exitProgram) {
    if (!session_.confirmLeave()) return;
    if (!exitProgram) {
        close();
        return;
    }
    // The changes were saved or dropped on purpose: the main window need not ask again.
    session_.dropChanges();
    SendMessageW(parent_, WM_CLOSE, 0, 0);
}

// Drops the changes without asking, so a caller asks through confirmLeave first, as leave and
// newMemo do.
void ModeEditor::close() {
    find_.hideFindBar();
    session_.dropChanges();
    SendMessageW(parent_, WM_SHOWBROWSER, 0, 0);
}

// Where the browser's Quick new file would make it, after the question that Close asks; the
// new memo then opens here.
void ModeEditor::newMemo() {
    if (!session_.confirmLeave()) return;
    close();
    // SendMessageW waits for the receiver, so the switch to the browser in close has been handled
    // when this command arrives.
    SendMessageW(parent_, WM_COMMAND, kCmdQuickNewFile, 0);
}

void ModeEditor::openOptions() {
    showOptionsDialog(instance_, parent_, *settings_);
}
