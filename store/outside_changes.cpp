/*
 * Turns one reported change on disk into the matching change of the tree. Paths are first resolved
 * to nodes from the root down; the node is then added, removed, moved or merely reported. The
 * listener hears of a removal while the node still exists, and of an addition or a move once the
 * node stands among its siblings. A creation reported for a name the folder already holds changes
 * nothing.
 */
#include "store/outside_changes.h"

#include <memory>

#include "store/memo_names.h"
#include "store/memo_store.h"

namespace {

std::u16string_view folderPathOf(std::u16string_view path) {
    size_t slash = path.rfind(u'\\');
    return slash == std::u16string_view::npos ? std::u16string_view() : path.substr(0, slash);
}

std::u16string_view nameOf(std::u16string_view path) {
    // Without a backslash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the
    // name.
    return path.substr(path.rfind(u'\\') + 1);
}

MemoNode* childNamed(MemoNode* folder, std::u16string_view name) {
    for (MemoNode* c = folder->child.get(); c; c = c->next.get()) {
        if (c->name == name) return c;
    }
    return nullptr;
}

// The same rule as the scan's, so an event adds no node that reading the folder again would leave
// out.
bool isListed(std::u16string_view name, bool folder) {
    return folder || isMemoFileName(name);
}

// Every node below takes its depth from its new parent; the paths follow by themselves.
void follow(MemoNode* node, MemoNode* parent) {
    node->depth = static_cast<std::uint8_t>(parent->depth + 1);
    for (MemoNode* c = node->child.get(); c; c = c->next.get()) follow(c, node);
}

void remove(MemoStore& store, MemoNode* node, TreeChangeListener& listener) {
    if (!node || node == store.root) return;
    listener.nodeRemoving(node);
    store.destroyNode(node);
}

void add(MemoStore& store, std::u16string_view path, bool folder, TreeChangeListener& listener) {
    MemoNode* parent = nodeAtPath(store, folderPathOf(path));
    std::u16string_view name = nameOf(path);
    if (!parent || !parent->isFolder() || !isListed(name, folder) || childNamed(parent, name))
        return;
    if (!memo_names::fitsBelow(parent->path(), name)) return;
    auto node = std::make_unique<MemoNode>();
    node->name = name;
    node->depth = static_cast<std::uint8_t>(parent->depth + 1);
    node->kind = folder ? NodeKind::Folder : memo_names::kindOfFile(name);
    // Set before the scan, which asks the node for its path. The parent's links do not own the
    // node yet, so the scan leaves the names unreclaimed.
    node->parent = parent;
    // A folder moved in arrives with its contents, which no event names one by one.
    if (folder) store.scan(node.get());
    listener.nodeAdded(store.insertSorted(parent, std::move(node)));
}

void rename(MemoStore& store, const OutsideChange& change, TreeChangeListener& listener) {
    MemoNode* node = nodeAtPath(store, change.path);
    if (!node) {
        add(store, change.newPath, change.folder, listener);
        return;
    }
    MemoNode* parent = nodeAtPath(store, folderPathOf(change.newPath));
    std::u16string_view name = nameOf(change.newPath);
    bool fits = parent && parent->isFolder() && !childNamed(parent, name) &&
                memo_names::fitsBelow(parent->path(), name);
    if (node == store.root || !fits || !isListed(name, node->isFolder())) {
        // Also taken when the new name is already held there: the node holding it stays and the
        // renamed one goes.
        remove(store, node, listener);
        return;
    }
    // Detached before it is renamed, so the siblings stay in order and insertSorted places the
    // node by its new name. Until then moving owns it, which keeps node valid.
    std::unique_ptr<MemoNode> moving = store.detach(node);
    node->name = name;
    if (!node->isFolder()) node->kind = memo_names::kindOfFile(name);
    follow(node, parent);
    listener.nodeMoved(store.insertSorted(parent, std::move(moving)));
}
}  // namespace

bool nodeIsWithin(const MemoNode* node, const MemoNode* top) {
    for (; node; node = node->parent) {
        if (node == top) return true;
    }
    return false;
}

MemoNode* nodeAtPath(const MemoStore& store, std::u16string_view path) {
    MemoNode* node = store.root;
    if (!node) return nullptr;
    const std::u16string rootPath = node->path();
    if (path.substr(0, rootPath.size()) != rootPath) return nullptr;
    std::u16string_view rest = path.substr(rootPath.size());
    while (node && !rest.empty()) {
        // Refuses a folder that merely begins like the root: with the root "\My Documents", "\My
        // Documents2\a.txt" leaves "2\a.txt". For "\My Documents\F\a.txt" the loop steps to F,
        // then to a.txt; the root's own path leaves nothing and gives the root.
        if (rest[0] != u'\\') return nullptr;
        rest.remove_prefix(1);
        size_t end = std::min(rest.find(u'\\'), rest.size());
        node = childNamed(node, rest.substr(0, end));
        rest.remove_prefix(end);
    }
    return node;
}

void applyOutsideChange(MemoStore& store, const OutsideChange& change,
                        TreeChangeListener& listener) {
    switch (change.kind) {
        case OutsideChange::Kind::Created:
            add(store, change.path, change.folder, listener);
            return;
        case OutsideChange::Kind::Deleted:
            remove(store, nodeAtPath(store, change.path), listener);
            return;
        case OutsideChange::Kind::Renamed:
            rename(store, change, listener);
            return;
        case OutsideChange::Kind::Changed:
            if (MemoNode* node = nodeAtPath(store, change.path)) listener.nodeChanged(node);
            return;
    }
}
