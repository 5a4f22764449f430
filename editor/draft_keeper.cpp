#include "editor/draft_keeper.h"

#include "editor/edit_control.h"
#include "store/draft_store.h"
#include "store/memo_node.h"
#include "store/open_memo.h"

void DraftKeeper::attach(HWND window, EditControl& edit, OpenMemo& open) {
    window_ = window;
    edit_ = &edit;
    open_ = &open;
}

std::u16string DraftKeeper::memoPath() const {
    const MemoNode* node = open_ ? open_->node() : nullptr;
    return node && !node->isFolder() ? node->path() : std::u16string();
}

void DraftKeeper::changed() {
    if (!store_ || pending_) return;
    pending_ = true;
    // Set at the first change after a write, never again until it fires: steady typing is
    // kept every two seconds as well, so no kill loses more than the last two.
    SetTimer(window_, kTimerId, kDelayMs, nullptr);
}

bool DraftKeeper::onTimer(UINT_PTR id) {
    if (id != kTimerId) return false;
    KillTimer(window_, kTimerId);
    if (pending_) write();
    return true;
}

void DraftKeeper::writeNow() {
    if (!pending_) return;
    KillTimer(window_, kTimerId);
    write();
}

// A failed write keeps the change pending, so the next change or the end tries again.
void DraftKeeper::write() {
    std::u16string path = memoPath();
    if (!store_->write(path, edit_->text())) return;
    pending_ = false;
    if (written_ && *written_ != path) store_->remove(*written_);
    written_ = path;
}

void DraftKeeper::discard() {
    KillTimer(window_, kTimerId);
    pending_ = false;
    if (!store_) return;
    if (written_) store_->remove(*written_);
    store_->remove(memoPath());
    written_.reset();
}

void DraftKeeper::adopt(std::u16string draftPath) {
    if (!store_) return;
    written_ = std::move(draftPath);
    pending_ = true;
    write();
}
