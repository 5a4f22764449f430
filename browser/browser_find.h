// The browser's side of the find bar: the room it takes, the search over every memo that its
// buttons start, and what a found memo looks like: selected, previewed at its first match.
#pragma once

#include "browser/memo_search.h"
#include "find/find_bar.h"

class BrowserPanes;
class BrowserPreview;
class MemoStore;
class Mode;

class BrowserFind : public FindBarClient, public MemoSearchClient {
  public:
    // The mode is laid out anew whenever the bar comes or goes.
    BrowserFind(Mode& mode, BrowserPanes& panes, BrowserPreview& preview)
        : mode_(mode), panes_(panes), preview_(preview) {}

    void attach(HINSTANCE instance, HWND window, MemoStore& store);
    void showFindBar();
    void findNext() override;
    void findPrev() override;
    // Stops a search that runs, keeping the bar; else hides the bar.
    void hideFindBar() override;
    // The bar's box is one stop of the panes' Tab round: past the bar the keys go to the panes.
    bool tabOutOfBar(bool backward) override;
    void barMessage(UINT msg, WPARAM wParam) override;
    void searchFound(MemoNode* memo, TextRange match) override;
    bool searchAskWrap(bool forward) override;
    void searchProgress(size_t judged, size_t total) override;
    void searchEnded() override;

    // What the shown bar takes from the panes.
    int barHeight() const { return barHeight_; }
    // Moves the shown bar along the bottom of the client area.
    void place(const RECT& client);
    const FindBar& findBar() const { return findBar_; }
    MemoSearch& memoSearch() { return memoSearch_; }

  private:
    void search(bool forward);

    Mode& mode_;
    BrowserPanes& panes_;
    BrowserPreview& preview_;
    HINSTANCE instance_ = nullptr;
    HWND window_ = nullptr;
    MemoStore* store_ = nullptr;
    FindBar findBar_;
    MemoSearch memoSearch_;
    int barHeight_ = 0;
};
