// The browser's side of the find bar: the room it takes, the search over every memo that its
// buttons start, and what a found memo looks like: selected, previewed at its first match.
#include <string>

#include "browser/browser_layout.h"
#include "browser/mode_browser.h"
#include "store/memo_store.h"
#include "wiki/memo_document.h"

namespace {
std::u16string decimal(size_t n) {
    std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}
}  // namespace

void ModeBrowser::showFindBar() {
    int taken = findBar_.show(instance_, window_, *this);
    if (taken == 0) return;
    barHeight_ = taken;
    layout(WM_SIZE, 0, 0);
}

void ModeBrowser::hideFindBar() {
    if (memoSearch_.running()) {
        memoSearch_.cancel();
        return;
    }
    if (findBar_.hide() == 0) return;
    barHeight_ = 0;
    layout(WM_SIZE, 0, 0);
    focusPane();
}

void ModeBrowser::findNext() {
    search(true);
}

void ModeBrowser::findPrev() {
    search(false);
}

void ModeBrowser::search(bool forward) {
    // Before any Find there is no text to look for: the bar comes to take one.
    if (!findBar_.window()) {
        showFindBar();
        return;
    }
    takeTypedLabel();
    memoSearch_.start(store_->root, searchStart(), forward, findBar_.text(), findBar_.window(),
                      *this);
}

// The memo selected in the list, else the tree's selection.
MemoNode* ModeBrowser::searchStart() const {
    if (hasFileList()) {
        if (MemoNode* memo = fileBrowser.selectedNode()) return memo;
    }
    return folderBrowser.selectedNode();
}

void ModeBrowser::barMessage(UINT msg, WPARAM wParam) {
    // The bar goes with the program's window: no worker may read on into the exit.
    if (msg == WM_DESTROY) memoSearch_.cancel();
    if (msg == WM_TIMER && wParam == MemoSearch::kProgressTimer) memoSearch_.onProgressTimer();
    if (msg == MemoSearch::kWorkMessage) memoSearch_.onWork(wParam);
}

void ModeBrowser::searchFound(MemoNode* memo, TextRange match) {
    selectFound(memo);
    // The selection previews the memo, unless it was selected already.
    if (std::u16string_view(document_->path) != memo->path) preview(memo->path.c_str());
    memoViewer.scrollToSource(match.start);
}

// The memo in the tree where it lists files; else its folder in the tree and the memo in the
// list. Folders on the way are expanded.
void ModeBrowser::selectFound(MemoNode* memo) {
    if (!hasFileList()) {
        HTREEITEM item = folderBrowser.revealNode(memo);
        if (!item) return;
        folderBrowser.selectItem(item);
        folderBrowser.ensureVisible(item);
        return;
    }
    if (HTREEITEM folder = folderBrowser.revealNode(memo->parent)) {
        folderBrowser.selectItem(folder);
        folderBrowser.ensureVisible(folder);
    }
    if (fileBrowser.folder() != memo->parent) fileBrowser.refill(memo->parent);
    fileBrowser.selectNode(memo);
}

bool ModeBrowser::searchAskWrap(bool forward) {
    return askToWrap(window_, forward);
}

void ModeBrowser::searchProgress(size_t judged, size_t total) {
    findBar_.showProgress(decimal(judged) + u"/" + decimal(total));
}

void ModeBrowser::searchEnded() {
    findBar_.hideProgress();
}
