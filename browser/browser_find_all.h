// The browser's Find all: the results pane over the browser's panes while it is open, the
// search that fills it as the query changes, and the opening of the memo a row names.
#pragma once

#include <optional>
#include <string>

#include "browser/find_all_pane.h"
#include "browser/find_all_search.h"

class BrowserHost;
class FindBar;
class MemoStore;

class BrowserFindAll : public FindAllClient {
  public:
    BrowserFindAll(BrowserHost& host, FindBar& bar) : host_(host), bar_(bar) {}

    void attach(HINSTANCE instance, HWND window, MemoStore& store);
    void open();
    void close();
    bool isOpen() const { return open_; }
    // Searches again with the bar's text and case box; the rows so far go.
    void restart();
    // The memos changed under the list (a command, another program): the list is made anew.
    void memosChanged();
    // Where the pane goes: the whole area above the bar.
    void place(const RECT& area);
    void focus();
    int notify(const NMHDR& header);
    void onWork(WPARAM run) { search_.onWork(run); }
    // Before the program's window goes: no worker may read on into the exit.
    void cancel() { search_.cancel(); }

    void memoFound(const FoundMemo& found) override;
    void lineFound(size_t row, const LineExcerpt& line) override;
    void findAllProgress(size_t found, bool running, size_t tooLarge) override;

    FindAllPane& pane() { return pane_; }
    const FindAllPane& pane() const { return pane_; }
    FindAllSearch& search() { return search_; }

  private:
    void openRow(const FoundMemo* row);

    BrowserHost& host_;
    FindBar& bar_;
    MemoStore* store_ = nullptr;
    HINSTANCE instance_ = nullptr;
    HWND window_ = nullptr;
    FindAllPane pane_;
    FindAllSearch search_;
    bool open_ = false;
};
