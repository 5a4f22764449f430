/*
 * Shows the store's tree of folders and memos in a tree view, where each item carries a pointer to
 * its MemoNode in lParam. The items don't own the nodes, so an item has to go before its node is
 * freed. attach loads the images and fills the tree from the store's root; after that, sync
 * rebuilds a whole branch, while insertInPlace and removeItem change a single item. What the user
 * does comes back through notify, which leads to the preview, renaming or opening of a memo.
 * Programmatic selection changes raise the same notification, so the order of selecting and
 * deleting matters.
 */
#include "browser/folder_browser.h"

#include <cstdio>
#include <string>

#include "browser/browser_host.h"
#include "browser/browser_ids.h"
#include "browser/label_rules.h"
#include "frame/messages.h"
#include "frame/mode.h"
#include "resources/resource_ids.h"
#include "store/memo_store.h"
#include "store/open_memo.h"

namespace {
// TVS_EDITLABELS is what lets a label be edited at all, and TVS_SHOWSELALWAYS keeps the selection
// visible while another pane has the focus.
constexpr DWORD kTreeStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES |
                             TVS_LINESATROOT | TVS_EDITLABELS | TVS_SHOWSELALWAYS;
constexpr int kImageSize = 16;

// The pane keeps the control's own procedure and passes every message on unchanged.
LRESULT CALLBACK folderTreeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* pane = reinterpret_cast<FolderBrowser*>(GetWindowLongW(hwnd, GWL_USERDATA));
    // Until the pane and the control's former procedure are both known, messages can only go to
    // the default handling.
    if (!pane || !pane->previousProcedure()) return DefWindowProcW(hwnd, msg, wParam, lParam);
    return CallWindowProcW(pane->previousProcedure(), hwnd, msg, wParam, lParam);
}

HTREEITEM nextItem(HWND tree, UINT relation, HTREEITEM item) {
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

// The image list copies the bitmap, so the loaded one is deleted here. The result is the image's
// index, or -1 if it could not be added.
int addBitmap(HIMAGELIST list, HINSTANCE instance, int id) {
    HBITMAP bitmap = LoadBitmapW(instance, MAKEINTRESOURCEW(id));
    int index = ImageList_Add(list, bitmap, nullptr);
    if (bitmap) DeleteObject(bitmap);
    return index;
}

void showRenameFailure(HWND owner) {
    MessageBoxW(owner, u"Can not change file name", u"Error", MB_OK | MB_ICONERROR);
}
}  // namespace

void FolderBrowser::create(HINSTANCE instance, HWND mainWindow, HWND modeWindow, int left, int top,
                           int right, int bottom) {
    createPaneWindow(instance, mainWindow, modeWindow, left, top, right, bottom, 0, WC_TREEVIEWW,
                     kTreeStyle, kFolderTreeId, folderTreeProc);
}

// The images come before sync, because itemOf copies their indexes into each item as it is made.
// host_ is null when the mode is not a BrowserHost; openSelected then falls back to a message to
// the main window.
void FolderBrowser::attach(Mode& mode, Settings& settings, MemoStore& store,
                           MemoDocument& document) {
    Pane::attach(mode, settings, store, document);
    host_ = dynamic_cast<BrowserHost*>(&mode);
    loadImages();
    HTREEITEM root = sync(nullptr, store.root);
    SendMessageW(window_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
    selectItem(root);
}

int FolderBrowser::notify(UINT, WPARAM, LPARAM lParam) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    switch (static_cast<int>(header->code)) {
        case TVN_SELCHANGEDW:
            onSelChanged();
            break;
        case TVN_BEGINLABELEDITW:
            onBeginLabelEdit();
            break;
        case TVN_ENDLABELEDITW:
            onEndLabelEdit(*reinterpret_cast<const NMTVDISPINFOW*>(lParam));
            break;
        case NM_DBLCLK:
        case NM_RETURN:
            openSelected();
            break;
    }
    // Zero lets a label edit begin, but at its end it tells the control to refuse the typed text.
    // That is why onEndLabelEdit writes the accepted name into the item itself.
    return 0;
}

void FolderBrowser::loadImages() {
    HIMAGELIST list = ImageList_Create(kImageSize, kImageSize, ILC_COLOR, 1, 0);
    if (!list) return;
    images_[static_cast<int>(NodeKind::Folder)] = addBitmap(list, instance_, kFolderBitmap);
    images_[static_cast<int>(NodeKind::Memo)] = addBitmap(list, instance_, kNotePadBitmap);
    images_[static_cast<int>(NodeKind::Template)] = addBitmap(list, instance_, kNotePadBitmap);
    SendMessageW(window_, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(list));
}

HTREEITEM FolderBrowser::selectedItem() const {
    return nextItem(window_, TVGN_CARET, nullptr);
}

void FolderBrowser::selectItem(HTREEITEM item) {
    SendMessageW(window_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
}

void FolderBrowser::clearSelection() {
    selectItem(nullptr);
}

HTREEITEM FolderBrowser::rootItem() const {
    return nextItem(window_, TVGN_ROOT, nullptr);
}

HTREEITEM FolderBrowser::parentItem(HTREEITEM item) const {
    return item ? nextItem(window_, TVGN_PARENT, item) : nullptr;
}

// Climbs to the root by recursion, then expands each folder on the way back down, so the item
// found has all its ancestors open. For a memo in folder A below the root, the root is expanded
// first, then A. Gives null if the node has no item, for example when files are not shown.
HTREEITEM FolderBrowser::revealNode(const MemoNode* node) {
    if (!node) return nullptr;
    if (!node->parent) return nodeOfItem(rootItem()) == node ? rootItem() : nullptr;
    HTREEITEM parent = revealNode(node->parent);
    if (!parent) return nullptr;
    SendMessageW(window_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(parent));
    for (HTREEITEM c = nextItem(window_, TVGN_CHILD, parent); c;
         c = nextItem(window_, TVGN_NEXT, c)) {
        if (nodeOfItem(c) == node) return c;
    }
    return nullptr;
}

MemoNode* FolderBrowser::nodeOfItem(HTREEITEM item) const {
    if (!item) return nullptr;
    TVITEMW tvi{};
    tvi.mask = TVIF_HANDLE | TVIF_PARAM;
    tvi.hItem = item;
    if (!SendMessageW(window_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tvi))) return nullptr;
    return reinterpret_cast<MemoNode*>(tvi.lParam);
}

MemoNode* FolderBrowser::selectedNode() const {
    return nodeOfItem(selectedItem());
}

// Fills in what inserting and updating share. The text points into the node's name, so the result
// must be used while the node lives and before its name changes.
TVITEMW FolderBrowser::itemOf(HTREEITEM item, MemoNode* node) const {
    TVITEMW tvi{};
    tvi.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    tvi.hItem = item;
    tvi.pszText = const_cast<LPWSTR>(node->name.c_str());  // read, never written
    tvi.iImage = images_[static_cast<int>(node->kind)];
    tvi.iSelectedImage = tvi.iImage;
    tvi.lParam = reinterpret_cast<LPARAM>(node);
    return tvi;
}

HTREEITEM FolderBrowser::insertNode(HTREEITEM parent, MemoNode* node) {
    return insertAfter(parent, TVI_LAST, node);
}

HTREEITEM FolderBrowser::insertAfter(HTREEITEM parent, HTREEITEM after, MemoNode* node) {
    if (!node) return nullptr;
    TVINSERTSTRUCTW insert{};
    // A node of depth 0 goes to the top level whatever parent is given, and so does a node given
    // without a parent.
    insert.hParent = node->depth == 0 || !parent ? TVI_ROOT : parent;
    insert.hInsertAfter = after;
    insert.item = itemOf(nullptr, node);
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(window_, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

HTREEITEM FolderBrowser::updateItem(HTREEITEM item, MemoNode* node) {
    TVITEMW tvi = itemOf(item, node);
    tvi.mask |= TVIF_HANDLE;
    SendMessageW(window_, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&tvi));
    return item;
}

void FolderBrowser::ensureVisible(HTREEITEM item) {
    SendMessageW(window_, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
}

void FolderBrowser::beginRename() {
    HTREEITEM item = selectedItem();
    if (!item) return;
    // The tree needs the focus for editing to start; otherwise no edit control comes back and
    // nothing is selected.
    auto edit = reinterpret_cast<HWND>(
        SendMessageW(window_, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(item)));
    if (edit) selectNamePart(edit);
}

// The item to select next is found while the old one still exists: the sibling before it, or else
// its parent. The selection is cleared first, so that deletion does not make the control pick
// another item on its own. freeNode runs only once no item points to the node, and the next item
// is selected after that.
void FolderBrowser::deleteSelected(const std::function<void(MemoNode*)>& freeNode) {
    HTREEITEM item = selectedItem();
    if (!item) return;
    HTREEITEM next = nextItem(window_, TVGN_PREVIOUS, item);
    if (!next) next = parentItem(item);
    MemoNode* node = nodeOfItem(item);
    clearSelection();
    SendMessageW(window_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item));
    if (freeNode) freeNode(node);
    selectItem(next);
}

// With neither argument it refreshes the whole tree from the store's root; with only an item it
// refreshes that item from its own node; with only a node it inserts it at the top level. A
// folder's children are deleted and made anew, so item handles below it are dead afterwards and
// their expansion is lost. expandedAt before and expand after can carry the expansion over.
HTREEITEM FolderBrowser::sync(HTREEITEM item, MemoNode* node) {
    if (!item && !node) {
        node = store_->root;
        item = rootItem();
        // The selection moves to the root before the items below it are deleted, so it does not
        // rest on one that goes away.
        selectItem(item);
    } else if (item && !node) {
        node = nodeOfItem(item);
    }
    if (!node) return nullptr;
    item = item ? updateItem(item, node) : insertNode(nullptr, node);
    if (!item || !node->isFolder()) return item;
    deleteChildItems(item);
    fillChildren(item, *node);
    return item;
}

void FolderBrowser::deleteChildItems(HTREEITEM item) {
    HTREEITEM child = nextItem(window_, TVGN_CHILD, item);
    while (child) {
        // The next sibling is read first, since the child's handle is no use once it is deleted.
        // Deleting a child takes its whole subtree with it.
        HTREEITEM next = nextItem(window_, TVGN_NEXT, child);
        if (!SendMessageW(window_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(child))) {
            std::printf("error : %lu\n", static_cast<unsigned long>(GetLastError()));
        }
        child = next;
    }
}

void FolderBrowser::fillChildren(HTREEITEM item, const MemoNode& folder) {
    for (MemoNode* c = folder.child.get(); c; c = c->next.get()) {
        // Folders are listed even when files are hidden.
        if (!c->isFolder() && !showFiles_) continue;
        HTREEITEM added = insertNode(item, c);
        if (added && c->isFolder()) fillChildren(added, *c);
    }
}

// Runs for selections made by code as well as by the user. The node is null when the selection was
// cleared, and the open memo and the host are told so too; only a memo, not a folder, is
// previewed.
void FolderBrowser::onSelChanged() {
    MemoNode* node = selectedNode();
    if (OpenMemo* open = store_->openMemo()) open->select(node);
    // The path is a temporary string, so the pointer is good only until preview returns.
    if (node && !node->isFolder() && host_) host_->preview(node->path().c_str());
    if (host_) host_->treeSelectionChanged(node);
}

void FolderBrowser::onBeginLabelEdit() {
    auto edit = reinterpret_cast<HWND>(SendMessageW(window_, TVM_GETEDITCONTROL, 0, 0));
    if (edit) selectNamePart(edit);
}

// Selects the part of the label that label_rules names, from the first character on, so that
// typing replaces just that. Without a length the edit's selection is left as it is.
void FolderBrowser::selectNamePart(HWND edit) {
    WCHAR text[kNameCapacity] = {};
    GetWindowTextW(edit, text, kNameCapacity);
    std::optional<int> length = label_rules::namePartLength(text);
    if (length) SendMessageW(edit, EM_SETSEL, 0, *length);
}

void FolderBrowser::onEndLabelEdit(const NMTVDISPINFOW& info) {
    // A cancelled edit arrives with a null text and changes nothing.
    if (!(info.item.mask & TVIF_TEXT) || !info.item.pszText) return;
    MemoNode* node = nodeOfItem(info.item.hItem);
    if (!node || node == store_->root) return;
    std::optional<std::u16string> name = label_rules::renamedName(
        *node, label_rules::notifiedText(info.item.pszText, info.item.cchTextMax));
    // If the name is refused or the store can't rename, the label keeps its old text, as notify
    // has the control drop the typed one.
    if (!name || !store_->rename(node, *name)) {
        showRenameFailure(window_);
        return;
    }
    TVITEMW tvi{};
    tvi.mask = TVIF_HANDLE | TVIF_TEXT;
    tvi.hItem = info.item.hItem;
    // The label is taken from the node after the rename, not from what was typed, so the tree
    // shows the name the store holds.
    tvi.pszText = const_cast<LPWSTR>(node->name.c_str());  // read, never written
    SendMessageW(window_, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&tvi));
}

void FolderBrowser::openSelected() {
    MemoNode* node = selectedNode();
    // A folder is left to the control's own handling of the double click or key.
    if (!node || node->isFolder()) return;
    if (host_) {
        host_->openMemo(node);
        return;
    }
    SendMessageW(mainWindow_, WM_OPENMEMO, reinterpret_cast<WPARAM>(node), 0);
}

HTREEITEM FolderBrowser::childItemOf(HTREEITEM parent, const MemoNode* node) const {
    for (HTREEITEM c = nextItem(window_, TVGN_CHILD, parent); c;
         c = nextItem(window_, TVGN_NEXT, c)) {
        if (nodeOfItem(c) == node) return c;
    }
    return nullptr;
}

// Searches depth first through all levels, while childItemOf looks only at direct children.
// Neither expands anything, unlike revealNode.
HTREEITEM FolderBrowser::findBelow(HTREEITEM item, const MemoNode* node) const {
    for (HTREEITEM c = nextItem(window_, TVGN_CHILD, item); c;
         c = nextItem(window_, TVGN_NEXT, c)) {
        if (nodeOfItem(c) == node) return c;
        if (HTREEITEM found = findBelow(c, node)) return found;
    }
    return nullptr;
}

HTREEITEM FolderBrowser::findItem(const MemoNode* node) const {
    HTREEITEM root = rootItem();
    if (!node || !root) return nullptr;
    return nodeOfItem(root) == node ? root : findBelow(root, node);
}

// Adds one item without rebuilding its siblings, so their handles, expansion and selection stay.
// The node must already be linked into its parent's child list, as its place is read from there.
// Gives null if the node is not to be listed or its parent has no item.
HTREEITEM FolderBrowser::insertInPlace(MemoNode* node) {
    if (!node || !node->parent || !lists(*node)) return nullptr;
    HTREEITEM parent = findItem(node->parent);
    if (!parent) return nullptr;
    // After the nearest sibling before it that has an item: the tree keeps the store's order.
    HTREEITEM after = TVI_FIRST;
    // The walk stops at the node, so after ends as the last earlier sibling with an item. With a,
    // b and the new c in the store and b not listed, c goes after a; with no earlier item it stays
    // TVI_FIRST.
    for (MemoNode* c = node->parent->child.get(); c && c != node; c = c->next.get()) {
        if (!lists(*c)) continue;
        if (HTREEITEM item = childItemOf(parent, c)) after = item;
    }
    HTREEITEM added = insertAfter(parent, after, node);
    if (added && node->isFolder()) fillChildren(added, *node);
    return added;
}

// Climbs from the selected item to the top, so it is true for the item itself and for any item
// above the selection.
bool FolderBrowser::holdsSelection(HTREEITEM item) const {
    for (HTREEITEM at = selectedItem(); at; at = parentItem(at)) {
        if (at == item) return true;
    }
    return false;
}

void FolderBrowser::removeItem(HTREEITEM item) {
    if (!item) return;
    // Deleting a folder also deletes a selected item deep inside it, so the selection first moves
    // out of the subtree, to the sibling before it or else to the parent.
    if (holdsSelection(item)) {
        HTREEITEM next = nextItem(window_, TVGN_PREVIOUS, item);
        selectItem(next ? next : parentItem(item));
    }
    SendMessageW(window_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item));
}

// Collects the expanded folders of the subtree, a parent before those below it. It gives nodes,
// not item handles, because the handles don't survive a rebuild by sync.
std::vector<const MemoNode*> FolderBrowser::expandedAt(HTREEITEM item) const {
    std::vector<const MemoNode*> found;
    TVITEMW tvi{};
    tvi.mask = TVIF_HANDLE | TVIF_STATE;
    tvi.hItem = item;
    tvi.stateMask = TVIS_EXPANDED;
    SendMessageW(window_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tvi));
    if (tvi.state & TVIS_EXPANDED) found.push_back(nodeOfItem(item));
    for (HTREEITEM c = nextItem(window_, TVGN_CHILD, item); c;
         c = nextItem(window_, TVGN_NEXT, c)) {
        std::vector<const MemoNode*> below = expandedAt(c);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

void FolderBrowser::expand(const std::vector<const MemoNode*>& folders) {
    for (const MemoNode* folder : folders) {
        // The node is only compared by address with those the items carry, so a folder that has no
        // item any more is passed over.
        if (HTREEITEM item = findItem(folder))
            SendMessageW(window_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
    }
}
