#include "browser/mode_browser.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "browser/browser_ids.h"
#include "browser/browser_procedure.h"
#include "config/options_dialog.h"
#include "frame/control_ids.h"
#include "frame/messages.h"
#include "resources/resource_ids.h"
#include "store/memo_store.h"
#include "store/open_memo.h"
#include "store/outside_changes.h"

namespace {
// A tap or a key in a pane: the next action, which takes a notice away.
bool isUserAction(int code) {
    switch (code) {
        case NM_CLICK:
        case NM_DBLCLK:
        case NM_RETURN:
        case TVN_KEYDOWN:
        case LVN_KEYDOWN:
        case NM_KEYDOWN:
            return true;
    }
    return false;
}

// The key of a pane's key notification; none for any other notification.
std::optional<UINT> keyOf(const NMHDR& header) {
    auto code = static_cast<int>(header.code);
    if (code == TVN_KEYDOWN) return reinterpret_cast<const NMTVKEYDOWN&>(header).wVKey;
    if (code == LVN_KEYDOWN) return reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey;
    if (code == NM_KEYDOWN) return reinterpret_cast<const NMKEY&>(header).nVKey;
    return std::nullopt;
}
}  // namespace

const ModeBrowser::Command ModeBrowser::kCommands[] = {
    {kCmdNewFolder, [](ModeBrowser& b) { b.files_.newFolder(); }, false},
    {kCmdNewFile, [](ModeBrowser& b) { b.files_.newFile(false); }, false},
    {kCmdQuickNewFile, [](ModeBrowser& b) { b.files_.newFile(true); }, false},
    {kCmdOpenFile, [](ModeBrowser& b) { b.files_.openFile(); }, false},
    {kCmdDelete, [](ModeBrowser& b) { b.files_.deleteSelected(); }, false},
    {kCmdRename, [](ModeBrowser& b) { b.files_.rename(); }, false},
    {kCmdRefresh, [](ModeBrowser& b) { b.files_.refresh(); }, false},
    {kCmdBrowserOption, [](ModeBrowser& b) { b.runOptions(); }, false},
    {kCmdBrowserFind, [](ModeBrowser& b) { b.find_.showFindBar(); }, true},
    {kCmdBrowserFindNext, [](ModeBrowser& b) { b.find_.findNext(); }, true},
    {kCmdBrowserFindPrev, [](ModeBrowser& b) { b.find_.findPrev(); }, true},
    {kCmdBrowserFindAll, [](ModeBrowser& b) { b.find_.showFindAll(); }, true},
    // The desktop's keys name the editor's find commands; here they are the browser's own.
    {kCmdFind, [](ModeBrowser& b) { b.find_.showFindBar(); }, true},
    {kCmdFindNext, [](ModeBrowser& b) { b.find_.findNext(); }, true},
    {kCmdFindPrev, [](ModeBrowser& b) { b.find_.findPrev(); }, true},
    // Ctrl+W closes the editor; the browser has nothing to close.
    {kCmdClose, nullptr, true},
    {kCmdBrowserCopy, nullptr, false},
    {kCmdBrowserCut, nullptr, false},
    {kCmdBrowserPaste, nullptr, false},
    {kCmdBrowserUnlisted, nullptr, false},
};

void ModeBrowser::create(HINSTANCE instance, HWND parent) {
    createModeWindow(instance, parent, u"ModeBrowser", kModeBrowserId, browserModeProc);
}

void ModeBrowser::attach(Settings& settings, MemoStore& store, MemoDocument& document,
                         OpenMemo& open) {
    Mode::attach(settings, store, document, open);
    panes_.chooseLayout(settings);
    preview_.attach(document);
    find_.attach(instance_, window_, store);
    files_.attach(window_, store);
    panes_.create(instance_, parent_, window_, *this, settings, store, document);
    notice_.create(instance_, window_);
}

void ModeBrowser::show(int flag) {
    Mode::show(flag);
    // Back from a memo opened from the list, the list is as it was.
    if (flag) find_.focus();
}

int ModeBrowser::layout(UINT, WPARAM, LPARAM) {
    panes_.arrange(window_, *settings_, find_.barHeight());
    RECT client{};
    GetClientRect(window_, &client);
    find_.place(client);
    return 0;
}

int ModeBrowser::notify(UINT msg, WPARAM wParam, LPARAM lParam) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (isUserAction(static_cast<int>(header->code))) notice_.dismiss();
    if (std::optional<UINT> key = keyOf(*header); key && paneKey(*key)) return 0;
    switch (static_cast<int>(header->idFrom)) {
        case kFolderTreeId:
            // A label edit that ends gives the keys back to the tree; without room they go on to
            // the list.
            if (static_cast<int>(header->code) == NM_SETFOCUS && panes_.listTakesKeys())
                panes_.files().focus();
            return panes_.folders().notify(msg, wParam, lParam);
        case kFileListId:
            return panes_.files().notify(msg, wParam, lParam);
        case kMemoViewerId:
            return panes_.viewer().notify(msg, wParam, lParam);
        case FindAllPane::kListId:
            return find_.findAll().notify(*header);
    }
    return 0;
}

void ModeBrowser::measureItem(MEASUREITEMSTRUCT& item) {
    if (item.CtlID == FindAllPane::kListId) find_.findAll().pane().measure(item);
}

void ModeBrowser::drawItem(const DRAWITEMSTRUCT& item) {
    if (item.CtlID == FindAllPane::kListId) find_.findAll().pane().draw(item);
}

int ModeBrowser::command(UINT, WPARAM wParam, LPARAM) {
    notice_.dismiss();
    UINT id = LOWORD(wParam);
    const Command* entry = std::find_if(std::begin(kCommands), std::end(kCommands),
                                        [id](const Command& c) { return c.id == id; });
    bool known = entry != std::end(kCommands);
    if (!known || !entry->keepsSearch) find_.memoSearch().cancel();
    if (!known) return -1;
    if (entry->run) entry->run(*this);
    // The list's rows name memos that the command may have changed or freed.
    if (!entry->keepsSearch) find_.memosChanged();
    return 0;
}

bool ModeBrowser::paneKey(UINT key) {
    if (key == VK_TAB) {
        focusNeighbour((GetKeyState(VK_SHIFT) & 0x8000) != 0);
        return true;
    }
    if (key == VK_ESCAPE && find_.findBar().shown()) {
        // From a pane as from the bar: a running search stops, else the bar goes.
        find_.hideFindBar();
        return true;
    }
    // Delete is the tree's and the list's: the preview and Find all's rows have none.
    HWND focus = GetFocus();
    bool deletes = focus == panes_.folders().window() || focus == panes_.files().window();
    if (key != VK_DELETE || !deletes) return false;
    // After the pane has done with its key: the question's loop runs outside it.
    PostMessageW(parent_, WM_COMMAND, kCmdDelete, 0);
    return true;
}

void ModeBrowser::focusNeighbour(bool backward) {
    std::vector<HWND> order = find_.tabOrder();
    const FindBar& bar = find_.findBar();
    if (bar.shown()) order.push_back(GetDlgItem(bar.window(), kFindTextId));
    if (order.empty()) return;
    auto at = std::find(order.begin(), order.end(), GetFocus());
    size_t index = at == order.end() ? 0 : static_cast<size_t>(at - order.begin());
    size_t step = backward ? order.size() - 1 : 1;
    SetFocus(order[(index + step) % order.size()]);
}

void ModeBrowser::preview(LPCWSTR path) {
    // Hidden, the browser leaves the document to the editor; showing it previews anew.
    if (previewsNow()) preview_.show(path);
}

bool ModeBrowser::previewsNow() const {
    return IsWindowVisible(window_) != FALSE;
}

void ModeBrowser::treeSelectionChanged(MemoNode* node) {
    panes_.treeSelectionChanged(node);
}

void ModeBrowser::openMemo(MemoNode* node) {
    find_.memoSearch().cancel();
    // The editor selects the match and its find bar goes on with the same text.
    const FindBar& findBar = find_.findBar();
    if (findBar.shown() && !findBar.text().empty()) {
        std::optional<TextRange> match = find_.matchIn(*node);
        if (match)
            open_->handSearch(findBar.text(), HandedMatch{match->start, match->end});
        else
            open_->handSearch(findBar.text());
    }
    // The editor may change the text under the preview's mark.
    preview_.markMatch(TextRange{});
    SendMessageW(parent_, WM_OPENMEMO, reinterpret_cast<WPARAM>(node), 0);
    // A memo that could not be opened leaves the text behind; no later opening takes it.
    open_->takeSearch();
}

void ModeBrowser::showNewMemo(MemoNode* node) {
    panes_.showNewMemo(node);
    // Selecting may move the open memo's node; the new memo is the one the editor holds.
    open_->select(node);
}

void ModeBrowser::refreshKeepingView() {
    FolderBrowser& tree = panes_.folders();
    std::vector<std::u16string> expanded;
    for (const MemoNode* folder : tree.expandedAt(tree.rootItem()))
        expanded.push_back(folder->path());
    const MemoNode* selected = panes_.selectedNode();
    std::u16string selectedPath = selected ? selected->path() : std::u16string();
    files_.refresh();
    std::vector<const MemoNode*> again;
    for (const std::u16string& path : expanded) {
        if (const MemoNode* folder = nodeAtPath(*store_, path)) again.push_back(folder);
    }
    tree.expand(again);
    MemoNode* back = nodeAtPath(*store_, selectedPath);
    if (!back || back == store_->root) return;
    if (!back->isFolder()) {
        panes_.reveal(back);
        return;
    }
    HTREEITEM item = tree.findItem(back);
    tree.selectItem(item);
    tree.ensureVisible(item);
}

void ModeBrowser::runOptions() {
    HWND focused = GetFocus();
    // Colours and indents saved there apply at once, so the preview is laid out and drawn anew.
    if (showOptionsDialog(instance_, parent_, *settings_)) preview_.redraw();
    if (IsWindow(focused)) SetFocus(focused);
}
