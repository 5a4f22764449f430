// The editor mode: one memo in a multiline edit control and, in the same place, rendered by a
// MemoViewer; "Smart" switches between the two. Its duties live in parts of their own: the two
// views, the file session (open, save, the unsaved changes), the editing commands, the find and
// the gesture on the edit control; the mode wires them and routes the editor menu's commands.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "editor/edit_gesture.h"
#include "editor/editing_commands.h"
#include "editor/editor_find.h"
#include "editor/editor_session.h"
#include "editor/editor_views.h"
#include "frame/mode.h"
#include "frame/notice.h"

class DraftStore;
class PatternExpander;
struct MemoNode;

class ModeEditor : public EditingMode {
  public:
    using View = EditorViews::View;

    void create(HINSTANCE instance, HWND parent) override;
    void attach(Settings& settings, MemoStore& store, MemoDocument& document,
                OpenMemo& open) override;
    void show(int flag) override;
    int paint(HDC, UINT, WPARAM, LPARAM) override { return 0; }
    int layout(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // Carries out a command of the editor menu and always answers -1, so that the main
    // window's own commands still reach it.
    int command(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int notify(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int editNotify(UINT msg, WPARAM wParam, LPARAM lParam) override;

    void setExpander(PatternExpander& expander) { editing_.setExpander(expander); }
    void setNewMemoListener(std::function<void(MemoNode*)> listener) {
        session_.setNewMemoListener(std::move(listener));
    }

    // Puts the document's text into the edit control and shows the view that suits it; a
    // search handed over with the open memo selects its first match.
    void openMemo();
    bool confirmLeave() { return session_.confirmLeave(); }
    // Drafts of unsaved changes go to store; none keeps no drafts.
    void setDraftStore(const DraftStore* store) { session_.drafts().setStore(store); }
    // The session ends: a pending draft is written now.
    void keepDraftNow() { session_.drafts().writeNow(); }
    // After openMemo: the draft's text, unsaved, in place of the memo's.
    void restoreDraft(const std::u16string& text, std::u16string draftPath) {
        session_.restore(text, std::move(draftPath));
    }

    // The open memo's file changed outside: reloaded, or with unsaved changes, said so.
    void fileChangedOutside();
    // The open memo's file was deleted or moved out of the memo root: the text stays, marked
    // changed, so that Save keeps it in a memo.
    void fileGoneOutside();
    // The open memo was renamed or moved in the memo root outside.
    void fileMovedOutside() { session_.followMove(); }
    // A notice in the editor's pane, gone at the next action there.
    void showNotice(std::u16string_view text) { notice_.show(text); }

    HWND editControl() const { return views_.edit().window(); }
    MemoViewer& renderedView() { return views_.viewer(); }
    const FindBar& findBar() const { return find_.bar(); }
    bool modified() const { return session_.modified(); }
    View nextView() const { return views_.nextView(); }
    const std::optional<std::u16string>& macro(int index) const { return editing_.macro(index); }

  private:
    struct Command {
        int id;
        void (*run)(ModeEditor& editor);
    };
    static const Command kCommands[];

    void close();
    void leave(bool exitProgram);
    void newMemo();
    void openOptions();

    EditorViews views_;
    EditorSession session_;
    EditingCommands editing_;
    EditorFind find_;
    EditGesture gesture_;
    Notice notice_;
};
