#include "browser/browser_find.h"

#include <string>
#include <vector>

#include "browser/browser_panes.h"
#include "browser/browser_preview.h"
#include "find/numbered_text.h"
#include "frame/mode.h"
#include "resources/program_strings.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "store/memo_store.h"

void BrowserFind::attach(HINSTANCE instance, HWND window, MemoStore& store) {
    instance_ = instance;
    window_ = window;
    store_ = &store;
    findAll_.attach(instance, window, store);
}

void BrowserFind::showFindBar() {
    if (findAll_.isOpen()) {
        findAll_.close();
        panes_.setCovered(false);
        mode_.layout(WM_SIZE, 0, 0);
    }
    openBar();
}

void BrowserFind::showFindAll() {
    memoSearch_.cancel();
    // The bar comes first: the list's search reads its text and case box.
    openBar();
    if (!findBar_.window()) return;
    if (!findAll_.isOpen()) {
        panes_.setCovered(true);
        findAll_.open();
        mode_.layout(WM_SIZE, 0, 0);
    }
    SetFocus(GetDlgItem(findBar_.window(), kFindTextId));
}

void BrowserFind::openBar() {
    int taken = findBar_.show(instance_, window_, *this);
    if (taken == 0) return;
    barHeight_ = taken;
    mode_.layout(WM_SIZE, 0, 0);
}

void BrowserFind::hideFindBar() {
    if (memoSearch_.running()) {
        memoSearch_.cancel();
        return;
    }
    if (findAll_.isOpen()) {
        findAll_.close();
        panes_.setCovered(false);
    }
    if (findBar_.hide() == 0) return;
    barHeight_ = 0;
    mode_.layout(WM_SIZE, 0, 0);
    panes_.focus();
}

std::vector<HWND> BrowserFind::tabOrder() const {
    // Find all covers the panes: its list is all there is above the bar.
    if (findAll_.isOpen()) return {findAll_.pane().list()};
    return panes_.tabOrder();
}

bool BrowserFind::tabOutOfBar(bool backward) {
    std::vector<HWND> order = tabOrder();
    if (order.empty()) return false;
    SetFocus(backward ? order.back() : order.front());
    return true;
}

void BrowserFind::searchTextChanged() {
    findAll_.restart();
}

void BrowserFind::memosChanged() {
    findAll_.memosChanged();
}

void BrowserFind::focus() {
    if (findAll_.isOpen())
        findAll_.focus();
    else
        panes_.focus();
}

// Case counts for Find across memos, whose bar hides the case box, as in the editor's find.
WriterQuery BrowserFind::query() const {
    return WriterQuery(findBar_.text(), !findAll_.isOpen() || findBar_.caseChecked());
}

std::optional<TextRange> BrowserFind::matchIn(const MemoNode& memo) const {
    if (!findBar_.shown()) return std::nullopt;
    WriterQuery shown = query();
    if (shown.empty()) return std::nullopt;
    std::vector<WCHAR> text(kMemoCapacity);
    int code = MemoStore::readMemo(memo.path().c_str(), text.data());
    if (code != 0 && code != MEMO_HOLDS_NUL) return std::nullopt;
    return shown.findIn(std::u16string_view(text.data()));
}

void BrowserFind::place(const RECT& client) {
    if (!findBar_.shown()) return;
    RECT place = findBarPlace(client, barHeight_);
    SetWindowPos(findBar_.window(), nullptr, place.left, place.top, place.right - place.left,
                 barHeight_, SWP_NOZORDER);
    findAll_.place(RECT{client.left, client.top, client.right, place.top});
}

void BrowserFind::findNext() {
    search(true);
}

void BrowserFind::findPrev() {
    search(false);
}

void BrowserFind::search(bool forward) {
    // Before any Find there is no text to look for: the bar comes to take one.
    if (!findBar_.window()) {
        showFindBar();
        return;
    }
    // The list holds every match already: the keys go to its rows.
    if (findAll_.isOpen()) {
        findAll_.focus();
        return;
    }
    panes_.takeTypedLabel();
    memoSearch_.start(store_->root, panes_.selectedNode(), forward, query(), findBar_.text(),
                      findBar_.window(), *this);
}

void BrowserFind::barMessage(UINT msg, WPARAM wParam) {
    // The bar goes with the program's window: no worker may read on into the exit.
    if (msg == WM_DESTROY) {
        memoSearch_.cancel();
        findAll_.cancel();
    }
    if (msg == FindAllSearch::kWorkMessage) findAll_.onWork(wParam);
    if (msg == WM_TIMER && wParam == MemoSearch::kProgressTimer) memoSearch_.onProgressTimer();
    if (msg == MemoSearch::kWorkMessage) memoSearch_.onWork(wParam);
}

void BrowserFind::searchFound(MemoNode* memo, TextRange match) {
    panes_.reveal(memo);
    // The selection previews the memo, unless it was selected already.
    const std::u16string path = memo->path();
    if (!preview_.shows(path)) preview_.show(path.c_str());
    preview_.markMatch(match);
    preview_.scrollToSource(match.start);
}

bool BrowserFind::searchAskWrap(bool forward) {
    return askToWrap(window_, forward);
}

void BrowserFind::searchProgress(size_t judged, size_t total) {
    findBar_.showProgress(withNumbers(programString(kMemosLookedAtString), {judged, total}));
}

void BrowserFind::searchEnded() {
    findBar_.hideProgress();
}
