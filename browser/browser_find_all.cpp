/*
 * Runs the search that lists every matching memo and shows its results in a pane above the find
 * bar. Text and case come from the bar at each restart, and the search reports back through the
 * callbacks below, which fill the rows and the status line. Most calls do nothing while the list
 * is closed, so callers needn't check first.
 */
#include "browser/browser_find_all.h"

#include "browser/browser_host.h"
#include "find/find_bar.h"
#include "find/numbered_text.h"
#include "resources/program_strings.h"
#include "resources/string_ids.h"
#include "store/memo_store.h"

void BrowserFindAll::attach(HINSTANCE instance, HWND window, MemoStore& store) {
    instance_ = instance;
    store_ = &store;
    window_ = window;
}

void BrowserFindAll::open() {
    // Made at the first Find all: until then the browser holds no windows of it.
    if (!pane_.list()) pane_.create(instance_, window_);
    // Set before restart, which returns at once while the list is closed.
    open_ = true;
    bar_.showCaseBox(true);
    restart();
}

void BrowserFindAll::close() {
    if (!open_) return;
    // The search stops before the pane is hidden, so it doesn't go on working for a closed list.
    search_.cancel();
    open_ = false;
    pane_.hide();
    bar_.showCaseBox(false);
}

void BrowserFindAll::restart() {
    if (!open_) return;
    pane_.clear();
    WriterQuery query(bar_.text(), bar_.caseChecked());
    if (query.empty()) {
        // Without this, a search for the previous text would go on adding rows to the cleared
        // list.
        search_.cancel();
        pane_.setStatus(u"");
        return;
    }
    search_.start(store_->root, query, bar_.text(), bar_.window(), *this);
}

void BrowserFindAll::memosChanged() {
    // Done even while closed, so that the next opening doesn't use names from before the change.
    search_.forgetNames();
    restart();
}

void BrowserFindAll::place(const RECT& area) {
    if (open_) pane_.show(area);
}

void BrowserFindAll::focus() {
    pane_.focus();
}

int BrowserFindAll::notify(const NMHDR& header) {
    // List view codes are negative while the header's field is unsigned, hence the cast. Only
    // after this check is the header known to be the larger NMITEMACTIVATE.
    auto code = static_cast<int>(header.code);
    if (code != LVN_ITEMACTIVATE && code != NM_CLICK) return 0;
    const auto& activated = reinterpret_cast<const NMITEMACTIVATE&>(header);
    // A click beside the rows carries item -1, so the row may be null, which openRow ignores.
    openRow(pane_.rowAt(activated.iItem));
    return 0;
}

void BrowserFindAll::openRow(const FoundMemo* row) {
    if (!row) return;
    host_.openMemo(row->memo);
}

void BrowserFindAll::memoFound(const FoundMemo& found) {
    pane_.add(found);
}

void BrowserFindAll::lineFound(size_t row, const LineExcerpt& line) {
    pane_.setLine(row, line);
}

void BrowserFindAll::findAllProgress(size_t found, bool running, size_t tooLarge) {
    std::u16string text;
    if (running)
        text = withNumbers(programString(kFindAllSearchingString), {found});
    else if (found == 0)
        text = std::u16string(programString(kFindAllNoneString));
    else
        text = withNumbers(programString(kFindAllFoundString), {found});
    // Added to whichever text was chosen: with nothing found and two memos too large, the status
    // says both.
    if (tooLarge) text += withNumbers(programString(kFindAllTooLargeString), {tooLarge});
    pane_.setStatus(text);
}
