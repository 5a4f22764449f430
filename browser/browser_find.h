// The browser's side of the find bar: the room it takes, the search over every memo that its
// buttons start, and what a found memo looks like: selected, previewed at its first match.
#pragma once

#include <optional>
#include <vector>

#include "browser/browser_find_all.h"
#include "browser/memo_search.h"
#include "find/find_bar.h"

class BrowserHost;
class BrowserPanes;
class BrowserPreview;
class MemoStore;
class Mode;

class BrowserFind : public FindBarClient, public MemoSearchClient {
  public:
    // The mode is laid out anew whenever the bar comes or goes.
    BrowserFind(Mode& mode, BrowserHost& host, BrowserPanes& panes, BrowserPreview& preview)
        : mode_(mode), panes_(panes), preview_(preview), findAll_(host, findBar_) {}

    void attach(HINSTANCE instance, HWND window, MemoStore& store);
    void showFindBar();
    // The bar with the list of every memo that matches over the panes.
    void showFindAll();
    void searchTextChanged() override;
    // The memos changed under a search that is shown (a command, another program).
    void memosChanged();
    // Where a memo opened from a search has its match: the shown query's first, in the text
    // as the editor reads it.
    std::optional<TextRange> matchIn(const MemoNode& memo) const;
    // Keys go to the list while it is open, else to the panes.
    void focus();
    void findNext() override;
    void findPrev() override;
    // Stops a search that runs, keeping the bar; else hides the bar.
    void hideFindBar() override;
    // The windows above the bar in the order Tab goes through them: Find all's list while it is
    // open, else the panes the user can see.
    std::vector<HWND> tabOrder() const;
    // The bar's box is one stop of the Tab round above: past the bar the keys go back to it.
    bool tabOutOfBar(bool backward) override;
    void barMessage(UINT msg, WPARAM wParam) override;
    void searchFound(MemoNode* memo, TextRange match) override;
    bool searchAskWrap(bool forward) override;
    void searchProgress(size_t judged, size_t total) override;
    void searchEnded() override;

    // What the shown bar takes from the panes.
    int barHeight() const { return barHeight_; }
    // Moves the shown bar along the bottom of the client area, and the list above it.
    void place(const RECT& client);
    const FindBar& findBar() const { return findBar_; }
    MemoSearch& memoSearch() { return memoSearch_; }
    BrowserFindAll& findAll() { return findAll_; }

  private:
    void search(bool forward);
    void openBar();
    WriterQuery query() const;

    Mode& mode_;
    BrowserPanes& panes_;
    BrowserPreview& preview_;
    HINSTANCE instance_ = nullptr;
    HWND window_ = nullptr;
    MemoStore* store_ = nullptr;
    FindBar findBar_;
    MemoSearch memoSearch_;
    BrowserFindAll findAll_;
    int barHeight_ = 0;
};
