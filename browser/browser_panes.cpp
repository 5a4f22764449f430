/*
 * Keeps the tree, the list and the preview in step with one layout code. computeRects turns the
 * code and the settings into rects_; create and arrange place the windows by it, and focus and
 * tabOrder read it to tell which panes have room. The list's window is made only if the layout has
 * room for it when create runs, so hasFileList checks the window as well as the code. The code
 * must therefore be set before create, and create must run before the list is refilled, as it sets
 * store_.
 */
#include "browser/browser_panes.h"

#include "config/settings.h"
#include "store/memo_store.h"

namespace {
// A pane the layout leaves out has an all-zero rectangle, and borders wider than their room give a
// reversed one; both count as empty.
bool isEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

void movePane(Pane& pane, const RECT& r) {
    pane.moveToSize(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// A folder stands for itself and a memo for the folder holding it. Null stays null, which refill
// turns into an empty list.
MemoNode* folderOf(MemoNode* node) {
    if (!node || node->isFolder()) return node;
    return node->parent;
}
}  // namespace

void BrowserPanes::chooseLayout(const Settings& settings) {
    if (std::optional<BrowserLayout> named = layoutOfName(settings.browserMode)) code_ = *named;
}

void BrowserPanes::create(HINSTANCE instance, HWND parent, HWND window, Mode& mode,
                          Settings& settings, MemoStore& store, MemoDocument& document) {
    store_ = &store;
    // Running this before the tree is created means setShowFiles has already told the tree whether
    // to list files. The bar is not counted yet; arrange does that.
    computeRects(window, settings, 0);
    const RECT& tree = rects_.tree;
    folders_.create(instance, parent, window, tree.left, tree.top, tree.right, tree.bottom);
    folders_.attach(mode, settings, store, document);
    if (layoutHasFileList(code_)) {
        const RECT& file = rects_.file;
        files_.create(instance, parent, window, file.left, file.top, file.right, file.bottom);
        files_.attach(mode, settings, store, document);
        // The list needs its window first, as hasFileList tests for it. A layout that follows the
        // tree also reads the tree's selection here, so the tree is made before the list.
        refillFileList();
    }
    const RECT& preview = rects_.preview;
    viewer_.create(instance, parent, window, preview.left, preview.top, preview.right,
                   preview.bottom);
    viewer_.attach(mode, settings, store, document);
    viewer_.takePartInTabs();
}

void BrowserPanes::arrange(HWND window, const Settings& settings, int barHeight) {
    computeRects(window, settings, barHeight);
    movePane(folders_, rects_.tree);
    movePane(files_, rects_.file);
    movePane(viewer_, rects_.preview);
}

void BrowserPanes::computeRects(HWND window, const Settings& settings, int barHeight) {
    RECT client{};
    GetClientRect(window, &client);
    rects_ = computeBrowserLayout(
        code_, layoutInputOf(settings, client.right - client.left, client.bottom - client.top));
    // The bar takes the bottom: whatever reaches below its top ends there.
    LONG barTop = client.bottom - barHeight;
    for (RECT* pane : {&rects_.tree, &rects_.file, &rects_.preview}) {
        // In a client area 320 high with a bar of 26, barTop is 294: a pane ending at 318 is cut
        // to 294, while one ending at 150 keeps its height. The splits do not move.
        if (barHeight > 0 && pane->bottom > barTop) pane->bottom = barTop;
    }
    if (rects_.showFiles != ShowFiles::Keep)
        folders_.setShowFiles(rects_.showFiles == ShowFiles::On);
}

void BrowserPanes::focus() {
    if (listTakesKeys()) {
        files_.focus();
    } else {
        folders_.focus();
    }
}

std::vector<HWND> BrowserPanes::tabOrder() const {
    std::vector<HWND> order;
    if (!isEmpty(rects_.tree)) order.push_back(folders_.window());
    if (hasFileList() && !isEmpty(rects_.file)) order.push_back(files_.window());
    if (!isEmpty(rects_.preview)) order.push_back(viewer_.window());
    return order;
}

void BrowserPanes::setCovered(bool covered) {
    for (Pane* pane : {static_cast<Pane*>(&folders_), static_cast<Pane*>(&files_),
                       static_cast<Pane*>(&viewer_)}) {
        if (pane->window()) ShowWindow(pane->window(), covered ? SW_HIDE : SW_SHOW);
    }
}

bool BrowserPanes::hasFileList() const {
    return layoutHasFileList(code_) && files_.window();
}

bool BrowserPanes::listHasFocus() const {
    HWND focused = GetFocus();
    // The box of a label edit in the list is the list's.
    return hasFileList() && focused &&
           (focused == files_.window() || IsChild(files_.window(), focused));
}

bool BrowserPanes::listTakesKeys() const {
    return isEmpty(rects_.tree) && hasFileList();
}

MemoNode* BrowserPanes::selectedNode() const {
    if (hasFileList()) {
        // With nothing selected in the list the tree decides, so the result can be a folder or
        // null.
        if (MemoNode* memo = files_.selectedNode()) return memo;
    }
    return folders_.selectedNode();
}

MemoNode* BrowserPanes::listedFolder() const {
    if (!layoutListFollowsTree(code_)) return store_->root;
    return folderOf(folders_.selectedNode());
}

void BrowserPanes::refillFileList() {
    if (hasFileList()) files_.refill(listedFolder());
}

void BrowserPanes::treeSelectionChanged(MemoNode* node) {
    if (!hasFileList() || !layoutListFollowsTree(code_)) return;
    MemoNode* folder = folderOf(node);
    // A move within the same folder leaves the list alone, which keeps its selection and scroll
    // position.
    if (folder != files_.folder()) files_.refill(folder);
}

// The memo in the tree where it lists files; else its folder in the tree and the memo in the
// list. Folders on the way are expanded.
void BrowserPanes::reveal(MemoNode* memo) {
    if (!hasFileList()) {
        HTREEITEM item = folders_.revealNode(memo);
        if (!item) return;
        folders_.selectItem(item);
        folders_.ensureVisible(item);
        return;
    }
    if (HTREEITEM folder = folders_.revealNode(memo->parent)) {
        folders_.selectItem(folder);
        folders_.ensureVisible(folder);
    }
    // selectNode looks the item up by its node, so the list must hold the memo's folder first; a
    // list already showing it is not refilled.
    if (files_.folder() != memo->parent) files_.refill(memo->parent);
    files_.selectNode(memo);
}

// A new name still being typed is taken, as a tap elsewhere would take it, before a command
// acts: the command then sees the final name, and no refill of the items drops what was typed.
void BrowserPanes::takeTypedLabel() {
    HWND focus = GetFocus();
    HWND owner = focus ? GetParent(focus) : nullptr;
    // The edit box is a child of the tree or the list, and moving the focus to that owner ends the
    // edit. If the control itself has the focus, its parent matches neither and nothing happens.
    if (owner && (owner == folders_.window() || owner == files_.window())) SetFocus(owner);
}

void BrowserPanes::showNewMemo(MemoNode* node) {
    if (folders_.showsFiles()) {
        HTREEITEM item = folders_.insertNode(folders_.rootItem(), node);
        folders_.selectItem(item);
        folders_.ensureVisible(item);
    } else if (files_.folder() == node->parent) {
        files_.refill(node->parent);
        files_.selectNode(node);
    }
}
