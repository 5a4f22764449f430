// The list of every memo that matches: a line that tells how many and whether the search goes
// on, and an owner-drawn list view whose rows show each memo's name and folder, and the first
// line where its text matches, with the match marked. It covers the browser's panes while it
// is open and keeps its rows, selection and scroll when the browser is hidden.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "browser/find_all_search.h"
#include "platform/api/platform.h"

class FindAllPane {
  public:
    static constexpr int kListId = 507;
    static constexpr int kStatusId = 508;

    void create(HINSTANCE instance, HWND modeWindow);
    // Shows both windows in rect, or hides them.
    void show(const RECT& rect);
    void hide();
    bool shown() const { return shown_; }
    void focus();

    void clear();
    void add(const FoundMemo& found);
    void setLine(size_t row, const LineExcerpt& line);
    void setStatus(const std::u16string& text);

    // The row that a notification of the list names, or the selected one.
    const FoundMemo* rowAt(int index) const;
    const FoundMemo* selected() const;
    size_t rowCount() const { return rows_.size(); }
    HWND list() const { return list_; }

    void measure(MEASUREITEMSTRUCT& item) const;
    void draw(const DRAWITEMSTRUCT& item) const;

  private:
    HWND list_ = nullptr;
    HWND status_ = nullptr;
    std::vector<FoundMemo> rows_;
    bool shown_ = false;
};
