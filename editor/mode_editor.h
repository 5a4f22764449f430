// The editor mode: one memo in a multiline edit control and, in the same place, rendered by a
// MemoViewer; "Smart" switches between the two. It saves, tracks unsaved changes in the main
// window's title, edits through the clipboard, inserts the date, the time and five macros,
// and searches with the find bar.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "config/device_limits.h"
#include "editor/hold_gesture.h"
#include "find/find_bar.h"
#include "find/text_search.h"
#include "frame/mode.h"
#include "viewer/memo_viewer.h"

class PatternExpander;
struct MemoNode;

class ModeEditor : public EditingMode, public FindBarClient {
  public:
    static constexpr int kInsertCapacity = 64;
    static constexpr UINT_PTR kHoldTimerId = 502;

    // The view that "Smart" switches to; None until a memo is opened.
    enum class View : std::uint8_t { None = 0, Edit = 1, Rendered = 2 };

    void create(HINSTANCE instance, HWND parent) override;
    void attach(Settings& settings, MemoStore& store, MemoDocument& document) override;
    void show(int flag) override;
    int paint(HDC, UINT, WPARAM, LPARAM) override { return 0; }
    int layout(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // Carries out a command of menu 132 and always answers -1, so that the main window's own
    // commands still reach it.
    int command(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int notify(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int editNotify(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // The expander of the inserts; the date, time and folder come from it.
    void setExpander(PatternExpander& expander) { expander_ = &expander; }
    // Told of the memo that Save makes for text typed while no memo was open, once the store
    // holds it and before the text is written into it.
    void setNewMemoListener(std::function<void(MemoNode*)> listener) {
        newMemoListener_ = std::move(listener);
    }

    // Puts the document's text into the edit control and shows the view that suits it.
    void openMemo();
    void showEditView();
    void showRenderedView();
    // Writes the edit text to the memo; false when nothing was written (the user declined to
    // overwrite another program's change, or the write failed), and the changes stay unsaved.
    bool save();
    void close();
    // The unsaved-changes question: true when the editor may go (nothing unsaved, saved, or
    // dropped on purpose), false when it stays.
    bool confirmLeave();

    void showFindBar();
    // What the browser's search found: the first occurrence of the text selected, and the
    // find bar holding the text.
    void selectFirstMatch(std::u16string_view searched, std::optional<TextRange> match);
    void findNext() override;
    void findPrev() override;
    void hideFindBar() override;

    // The gesture procedure's part: one message of the edit control.
    LRESULT handleEditMessage(UINT msg, WPARAM wParam, LPARAM lParam);

    HWND editControl() const { return edit_; }
    MemoViewer& renderedView() { return viewer_; }
    const FindBar& findBar() const { return findBar_; }
    bool modified() const { return modified_; }
    View nextView() const { return nextView_; }
    RECT editRect() const { return editRect_; }
    RECT viewRect() const { return viewRect_; }
    const std::optional<std::u16string>& macro(int index) const { return macros_[index]; }

  private:
    // Views and title
    void computeLayout();
    void placeControls();
    void markModified();
    void setTitle();
    std::u16string memoName() const;
    bool hasMemo() const;
    bool renderedViewShown() const { return nextView_ == View::Edit; }

    // Text of the edit control
    std::u16string editText() const;
    TextRange selection() const;
    void replaceSelection(std::u16string_view text);

    // Files
    bool writeAllowed();
    bool makeMemoForText();
    void rememberDiskText();

    // Editing commands
    void copy();
    void cut();
    void paste();
    void erase();
    void insertPattern(const WCHAR* pattern);
    void insertMacro(int index);
    void saveMacro(int index);
    void openOptions();
    void leave(bool exitProgram);

    // Search
    void search(bool forward);
    void focusEditIfShown();

    // Gesture
    LRESULT onHoldEvent(HoldEvent event, UINT msg, WPARAM wParam, LPARAM lParam);
    void cancelHold();
    void openEditMenu(LPARAM point);
    UINT holdInterval() const;
    LRESULT passOn(UINT msg, WPARAM wParam, LPARAM lParam);

    HWND edit_ = nullptr;
    WNDPROC editProc_ = nullptr;
    MemoViewer viewer_;
    FindBar findBar_;
    RECT editRect_{-1, -1, -1, -1};
    RECT viewRect_{-1, -1, -1, -1};
    View nextView_ = View::None;
    bool modified_ = false;
    bool loading_ = false;
    std::optional<std::u16string> macros_[5];
    HoldState hold_;
    PatternExpander* expander_ = nullptr;
    std::function<void(MemoNode*)> newMemoListener_;
    // The memo's text as its file held it when opened or last saved; none when the file
    // could not be read then.
    std::optional<std::u16string> diskText_;
};
