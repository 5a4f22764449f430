#include "browser/mode_browser.h"

#include <algorithm>
#include <string_view>

#include "frame/control_ids.h"
#include "frame/messages.h"
#include "browser/browser_layout.h"
#include "config/options_dialog.h"
#include "config/settings.h"
#include "resources/resource_ids.h"
#include "store/memo_store.h"
#include "store/open_memo.h"
#include "wiki/memo_document.h"

namespace {
bool isEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

void movePane(Pane& pane, const RECT& r) {
    pane.moveToSize(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

MemoNode* folderOf(MemoNode* node) {
    if (!node || node->isFolder()) return node;
    return node->parent;
}

// A message box leaves the keys with the main window; they go back to the pane that had them,
// so that the next command still acts where the user was.
int messageBoxKeepingFocus(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    HWND focused = GetFocus();
    int answer = MessageBoxW(owner, text, caption, type);
    if (IsWindow(focused)) SetFocus(focused);
    return answer;
}
}  // namespace

void ModeBrowser::create(HINSTANCE instance, HWND parent) {
    createModeWindow(instance, parent, u"ModeBrowser", kModeBrowserId, browserModeProc);
}

void ModeBrowser::attach(Settings& settings, MemoStore& store, MemoDocument& document,
                         OpenMemo& open) {
    Mode::attach(settings, store, document, open);
    if (std::optional<BrowserLayout> named = layoutOfName(settings.browserMode)) {
        layoutCode = *named;
    }
    computeLayout();
    folderBrowser.create(instance_, parent_, window_, treeRect.left, treeRect.top, treeRect.right,
                         treeRect.bottom);
    folderBrowser.attach(*this, settings, store, document);
    if (layoutHasFileList(layoutCode)) {
        fileBrowser.create(instance_, parent_, window_, fileRect.left, fileRect.top, fileRect.right,
                           fileRect.bottom);
        fileBrowser.attach(*this, settings, store, document);
        refillFileList();
    }
    memoViewer.create(instance_, parent_, window_, previewRect.left, previewRect.top,
                      previewRect.right, previewRect.bottom);
    memoViewer.attach(*this, settings, store, document);
}

void ModeBrowser::show(int flag) {
    Mode::show(flag);
    if (flag) focusPane();
}

void ModeBrowser::focusPane() {
    // Keys go to a pane the user can see: the list where the tree has no room.
    if (listTakesKeys()) {
        fileBrowser.focus();
    } else {
        folderBrowser.focus();
    }
}

int ModeBrowser::layout(UINT, WPARAM, LPARAM) {
    computeLayout();
    movePane(folderBrowser, treeRect);
    movePane(fileBrowser, fileRect);
    movePane(memoViewer, previewRect);
    if (findBar_.shown()) {
        RECT client{};
        GetClientRect(window_, &client);
        RECT place = findBarPlace(client, barHeight_);
        SetWindowPos(findBar_.window(), nullptr, place.left, place.top, place.right - place.left,
                     barHeight_, SWP_NOZORDER);
    }
    return 0;
}

void ModeBrowser::computeLayout() {
    RECT client{};
    GetClientRect(window_, &client);
    BrowserRects r = computeBrowserLayout(
        layoutCode,
        layoutInputOf(*settings_, client.right - client.left, client.bottom - client.top));
    // The find bar takes the bottom: whatever reaches below its top ends there.
    LONG barTop = client.bottom - barHeight_;
    for (RECT* pane : {&r.tree, &r.file, &r.preview}) {
        if (barHeight_ > 0 && pane->bottom > barTop) pane->bottom = barTop;
    }
    splitX = r.splitX;
    splitY = r.splitY;
    treeRect = r.tree;
    fileRect = r.file;
    previewRect = r.preview;
    if (r.showFiles != ShowFiles::Keep) folderBrowser.setShowFiles(r.showFiles == ShowFiles::On);
}

int ModeBrowser::notify(UINT msg, WPARAM wParam, LPARAM lParam) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    switch (static_cast<int>(header->idFrom)) {
        case kFolderTreeId:
            // A label edit that ends gives the keys back to the tree; without room they go on to
            // the list.
            if (static_cast<int>(header->code) == NM_SETFOCUS && listTakesKeys())
                fileBrowser.focus();
            return folderBrowser.notify(msg, wParam, lParam);
        case kFileListId:
            return fileBrowser.notify(msg, wParam, lParam);
        case kMemoViewerId:
            return memoViewer.notify(msg, wParam, lParam);
    }
    return 0;
}

void ModeBrowser::preview(LPCWSTR path) {
    int code = MemoStore::checkMemo(path);
    document_->setPath(path);
    if (code == MEMO_TOO_LARGE) {
        document_->setText(kTooLargeNotice);
    } else if (WCHAR* buffer = document_->newTextBuffer()) {
        // The buffer keeps the empty text unless the read gives a text to show; a memo holding
        // a NUL comes with each NUL shown as U+FFFD.
        if (MemoStore::readMemo(path, buffer) == MEMO_TOO_LARGE)
            document_->setText(kTooLargeNotice);
    }
    document_->parse();
    memoViewer.invalidateContent();
}

void ModeBrowser::treeSelectionChanged(MemoNode* node) {
    if (!hasFileList() || !layoutListFollowsTree(layoutCode)) return;
    MemoNode* folder = folderOf(node);
    if (folder != fileBrowser.folder()) fileBrowser.refill(folder);
}

bool ModeBrowser::hasFileList() const {
    return layoutHasFileList(layoutCode) && fileBrowser.window();
}

bool ModeBrowser::listHasFocus() const {
    HWND focused = GetFocus();
    // The box of a label edit in the list is the list's.
    return hasFileList() && focused &&
           (focused == fileBrowser.window() || IsChild(fileBrowser.window(), focused));
}

bool ModeBrowser::listTakesKeys() const {
    return isEmpty(treeRect) && hasFileList();
}

MemoNode* ModeBrowser::listedFolder() const {
    if (!layoutListFollowsTree(layoutCode)) return store_->root;
    return folderOf(folderBrowser.selectedNode());
}

void ModeBrowser::refillFileList() {
    if (hasFileList()) fileBrowser.refill(listedFolder());
}

int ModeBrowser::command(UINT, WPARAM wParam, LPARAM) {
    UINT id = LOWORD(wParam);
    // A search holds nodes of the tree, which the other commands may change or free.
    if (id != kCmdBrowserFind && id != kCmdBrowserFindNext && id != kCmdBrowserFindPrev)
        memoSearch_.cancel();
    switch (id) {
        case kCmdNewFolder:
            newFolder();
            return 0;
        case kCmdNewFile:
            newFile(false);
            return 0;
        case kCmdQuickNewFile:
            newFile(true);
            return 0;
        case kCmdOpenFile:
            openFile();
            return 0;
        case kCmdDelete:
            deleteSelected();
            return 0;
        case kCmdRename:
            rename();
            return 0;
        case kCmdRefresh:
            refresh();
            return 0;
        case kCmdBrowserOption:
            runOptions();
            return 0;
        case kCmdBrowserFind:
            showFindBar();
            return 0;
        case kCmdBrowserFindNext:
            findNext();
            return 0;
        case kCmdBrowserFindPrev:
            findPrev();
            return 0;
        case kCmdBrowserCopy:
        case kCmdBrowserCut:
        case kCmdBrowserPaste:
        case kCmdBrowserUnlisted:
            return 0;
    }
    return -1;
}

ModeBrowser::Target ModeBrowser::targetFolder() const {
    HTREEITEM item = folderBrowser.selectedItem();
    if (!item) item = folderBrowser.rootItem();
    MemoNode* node = folderBrowser.nodeOfItem(item);
    if (node && !node->isFolder()) return {folderBrowser.parentItem(item), node->parent};
    return {item, node};
}

void ModeBrowser::newFolder() {
    takeTypedLabel();
    Target target = targetFolder();
    MemoNode* node = store_->createFolder(target.node);
    if (!node) {
        messageBoxKeepingFocus(window_, u"Can not create folder", u"Error", MB_OK | MB_ICONERROR);
        return;
    }
    HTREEITEM item = folderBrowser.insertNode(target.item, node);
    folderBrowser.selectItem(item);
    folderBrowser.ensureVisible(item);
    folderBrowser.beginRename();
}

void ModeBrowser::newFile(bool open) {
    takeTypedLabel();
    bool inList = hasFileList();
    if (!inList && !layoutTreeListsFiles(layoutCode)) return;
    Target target = inList ? Target{nullptr, fileBrowser.folder()} : targetFolder();
    MemoNode* node = store_->createFile(target.node);
    if (!node) {
        messageBoxKeepingFocus(window_, u"Can not create file", u"Error", MB_OK | MB_ICONERROR);
        return;
    }
    if (inList) {
        fileBrowser.refill(target.node);
        fileBrowser.focus();
        if (open) {
            fileBrowser.selectNode(node);
            openMemo(node);
        } else {
            fileBrowser.editNode(node);
        }
        return;
    }
    HTREEITEM item = folderBrowser.insertNode(target.item, node);
    folderBrowser.selectItem(item);
    folderBrowser.ensureVisible(item);
    if (open) {
        openMemo(node);
    } else {
        folderBrowser.beginRename();
    }
}

void ModeBrowser::openFile() {
    takeTypedLabel();
    MemoNode* node = nullptr;
    if (hasFileList()) {
        node = fileBrowser.selectedNode();
    } else if (layoutTreeListsFiles(layoutCode)) {
        node = folderBrowser.selectedNode();
    }
    if (node && !node->isFolder()) openMemo(node);
}

void ModeBrowser::openMemo(MemoNode* node) {
    memoSearch_.cancel();
    // The editor selects the first match and its find bar goes on with the same text.
    if (findBar_.shown() && !findBar_.text().empty()) open_->handSearch(findBar_.text());
    SendMessageW(parent_, WM_OPENMEMO, reinterpret_cast<WPARAM>(node), 0);
    // A memo that could not be opened leaves the text behind; no later opening takes it.
    open_->takeSearch();
}

void ModeBrowser::showNewMemo(MemoNode* node) {
    if (folderBrowser.showFiles) {
        HTREEITEM item = folderBrowser.insertNode(folderBrowser.rootItem(), node);
        folderBrowser.selectItem(item);
        folderBrowser.ensureVisible(item);
    } else if (fileBrowser.folder() == node->parent) {
        fileBrowser.refill(node->parent);
        fileBrowser.selectNode(node);
    }
    // Selecting may move the open memo's node; the new memo is the one the editor holds.
    open_->select(node);
}

// A new name still being typed is taken, as a tap elsewhere would take it, before a command
// acts: the command then sees the final name, and no refill of the items drops what was typed.
void ModeBrowser::takeTypedLabel() {
    HWND focus = GetFocus();
    HWND owner = focus ? GetParent(focus) : nullptr;
    if (owner && (owner == folderBrowser.window() || owner == fileBrowser.window()))
        SetFocus(owner);
}

// The preview never keeps the text of a memo that is about to go, alone or with its folder.
void ModeBrowser::forgetPreviewOf(const MemoNode& doomed) {
    std::u16string_view shown(document_->path);
    std::u16string_view gone(doomed.path);
    if (!shown.starts_with(gone)) return;
    if (shown.size() != gone.size() && shown[gone.size()] != u'\\') return;
    document_->setPath(nullptr);
    document_->setText(u"");
    document_->parse();
    memoViewer.invalidateContent();
}

void ModeBrowser::deleteSelected() {
    takeTypedLabel();
    if (listHasFocus()) {
        deleteListSelection();
    } else {
        deleteTreeSelection();
    }
}

namespace {
bool confirmDelete(HWND owner) {
    return messageBoxKeepingFocus(owner, u"정말 삭제하시겠습니까?", u"확인", MB_OKCANCEL) == IDOK;
}
}  // namespace

void ModeBrowser::deleteTreeSelection() {
    MemoNode* node = folderBrowser.selectedNode();
    if (!node) return;
    if (node == store_->root) {
        messageBoxKeepingFocus(window_, u"최상위 폴더는 삭제할 수 없습니다.", u"경고", MB_OK);
        return;
    }
    if (!confirmDelete(window_)) return;
    // The list may hold nodes of the subtree that goes.
    fileBrowser.clear();
    folderBrowser.deleteSelected([this](MemoNode* doomed) {
        if (!doomed) return;
        forgetPreviewOf(*doomed);
        if (doomed->isFolder()) {
            store_->deleteFolder(doomed);
        } else {
            store_->deleteFile(doomed);
        }
    });
    refillFileList();
}

void ModeBrowser::deleteListSelection() {
    int index = fileBrowser.selectedIndex();
    MemoNode* node = fileBrowser.selectedNode();
    if (!node) return;
    if (!confirmDelete(window_)) return;
    MemoNode* folder = fileBrowser.folder();
    forgetPreviewOf(*node);
    fileBrowser.clear();
    store_->deleteFile(node);
    fileBrowser.refill(folder);
    // The item that took the deleted one's place, else the one before it.
    fileBrowser.selectIndex(std::min(index, fileBrowser.count() - 1));
}

void ModeBrowser::rename() {
    if (folderBrowser.hasFocus()) {
        folderBrowser.beginRename();
        return;
    }
    if (!hasFileList() || fileBrowser.selectedText[0] == 0) return;
    if (!fileBrowser.hasFocus() && !memoViewer.hasFocus()) return;
    fileBrowser.focus();
    fileBrowser.editLabel(fileBrowser.selectedText);
}

void ModeBrowser::runOptions() {
    HWND focused = GetFocus();
    // Colours and indents saved there apply at once, so the preview is laid out and drawn anew.
    if (showOptionsDialog(instance_, parent_, *settings_)) memoViewer.invalidateContent();
    if (IsWindow(focused)) SetFocus(focused);
}

// No item, selection or notification may carry a node the scan frees: the items go first.
void ModeBrowser::refresh() {
    takeTypedLabel();
    fileBrowser.clear();
    folderBrowser.clearSelection();
    folderBrowser.deleteChildItems(folderBrowser.rootItem());
    store_->scan(store_->root);
    folderBrowser.sync(nullptr, nullptr);
    refillFileList();
}
