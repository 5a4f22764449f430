/*
 * Mirrors each change of the memo tree in the folder tree, the file list and the preview. Items
 * are changed one at a time instead of refilling the panes, and a move is a removal followed by an
 * insertion. What a removal would lose, such as selection and expansion, is read beforehand and
 * put back afterwards.
 */
#include "browser/browser_change_follower.h"

#include "browser/browser_host.h"
#include "browser/browser_panes.h"
#include "browser/browser_preview.h"

void BrowserChangeFollower::nodeAdded(MemoNode* node) {
    panes_.folders().insertInPlace(node);
    panes_.files().insertNode(node);
}

// The node must still be alive here, since each pane looks up its own entry by it.
void BrowserChangeFollower::nodeRemoving(MemoNode* node) {
    FolderBrowser& tree = panes_.folders();
    FileBrowser& list = panes_.files();
    // The tree's selection moves off the node first, and the list follows it to another folder.
    tree.removeItem(tree.findItem(node));
    if (nodeIsWithin(list.folder(), node)) list.clear();
    list.removeNode(node);
    if (host_.previewsNow()) preview_.forget(*node);
}

void BrowserChangeFollower::nodeMoved(MemoNode* node) {
    FolderBrowser& tree = panes_.folders();
    FileBrowser& list = panes_.files();
    // Null when the tree has no item for the node; then there is nothing to expand or reselect.
    HTREEITEM item = tree.findItem(node);
    const MemoNode* selected = tree.selectedNode();
    bool reselect = item && tree.holdsSelection(item);
    std::vector<const MemoNode*> expanded =
        item ? tree.expandedAt(item) : std::vector<const MemoNode*>{};
    bool listSelected = list.selectedNode() == node;
    tree.removeItem(item);
    tree.insertInPlace(node);
    tree.expand(expanded);
    if (reselect) {
        // The old item handle went with the removal, so the item is looked up anew by its node,
        // which may lie below the moved one.
        HTREEITEM back = tree.findItem(selected);
        tree.selectItem(back);
        tree.ensureVisible(back);
    }
    list.removeNode(node);
    list.insertNode(node);
    if (listSelected) list.selectNode(node);
    // A move changes the node's path, so the preview is loaded from the new one.
    if (panes_.selectedNode() == node) previewAgain(*node);
}

void BrowserChangeFollower::nodeChanged(MemoNode* node) {
    if (preview_.shows(node->path())) previewAgain(*node);
}

void BrowserChangeFollower::previewAgain(const MemoNode& node) {
    if (!node.isFolder() && host_.previewsNow()) host_.preview(node.path().c_str());
}
