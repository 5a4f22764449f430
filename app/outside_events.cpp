/*
 * Carries events from outside the program into the memo tree and on to the browser and the editor.
 * arrived sorts the main window's messages; a file change is turned into an OutsideChange and
 * applied to the store with this object as the listener. The node methods then pass the change to
 * the browser through follow and tell the editor when its own memo is concerned. While the editor
 * is the current mode the open memo stays its own; otherwise it follows the browser's selection.
 * Memos named at the start or handed over later both go through openMemoAt.
 */
#include "app/outside_events.h"

#include <string>

#include "app/application.h"
#include "app/shell.h"
#include "config/device_limits.h"
#include "frame/messages.h"
#include "resources/program_strings.h"
#include "resources/string_ids.h"

namespace {
LPCWSTR pathOf(DWORD_PTR item) {
    return reinterpret_cast<LPCWSTR>(item);
}

// The tree's change for a platform event; none for an event the tree does not follow.
std::optional<OutsideChange> changeOf(const FILECHANGEINFO& info) {
    using Kind = OutsideChange::Kind;
    if (!info.dwItem1) return std::nullopt;
    OutsideChange change;
    change.path = pathOf(info.dwItem1);
    switch (info.wEventId) {
        case SHCNE_CREATE:
        case SHCNE_MKDIR:
            change.kind = Kind::Created;
            // Only creation and renaming set folder; deletions and content changes leave it at its
            // default.
            change.folder = info.wEventId == SHCNE_MKDIR;
            return change;
        case SHCNE_DELETE:
        case SHCNE_RMDIR:
            change.kind = Kind::Deleted;
            return change;
        case SHCNE_RENAMEITEM:
        case SHCNE_RENAMEFOLDER:
            // A rename needs both paths; without the new one the event is ignored.
            if (!info.dwItem2) return std::nullopt;
            change.kind = Kind::Renamed;
            change.newPath = pathOf(info.dwItem2);
            change.folder = info.wEventId == SHCNE_RENAMEFOLDER;
            return change;
        case SHCNE_UPDATEITEM:
            change.kind = Kind::Changed;
            return change;
    }
    return std::nullopt;
}

}  // namespace

void OutsideEvents::arrived(HWND mainWindow, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY) {
        SHChangeNotifyDeregister(mainWindow);
        return;
    }
    if (msg == WM_STARTED) {
        started(mainWindow);
        return;
    }
    if (msg == WM_HANDOVER) {
        handOver(mainWindow, wParam, reinterpret_cast<LPCWSTR>(lParam));
        // lParam carries the path, so it is freed only after handOver has finished with it.
        FreeHandOver(lParam);
        return;
    }
    // The one other message the shell routes here is WM_FILECHANGEINFO, whose notification has to
    // be freed once it is handled.
    auto* notify = reinterpret_cast<FILECHANGENOTIFY*>(lParam);
    if (!notify) return;
    fileChange(notify->fci);
    SHChangeNotifyFree(notify);
}

void OutsideEvents::started(HWND mainWindow) {
    MemoStore& store = application_.store;
    if (store.root) {
        std::u16string top = store.root->path();
        // entry points into top, so top has to live through the registration call. TRUE extends
        // the watch to the folders below.
        SHCHANGENOTIFYENTRY entry{SHCNE_ALLEVENTS, top.data(), TRUE};
        SHChangeNotifyRegister(mainWindow, &entry);
    }
    WCHAR path[kPathCapacity] = {};
    if (DeviceStartFile(path, kPathCapacity)) {
        openMemoAt(mainWindow, path);
    } else if (GetLastError() == ERROR_ACCESS_DENIED) {
        notice(programString(kOutsideMemoRootNotice));
    }
}

void OutsideEvents::fileChange(const FILECHANGEINFO& info) {
    if (info.wEventId == SHCNE_WATCHLIMIT) {
        // The flag limits this notice to once per run, however often the event comes.
        if (!limitSaid_) application_.browser.showNotice(programString(kWatchLimitNotice));
        limitSaid_ = true;
        return;
    }
    if (info.wEventId == SHCNE_UPDATEDIR) {
        folderChanged();
        return;
    }
    if (std::optional<OutsideChange> change = changeOf(info))
        applyOutsideChange(application_.store, *change, *this);
}

// What changed in the folder is not known: the tree is read again, and the editor's memo is
// looked for by its path.
void OutsideEvents::folderChanged() {
    OpenMemo& memo = application_.memo;
    bool edits = editing() && memo.node();
    // Copied before the refresh, because reading the tree again can replace the node that memo
    // points to.
    std::u16string path(memo.path());
    application_.browser.refreshKeepingView();
    if (!edits) {
        memo.select(application_.browser.selectedNode());
        return;
    }
    MemoNode* node = nodeAtPath(application_.store, path);
    memo.select(node);
    if (!node) application_.editor.fileGoneOutside();
}

void OutsideEvents::handOver(HWND mainWindow, WPARAM kind, LPCWSTR path) {
    if (!path) return;
    if (kind == HANDOVER_MEMO) {
        openMemoAt(mainWindow, path);
        return;
    }
    std::u16string text = std::u16string(path) + u": ";
    text += programString(kOutsideMemoRootNotice);
    notice(text);
}

void OutsideEvents::openMemoAt(HWND mainWindow, std::u16string_view path) {
    MemoStore& store = application_.store;
    // A memo written a moment ago may be here before the watch tells of it.
    if (!nodeAtPath(store, path)) {
        applyOutsideChange(store, {OutsideChange::Kind::Created, std::u16string(path), {}, false},
                           *this);
    }
    // Looked up again because the change above may have added the node. A path that the tree did
    // not take still gives none, and a folder cannot be opened as a memo.
    MemoNode* node = nodeAtPath(store, path);
    if (!node || node->isFolder()) return;
    // Asked before revealMemo and openMemo, so a refusal leaves the edited document in place.
    if (editing() && !application_.editor.confirmLeave()) return;
    application_.browser.revealMemo(node);
    application_.openMemo(mainWindow, node);
}

void OutsideEvents::notice(std::u16string_view text) {
    if (editing()) {
        application_.editor.showNotice(text);
    } else {
        application_.browser.showNotice(text);
    }
}

bool OutsideEvents::editing() const {
    return shell_.currentMode == &application_.editor;
}

template <typename Step>
void OutsideEvents::follow(Step step, const MemoNode* doomed) {
    OpenMemo& memo = application_.memo;
    // Remembered before the browser's step, which may move the selection, so that it can be put
    // back while the editor is in front.
    MemoNode* kept = memo.node();
    step(application_.browser.changeFollower());
    if (!editing()) {
        memo.select(application_.browser.selectedNode());
        return;
    }
    // With \A\b.txt open, removing \A or b.txt itself clears the selection, as its node is about
    // to go; removing \C keeps it.
    memo.select(doomed && nodeIsWithin(kept, doomed) ? nullptr : kept);
}

void OutsideEvents::nodeAdded(MemoNode* node) {
    follow([node](TreeChangeListener& browser) { browser.nodeAdded(node); });
}

void OutsideEvents::nodeRemoving(MemoNode* node) {
    // The editor says so while the memo's name is still there for its title.
    if (editing() && nodeIsWithin(application_.memo.node(), node))
        application_.editor.fileGoneOutside();
    follow([node](TreeChangeListener& browser) { browser.nodeRemoving(node); }, node);
}

void OutsideEvents::nodeMoved(MemoNode* node) {
    follow([node](TreeChangeListener& browser) { browser.nodeMoved(node); });
    // The test also covers a moved folder above the open memo, since the memo's path changes with
    // it. It runs after follow, which has put the editor's node back.
    if (editing() && nodeIsWithin(application_.memo.node(), node))
        application_.editor.fileMovedOutside();
}

void OutsideEvents::nodeChanged(MemoNode* node) {
    follow([node](TreeChangeListener& browser) { browser.nodeChanged(node); });
    // Only the memo's own node counts here; a change reported for a folder above it does not
    // concern its text.
    if (editing() && application_.memo.node() == node) application_.editor.fileChangedOutside();
}
