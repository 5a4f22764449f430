#include "browser/browser_find.h"

#include <string>
#include <vector>

#include "browser/browser_panes.h"
#include "browser/browser_preview.h"
#include "frame/mode.h"
#include "store/memo_store.h"

namespace {
std::u16string decimal(size_t n) {
    std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}
}  // namespace

void BrowserFind::attach(HINSTANCE instance, HWND window, MemoStore& store) {
    instance_ = instance;
    window_ = window;
    store_ = &store;
}

void BrowserFind::showFindBar() {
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
    if (findBar_.hide() == 0) return;
    barHeight_ = 0;
    mode_.layout(WM_SIZE, 0, 0);
    panes_.focus();
}

bool BrowserFind::tabOutOfBar(bool backward) {
    std::vector<HWND> order = panes_.tabOrder();
    if (order.empty()) return false;
    SetFocus(backward ? order.back() : order.front());
    return true;
}

void BrowserFind::place(const RECT& client) {
    if (!findBar_.shown()) return;
    RECT place = findBarPlace(client, barHeight_);
    SetWindowPos(findBar_.window(), nullptr, place.left, place.top, place.right - place.left,
                 barHeight_, SWP_NOZORDER);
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
    panes_.takeTypedLabel();
    memoSearch_.start(store_->root, panes_.selectedNode(), forward, findBar_.text(),
                      findBar_.window(), *this);
}

void BrowserFind::barMessage(UINT msg, WPARAM wParam) {
    // The bar goes with the program's window: no worker may read on into the exit.
    if (msg == WM_DESTROY) memoSearch_.cancel();
    if (msg == WM_TIMER && wParam == MemoSearch::kProgressTimer) memoSearch_.onProgressTimer();
    if (msg == MemoSearch::kWorkMessage) memoSearch_.onWork(wParam);
}

void BrowserFind::searchFound(MemoNode* memo, TextRange match) {
    panes_.reveal(memo);
    // The selection previews the memo, unless it was selected already.
    if (!preview_.shows(memo->path)) preview_.show(memo->path.c_str());
    preview_.scrollToSource(match.start);
}

bool BrowserFind::searchAskWrap(bool forward) {
    return askToWrap(window_, forward);
}

void BrowserFind::searchProgress(size_t judged, size_t total) {
    findBar_.showProgress(decimal(judged) + u"/" + decimal(total));
}

void BrowserFind::searchEnded() {
    findBar_.hideProgress();
}
