// Deleting memos and folders: to the desktop's Trash, or for good after a second question;
// every failure keeps its node and says what failed and why.
#include "platform/api/files.h"
#include "platform/api/system.h"
#include "platform/api/window.h"
#include "store/memo_names.h"
#include "store/memo_store.h"

namespace {

DeleteResult kept(MemoNode* node, DeleteResult::Outcome outcome) {
    DeleteResult r;
    r.outcome = outcome;
    r.selectAfter = node;
    return r;
}

DeleteResult failedAt(MemoNode* node, DWORD error) {
    DeleteResult r = kept(node, error == ERROR_NOT_SUPPORTED ? DeleteResult::Outcome::NoTrash
                                                             : DeleteResult::Outcome::Failed);
    r.failedPath = node->path();
    r.error = error;
    return r;
}

// The error of removing one entry, ERROR_SUCCESS when it is gone (or was already).
DWORD removeEntry(const MemoNode& node, DeleteMode mode) {
    BOOL gone = mode == DeleteMode::ToTrash ? DeviceMoveToTrash(node.path().c_str())
                : node.isFolder()           ? RemoveDirectoryW(node.path().c_str())
                                            : DeleteFileW(node.path().c_str());
    DWORD error = gone ? ERROR_SUCCESS : GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ERROR_SUCCESS : error;
}

int childCount(const MemoNode& folder) {
    int n = 0;
    for (const MemoNode* c = folder.child.get(); c; c = c->next.get()) ++n;
    return n;
}

// Whether the folder holds, on disk, only what the tree shows of it, at every depth: a non-memo
// file, a pipe or a name the device cannot express keeps the folder.
bool showsAll(const MemoNode& folder) {
    DWORD onDisk = 0;
    if (!DeviceCountEntries(folder.path().c_str(), &onDisk)) return false;
    if (onDisk != static_cast<DWORD>(childCount(folder))) return false;
    for (const MemoNode* c = folder.child.get(); c; c = c->next.get()) {
        if (c->isFolder() && !showsAll(*c)) return false;
    }
    return true;
}

}  // namespace

DeleteResult MemoStore::removeNode(MemoNode* node, DeleteMode mode) {
    DWORD error = removeEntry(*node, mode);
    if (error != ERROR_SUCCESS) return failedAt(node, error);
    MemoNode* parent = node->parent;
    destroyNode(node);
    return kept(parent, DeleteResult::Outcome::Done);
}

DeleteResult MemoStore::deleteFile(MemoNode* file, DeleteMode mode) {
    if (!file || file == root) return kept(file, DeleteResult::Outcome::NotAllowed);
    return removeNode(file, mode);
}

// Each child in turn; stops at the first that could not go. MemosOnly when a folder below stays.
DeleteResult MemoStore::deleteChildren(MemoNode* folder, DeleteMode mode) {
    bool folderKept = false;
    MemoNode* next = nullptr;
    for (MemoNode* c = folder->child.get(); c; c = next) {
        next = c->next.get();
        DeleteResult r = c->isFolder() ? deleteFolder(c, mode) : removeNode(c, mode);
        if (r.outcome == DeleteResult::Outcome::MemosOnly) {
            folderKept = true;
            continue;
        }
        if (!r.done()) return r;
    }
    return kept(folder,
                folderKept ? DeleteResult::Outcome::MemosOnly : DeleteResult::Outcome::Done);
}

DeleteResult MemoStore::deleteFolder(MemoNode* folder, DeleteMode mode) {
    // The memo root itself is never deleted: the tree would be left without a root.
    if (!folder || folder == root) return kept(folder, DeleteResult::Outcome::NotAllowed);
    // What a dead save left is not the user's, so it does not keep the folder.
    memo_names::removeLeftoversIn(folder->path(), 0);
    bool whole = showsAll(*folder);
    // One item in the Trash, which restores the folder as it was.
    if (whole && mode == DeleteMode::ToTrash) return removeNode(folder, mode);
    DeleteResult r = deleteChildren(folder, mode);
    if (!r.done()) return r;
    if (!whole) return kept(folder, DeleteResult::Outcome::MemosOnly);
    return removeNode(folder, DeleteMode::Permanently);
}
