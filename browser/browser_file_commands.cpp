/*
 * Carries out the user's commands on memos by changing the store and then bringing the panes in
 * line with it. Each command finds its target from the focus, the selection and the layout in use.
 * Pane items point at store nodes, so before a delete or a rescan the items are cleared, and they
 * are filled again afterwards. Both delete paths share one routine for the disk work and one for
 * the report.
 */
#include "browser/browser_file_commands.h"

#include <algorithm>

#include "browser/browser_host.h"
#include "browser/browser_panes.h"
#include "browser/browser_preview.h"
#include "browser/delete_outcome.h"
#include "resources/program_strings.h"
#include "resources/string_ids.h"
#include "store/memo_store.h"

namespace {
// A message box leaves the keys with the main window; they go back to the pane that had them,
// so that the next command still acts where the user was.
int messageBoxKeepingFocus(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    HWND focused = GetFocus();
    int answer = MessageBoxW(owner, text, caption, type);
    // The box runs its own message loop, so the focused window may be gone by now, or there may
    // have been none.
    if (IsWindow(focused)) SetFocus(focused);
    return answer;
}

int messageBoxKeepingFocus(HWND owner, StringId text, StringId caption, UINT type) {
    return messageBoxKeepingFocus(owner, programString(text).data(), programString(caption).data(),
                                  type);
}

bool confirmDelete(HWND owner) {
    return messageBoxKeepingFocus(owner, kDeleteQuestionString, kDeleteCaptionString,
                                  MB_OKCANCEL) == IDOK;
}
}  // namespace

// Must run before any command, as they use the store without a check.
void BrowserFileCommands::attach(HWND window, MemoStore& store) {
    window_ = window;
    store_ = &store;
}

// The item and the node always describe the same folder. With a memo selected, both step up to its
// parent, so a new item lands beside that memo; with no selection the root is taken.
BrowserFileCommands::Target BrowserFileCommands::targetFolder() const {
    const FolderBrowser& tree = panes_.folders();
    HTREEITEM item = tree.selectedItem();
    if (!item) item = tree.rootItem();
    MemoNode* node = tree.nodeOfItem(item);
    if (node && !node->isFolder()) return {tree.parentItem(item), node->parent};
    return {item, node};
}

void BrowserFileCommands::newFolder() {
    // A name still being typed is dealt with before the selection is read and another label edit
    // begins.
    panes_.takeTypedLabel();
    Target target = targetFolder();
    MemoNode* node = store_->createFolder(target.node);
    if (!node) {
        messageBoxKeepingFocus(window_, u"Can not create folder", u"Error", MB_OK | MB_ICONERROR);
        return;
    }
    FolderBrowser& tree = panes_.folders();
    HTREEITEM item = tree.insertNode(target.item, node);
    tree.selectItem(item);
    tree.ensureVisible(item);
    tree.beginRename();
}

// Where neither a list nor the tree shows files, nothing is created, since the new memo would have
// no item to select or name.
void BrowserFileCommands::newFile(bool open) {
    panes_.takeTypedLabel();
    bool inList = panes_.hasFileList();
    if (!inList && !layoutTreeListsFiles(panes_.code())) return;
    // The list needs no tree item, so its target carries a null one that is never used.
    Target target = inList ? Target{nullptr, panes_.files().folder()} : targetFolder();
    MemoNode* node = store_->createFile(target.node);
    if (!node) {
        messageBoxKeepingFocus(window_, u"Can not create file", u"Error", MB_OK | MB_ICONERROR);
        return;
    }
    if (inList) {
        showNewFileInList(target.node, node, open);
    } else {
        showNewFileInTree(target.item, node, open);
    }
}

void BrowserFileCommands::showNewFileInList(MemoNode* folder, MemoNode* node, bool open) {
    FileBrowser& list = panes_.files();
    // The list has no row for the new node until it is refilled, so this comes before selecting or
    // editing it.
    list.refill(folder);
    list.focus();
    if (open) {
        list.selectNode(node);
        host_.openMemo(node);
    } else {
        list.editNode(node);
    }
}

void BrowserFileCommands::showNewFileInTree(HTREEITEM parent, MemoNode* node, bool open) {
    FolderBrowser& tree = panes_.folders();
    HTREEITEM item = tree.insertNode(parent, node);
    tree.selectItem(item);
    tree.ensureVisible(item);
    if (open) {
        host_.openMemo(node);
    } else {
        tree.beginRename();
    }
}

void BrowserFileCommands::openFile() {
    panes_.takeTypedLabel();
    MemoNode* node = nullptr;
    if (panes_.hasFileList()) {
        node = panes_.files().selectedNode();
    } else if (layoutTreeListsFiles(panes_.code())) {
        node = panes_.folders().selectedNode();
    }
    // The tree's selection can be a folder, which isn't opened.
    if (node && !node->isFolder()) host_.openMemo(node);
}

// Only focus in the list picks the list's selection; from anywhere else the command acts on the
// tree's.
void BrowserFileCommands::deleteSelected() {
    panes_.takeTypedLabel();
    if (panes_.listHasFocus()) {
        deleteListSelection();
    } else {
        deleteTreeSelection();
    }
}

void BrowserFileCommands::deleteTreeSelection() {
    MemoNode* node = panes_.folders().selectedNode();
    if (!node) return;
    // The root is refused before the question is asked, as the whole store hangs from it.
    if (node == store_->root) {
        messageBoxKeepingFocus(window_, kRootDeleteString, kRootDeleteCaptionString, MB_OK);
        return;
    }
    if (!confirmDelete(window_)) return;
    // The list may hold nodes of the subtree that goes.
    panes_.files().clear();
    FolderBrowser& tree = panes_.folders();
    DeleteResult result =
        tree.deleteSelected([this](MemoNode* doomed) { return deleteNode(doomed); });
    // Runs after a failed or declined delete too, because the list was emptied beforehand in
    // either case.
    panes_.refillFileList();
    reportDelete(result);
}

DeleteResult BrowserFileCommands::deleteNode(MemoNode* doomed) {
    if (!doomed) return {};
    preview_.forget(*doomed);
    auto remove = [&](DeleteMode mode) {
        return doomed->isFolder() ? store_->deleteFolder(doomed, mode)
                                  : store_->deleteFile(doomed, mode);
    };
    // The Trash is tried first. The second attempt uses the same node, so NoTrash must mean that
    // it is still in the store. Answering No returns the NoTrash result, which callers treat as
    // not done.
    DeleteResult result = remove(DeleteMode::ToTrash);
    if (result.outcome != DeleteResult::Outcome::NoTrash) return result;
    int answer = messageBoxKeepingFocus(window_, programString(kNoTrashQuestionString).data(),
                                        u"Warning", MB_YESNO | MB_ICONWARNING);
    return answer == IDYES ? remove(DeleteMode::Permanently) : result;
}

// Other outcomes pass silently, among them NoTrash, where the user has just answered No to the
// question.
void BrowserFileCommands::reportDelete(const DeleteResult& result) {
    if (result.outcome == DeleteResult::Outcome::MemosOnly) {
        host_.showNotice(programString(kDeleteMemosOnlyNotice));
    } else if (result.outcome == DeleteResult::Outcome::Failed) {
        messageBoxKeepingFocus(window_, delete_outcome::failureText(result).c_str(), u"Warning",
                               MB_OK | MB_ICONWARNING);
    }
}

// The index is read before the list is emptied and limited to what is left afterwards. Deleting
// index 2 of three items leaves two, so min(2, 1) selects index 1; deleting index 0 selects the
// new index 0. If the only item goes, the index becomes -1.
void BrowserFileCommands::deleteListSelection() {
    FileBrowser& list = panes_.files();
    int index = list.selectedIndex();
    MemoNode* node = list.selectedNode();
    if (!node) return;
    if (!confirmDelete(window_)) return;
    // The folder is kept before clearing, as the refill needs it.
    MemoNode* folder = list.folder();
    list.clear();
    DeleteResult result = deleteNode(node);
    list.refill(folder);
    if (result.done()) {
        // The item that took the deleted one's place, else the one before it.
        list.selectIndex(std::min(index, list.count() - 1));
    } else {
        // Nothing was deleted, so the node is still valid and gets its selection back.
        list.selectNode(node);
    }
    reportDelete(result);
}

void BrowserFileCommands::rename() {
    if (panes_.folders().hasFocus()) {
        panes_.folders().beginRename();
        return;
    }
    FileBrowser& list = panes_.files();
    if (!panes_.hasFileList() || list.selectedText()[0] == 0) return;
    // The viewer counts as well, so a memo being read can be renamed; focus then moves to the list
    // for the label edit.
    if (!list.hasFocus() && !panes_.viewer().hasFocus()) return;
    list.focus();
    list.editLabel(list.selectedText());
}

// No item, selection or notification may carry a node the scan frees: the items go first.
void BrowserFileCommands::refresh() {
    panes_.takeTypedLabel();
    FolderBrowser& tree = panes_.folders();
    panes_.files().clear();
    tree.clearSelection();
    // The root item stays, because the scan refills the same root node and the tree is rebuilt
    // below it.
    tree.deleteChildItems(tree.rootItem());
    store_->scan(store_->root);
    tree.sync(nullptr, nullptr);
    panes_.refillFileList();
}
