// Building the memo tree from disk and keeping its sibling order.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/api/files.h"
#include "platform/api/window.h"
#include "store/memo_names.h"
#include "store/memo_store.h"
#include "store/open_memo.h"

namespace {

void copyInto(WCHAR* buffer, std::u16string_view text) {
    size_t n = std::min(text.size(), static_cast<size_t>(kPathCapacity - 1));
    std::copy_n(text.data(), n, buffer);
    buffer[n] = 0;
}

// X sorts before N: folders before files, then by the locale's case-sensitive order.
bool sortsBefore(const MemoNode* x, const MemoNode* n) {
    if (x->isFolder() != n->isFolder()) return x->isFolder();
    return lstrcmpW(x->name.c_str(), n->name.c_str()) < 0;
}

bool folderExists(LPCWSTR path) {
    WIN32_FIND_DATAW data;
    HANDLE probe = FindFirstFileW(path, &data);
    if (probe == INVALID_HANDLE_VALUE) return false;
    FindClose(probe);
    return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

using OwnedNodes = std::vector<std::unique_ptr<MemoNode>>;

void linkInOrder(MemoNode* folder, OwnedNodes& children) {
    MemoNode* last = nullptr;
    for (auto& node : children) {
        node->parent = folder;
        node->prev = last;
        last = node.get();
    }
    // From the last, so that each node takes the chain after it.
    for (auto at = children.rbegin(); at != children.rend(); ++at) {
        (*at)->next = std::move(folder->child);
        folder->child = std::move(*at);
    }
}

bool isWithin(const MemoNode* node, const MemoNode* top) {
    for (; node; node = node->parent) {
        if (node == top) return true;
    }
    return false;
}

// The link that owns node: its folder's first-child link or its previous sibling's; none for
// a node outside any folder.
std::unique_ptr<MemoNode>* ownerOf(MemoNode* node) {
    if (!node->parent) return nullptr;
    std::unique_ptr<MemoNode>& link = node->prev ? node->prev->next : node->parent->child;
    return link.get() == node ? &link : nullptr;
}

// A save under way renames its temporary file within moments; one a minute old whose writer
// has ended was left by a save that died.
constexpr DWORD kLeftoverAgeSeconds = 60;

// Copies the names that top and the nodes below it refer to into blocks, which they then refer to.
void keepNamesIn(NameBlocks& blocks, MemoNode& top) {
    if (!top.name.isOwnCopy()) top.name.refer(blocks.keep(top.name));
    for (MemoNode* c = top.child.get(); c; c = c->next.get()) keepNamesIn(blocks, *c);
}

bool keeps(const WIN32_FIND_DATAW& entry) {
    bool folder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return folder || isMemoFileName(entry.cFileName);
}

}  // namespace

MemoNode* MemoStore::current() const {
    return open_ ? open_->node() : nullptr;
}

void MemoStore::init(std::u16string_view rootFolder, std::u16string_view folderNamePattern,
                     std::u16string_view fileNamePattern, PatternExpander& expander) {
    // Cut short, a memo root would name another folder, which would then be made empty.
    if (rootFolder.size() >= static_cast<size_t>(kPathCapacity)) {
        std::fprintf(stderr, "brenquil: the memo root is longer than %d characters; using %s\n",
                     kPathCapacity - 1, "\\My Documents");
        rootFolder = kFallbackRoot;
    }
    copyInto(rootPath, rootFolder);
    copyInto(folderPattern, folderNamePattern);
    copyInto(filePattern, fileNamePattern);
    expander_ = &expander;
    createRootFolder();
    build();
}

void MemoStore::createRootFolder() const {
    if (folderExists(rootPath)) return;
    // Each folder on the way, then the root itself; the probe in build tells what came of it.
    std::u16string_view path(rootPath);
    for (size_t at = path.find(u'\\', 1); at != std::u16string_view::npos;
         at = path.find(u'\\', at + 1)) {
        CreateDirectoryW(std::u16string(path.substr(0, at)).c_str(), nullptr);
    }
    CreateDirectoryW(rootPath, nullptr);
}

void MemoStore::destroyRoot() {
    tree_.reset();
    names_ = NameBlocks();
    root = nullptr;
    if (open_) open_->select(nullptr);
}

void MemoStore::build() {
    destroyRoot();
    tree_ = std::make_unique<MemoNode>();
    root = tree_.get();
    root->name = u"ROOT";
    root->basePath = std::make_unique<const std::u16string>(rootPath);
    root->depth = 0;
    root->kind = NodeKind::Folder;
    if (folderExists(rootPath)) scan(root);
}

std::unique_ptr<MemoNode> MemoStore::newNode(MemoNode* parent, std::u16string_view name,
                                             NodeKind kind) {
    auto node = std::make_unique<MemoNode>();
    node->name.refer(names_.keep(name));
    node->depth = static_cast<std::uint8_t>(parent->depth + 1);
    node->kind = kind;
    return node;
}

void MemoStore::scan(MemoNode* folder) {
    if (!folder || !folder->isFolder()) return;
    if (current() != folder) forgetCurrentIn(folder);
    for (const MemoNode* c = folder->child.get(); c; c = c->next.get()) dropNames(*c);
    folder->child.reset();
    listFolder(folder);
    // A folder not yet linked into the tree (one about to be inserted) holds names that a copy
    // of the tree's would leave behind.
    if (isLinked(folder)) reclaimNames();
}

bool MemoStore::isLinked(MemoNode* node) const {
    for (; node && node != root; node = node->parent) {
        if (!ownerOf(node)) return false;
    }
    return node && node == root;
}

void MemoStore::listFolder(MemoNode* folder) {
    const std::u16string folderPath = folder->path();
    auto pattern = memo_names::childPath(folderPath, u"*.*");
    if (!pattern) return;
    WIN32_FIND_DATAW entry;
    // The tree needs names and kinds only, which most entries give without a look at the file.
    HANDLE search = FindFirstFileExW(pattern->c_str(), FindExInfoNamesAndKinds, &entry,
                                     FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return;
    OwnedNodes children;
    do {
        if (!keeps(entry)) {
            memo_names::removeLeftover(folderPath, entry, kLeftoverAgeSeconds);
            continue;
        }
        // An entry whose path would not fit a path buffer could be neither opened nor saved.
        if (!memo_names::fitsBelow(folderPath, entry.cFileName)) continue;
        bool isFolder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        NodeKind kind = isFolder ? NodeKind::Folder : memo_names::kindOfFile(entry.cFileName);
        auto node = newNode(folder, entry.cFileName, kind);
        node->parent = folder;
        if (isFolder) listFolder(node.get());
        children.push_back(std::move(node));
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    // Sorting once gives the order that inserting each in turn would, without its square cost.
    std::stable_sort(children.begin(), children.end(),
                     [](const auto& x, const auto& n) { return sortsBefore(x.get(), n.get()); });
    linkInOrder(folder, children);
}

MemoNode* MemoStore::insertSorted(MemoNode* folder, std::unique_ptr<MemoNode> node) {
    std::unique_ptr<MemoNode>* link = &folder->child;
    MemoNode* after = nullptr;
    while (*link && sortsBefore(link->get(), node.get())) {
        after = link->get();
        link = &after->next;
    }
    node->parent = folder;
    node->prev = after;
    if (*link) (*link)->prev = node.get();
    node->next = std::move(*link);
    *link = std::move(node);
    return link->get();
}

void MemoStore::forgetCurrentIn(const MemoNode* node) {
    if (open_ && isWithin(open_->node(), node)) open_->select(nullptr);
}

void MemoStore::destroyNode(MemoNode* node) {
    forgetCurrentIn(node);
    std::unique_ptr<MemoNode> owned = detach(node);
    if (owned) {
        dropNames(*node);
    } else {
        for (const MemoNode* c = node->child.get(); c; c = c->next.get()) dropNames(*c);
        node->child.reset();
    }
    owned.reset();  // the node with its subtree, before the names still in use are counted
    reclaimNames();
}

std::unique_ptr<MemoNode> MemoStore::detach(MemoNode* node) {
    std::unique_ptr<MemoNode>* link = ownerOf(node);
    if (!link) return nullptr;
    std::unique_ptr<MemoNode> owned = std::move(*link);
    *link = std::move(node->next);
    if (*link) (*link)->prev = node->prev;
    node->prev = nullptr;
    return owned;
}

void MemoStore::setName(MemoNode& node, std::u16string_view name) {
    if (!node.name.isOwnCopy()) names_.drop(node.name);
    node.name.refer(names_.keep(name));
    reclaimNames();
}

void MemoStore::dropNames(const MemoNode& top) {
    if (!top.name.isOwnCopy()) names_.drop(top.name);
    for (const MemoNode* c = top.child.get(); c; c = c->next.get()) dropNames(*c);
}

void MemoStore::reclaimNames() {
    if (!names_.wasteful()) return;
    NameBlocks fresh;
    if (tree_) keepNamesIn(fresh, *tree_);
    names_ = std::move(fresh);
}
