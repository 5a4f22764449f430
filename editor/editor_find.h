// The editor's side of the find bar: the room it takes from the views and the searches with
// their wrap questions, asked in a loop until a match or Cancel.
#pragma once

#include <optional>
#include <string_view>

#include "editor/edit_control.h"
#include "find/find_bar.h"

// What the find needs of the views it shares the mode window with.
class FindRoom {
  public:
    virtual ~FindRoom() = default;
    // Moves the bottoms of the views by so many pixels (negative: up) and places them again.
    virtual void moveViewBottoms(int by) = 0;
    virtual bool renderedViewShown() const = 0;
    virtual void focusShownView() = 0;
    // Marks a search's match in the rendered view, in view where that view is shown.
    virtual void markMatch(TextRange match) = 0;
};

class EditorFind : public FindBarClient {
  public:
    void attach(HINSTANCE instance, HWND window, EditControl& edit, FindRoom& room);

    void showBar();
    // What the browser's search found: its match selected (by its place where the browser's
    // looser matching gives one, else the first occurrence of the text), and the find bar
    // holding the text.
    void selectFirstMatch(std::u16string_view searched, std::optional<TextRange> match);
    void findNext() override;
    void findPrev() override;
    void hideFindBar() override;

    const FindBar& bar() const { return bar_; }

  private:
    void search(bool forward);
    void focusEditIfShown();
    void showMatch(TextRange match);
    TextRange searchedFrom() const;

    HINSTANCE instance_ = nullptr;
    HWND window_ = nullptr;
    EditControl* edit_ = nullptr;
    FindRoom* room_ = nullptr;
    FindBar bar_;
    // The last match shown and the selection that showing it left: the two differ where the
    // match ends inside a character cluster, which a selection cannot.
    std::optional<TextRange> lastMatch_;
    TextRange shownSelection_{};
};
