/*
 * Lists the memos of one folder in a list-view control and turns the control's notifications into
 * previews, openings and renames. Each item carries its MemoNode pointer, which leads from item to
 * node and back, as indexes shift when the list sorts. folder_ is the folder shown, and refill
 * switches it. Selecting from code goes through the control too, so selectNode ends in the same
 * onItemChanged, and the same preview, as a tap. The items do not own their nodes, so clear must
 * run before the nodes are freed.
 */
#include "browser/file_browser.h"

#include <algorithm>
#include <optional>
#include <string>

#include "browser/browser_host.h"
#include "browser/browser_ids.h"
#include "browser/label_rules.h"
#include "frame/messages.h"
#include "frame/mode.h"
#include "store/memo_store.h"
#include "store/open_memo.h"

namespace {
// LVS_SORTASCENDING orders items by label as they are inserted, so an index is looked up when
// needed and not remembered.
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL |
                             LVS_SHOWSELALWAYS | LVS_SORTASCENDING | LVS_EDITLABELS |
                             LVS_NOCOLUMNHEADER;

void copyText(WCHAR* buffer, std::u16string_view text) {
    // The buffer must hold kPathCapacity units; longer text is cut to leave room for the closing
    // null.
    size_t n = std::min(text.size(), static_cast<size_t>(kPathCapacity - 1));
    std::copy_n(text.data(), n, buffer);
    buffer[n] = 0;
}

void selectNamePart(HWND edit) {
    WCHAR text[kNameCapacity] = {};
    GetWindowTextW(edit, text, kNameCapacity);
    std::optional<int> length = label_rules::namePartLength(text);
    // Where the rules give no length, the selection in the edit box stays as it was.
    if (length) SendMessageW(edit, EM_SETSEL, 0, *length);
}
}  // namespace

void FileBrowser::create(HINSTANCE instance, HWND mainWindow, HWND modeWindow, int left, int top,
                         int right, int bottom) {
    if (!createPaneWindow(instance, mainWindow, modeWindow, left, top, right, bottom, 0,
                          WC_LISTVIEWW, kListStyle, kFileListId, nullptr))
        return;
    // One column, the width of the list, holds the file names.
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    SendMessageW(window_, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    fitColumn();
}

void FileBrowser::attach(Mode& mode, Settings& settings, MemoStore& store, MemoDocument& document) {
    Pane::attach(mode, settings, store, document);
    // A mode that is no BrowserHost leaves host_ null: selecting then previews nothing, and an
    // activated memo goes to the main window as WM_OPENMEMO.
    host_ = dynamic_cast<BrowserHost*>(&mode);
}

void FileBrowser::moveTo(int left, int top, int right, int bottom) {
    Pane::moveTo(left, top, right, bottom);
    fitColumn();
}

void FileBrowser::fitColumn() {
    if (!window_) return;
    RECT client{};
    GetClientRect(window_, &client);
    // The client width already leaves out the border and any vertical scroll bar, so the column
    // fills the list without running past its edge. It has to be set again whenever the size
    // changes.
    SendMessageW(window_, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(client.right - client.left, 0));
}

int FileBrowser::notify(UINT, WPARAM, LPARAM lParam) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    switch (static_cast<int>(header->code)) {
        case LVN_ITEMCHANGED:
            onItemChanged(*reinterpret_cast<const NMLISTVIEW*>(lParam));
            break;
        case LVN_ITEMACTIVATE:
            onItemActivate(*reinterpret_cast<const NMITEMACTIVATE*>(lParam));
            break;
        case LVN_BEGINLABELEDITW:
            onBeginLabelEdit();
            break;
        case LVN_ENDLABELEDITW:
            onEndLabelEdit(*reinterpret_cast<const NMLVDISPINFOW*>(lParam));
            break;
    }
    return 0;
}

void FileBrowser::fill(MemoNode* folder) {
    if (!folder || !window_) return;
    folder_ = folder;
    // Items are added to those already listed, so a second fill of the same folder would double
    // them; refill clears first.
    for (MemoNode* c = folder->child.get(); c; c = c->next.get()) insertNode(c);
}

void FileBrowser::insertNode(MemoNode* node) {
    // The parent is compared with folder_, so fill sets folder_ before it inserts. Subfolders are
    // skipped here as well.
    if (!window_ || !node || node->isFolder() || node->parent != folder_) return;
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    // The list sorts its items by label, wherever they are put.
    item.iItem = count();
    item.pszText = const_cast<LPWSTR>(node->name.c_str());  // read, never written
    item.lParam = reinterpret_cast<LPARAM>(node);
    SendMessageW(window_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

void FileBrowser::removeNode(const MemoNode* node) {
    int index = indexOfNode(node);
    if (index >= 0) SendMessageW(window_, LVM_DELETEITEM, index, 0);
}

void FileBrowser::refill(MemoNode* folder) {
    // clear sets folder_ to null, but folder is a copy of the pointer, so refill(folder_) still
    // lists the same folder.
    clear();
    fill(folder);
}

void FileBrowser::clear() {
    folder_ = nullptr;
    if (window_) SendMessageW(window_, LVM_DELETEALLITEMS, 0, 0);
}

void FileBrowser::editLabel(LPCWSTR text) {
    LVFINDINFOW find{};
    find.flags = LVFI_PARTIAL | LVFI_STRING;
    find.psz = text;
    // The start index of -1 searches from the first item, and LVFI_PARTIAL accepts a label that
    // only begins with the text: Me finds Memo.txt.
    auto index = static_cast<int>(SendMessageW(window_, LVM_FINDITEMW, static_cast<WPARAM>(-1),
                                               reinterpret_cast<LPARAM>(&find)));
    if (index < 0) return;
    SendMessageW(window_, LVM_EDITLABELW, index, 0);
}

void FileBrowser::editNode(const MemoNode* node) {
    int index = indexOfNode(node);
    if (index < 0) return;
    selectNode(node);
    // The message returns the edit box, or null where editing did not start.
    auto edit = reinterpret_cast<HWND>(SendMessageW(window_, LVM_EDITLABELW, index, 0));
    if (edit) selectNamePart(edit);
}

void FileBrowser::selectNode(const MemoNode* node) {
    selectIndex(indexOfNode(node));
}

void FileBrowser::selectIndex(int index) {
    // indexOfNode gives -1 for a node that is not listed, so selecting such a node changes
    // nothing.
    if (index < 0 || index >= count()) return;
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(window_, LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&state));
    SendMessageW(window_, LVM_ENSUREVISIBLE, index, FALSE);
}

MemoNode* FileBrowser::selectedNode() const {
    return nodeAt(selectedIndex());
}

int FileBrowser::selectedIndex() const {
    if (!window_) return -1;
    return static_cast<int>(
        SendMessageW(window_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

int FileBrowser::count() const {
    if (!window_) return 0;
    return static_cast<int>(SendMessageW(window_, LVM_GETITEMCOUNT, 0, 0));
}

int FileBrowser::indexOfNode(const MemoNode* node) const {
    if (!node || !window_) return -1;
    LVFINDINFOW find{};
    find.flags = LVFI_PARAM;
    find.lParam = reinterpret_cast<LPARAM>(node);
    return static_cast<int>(SendMessageW(window_, LVM_FINDITEMW, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(&find)));
}

MemoNode* FileBrowser::nodeAt(int index) const {
    if (index < 0) return nullptr;
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    // The window is not checked here: the index has to come from the control, and selectedIndex
    // gives -1 without a window.
    if (!SendMessageW(window_, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return nullptr;
    return reinterpret_cast<MemoNode*>(item.lParam);
}

void FileBrowser::onItemChanged(const NMLISTVIEW& change) {
    if (!(change.uChanged & LVIF_STATE)) return;
    // The control also reports focus changes and items losing their selection. Only a step from
    // unselected to selected goes on, so one selection gives one preview.
    if (!(change.uNewState & LVIS_SELECTED) || (change.uOldState & LVIS_SELECTED)) return;
    LVITEMW item{};
    item.iSubItem = 0;
    item.pszText = selectedText_;
    item.cchTextMax = kNameCapacity;
    SendMessageW(window_, LVM_GETITEMTEXTW, change.iItem, reinterpret_cast<LPARAM>(&item));
    MemoNode* node = nodeAt(change.iItem);
    if (!node) return;
    if (OpenMemo* open = store_->openMemo()) open->select(node);
    if (host_) host_->preview(node->path().c_str());
}

void FileBrowser::onItemActivate(const NMITEMACTIVATE& activation) {
    MemoNode* node = nodeAt(activation.iItem);
    if (!node || node->isFolder()) return;
    if (host_) {
        host_->openMemo(node);
        return;
    }
    SendMessageW(mainWindow_, WM_OPENMEMO, reinterpret_cast<WPARAM>(node), 0);
}

void FileBrowser::onBeginLabelEdit() {
    auto edit = reinterpret_cast<HWND>(SendMessageW(window_, LVM_GETEDITCONTROL, 0, 0));
    if (edit) selectNamePart(edit);
}

void FileBrowser::onEndLabelEdit(const NMLVDISPINFOW& info) {
    // A cancelled edit arrives with a null text and changes nothing.
    if (!(info.item.mask & LVIF_TEXT) || !info.item.pszText) return;
    std::u16string_view typed = label_rules::notifiedText(info.item.pszText, info.item.cchTextMax);
    copyText(selectedText_, typed);
    MemoNode* node = nodeAt(info.item.iItem);
    if (!node) return;
    std::optional<std::u16string> name = label_rules::renamedName(*node, typed);
    // An empty name from renamedName skips the store, and either failure ends in the same message
    // with the items left as they are.
    if (!name || !store_->rename(node, *name)) {
        MessageBoxW(window_, u"Can not change file name", u"Error", MB_OK | MB_ICONERROR);
        return;
    }
    // The list keeps its items sorted by label, so the renamed one may move.
    refill(folder_);
    // The refill dropped the selection and made new items, so the memo is found again by its node:
    // renaming a.txt to z.txt can move it from first to last. Selecting it also previews it again,
    // with the path its node now gives.
    selectNode(node);
}
