// The folder tree pane: the memo store's tree in a tree-view control, each item carrying its
// node, with the renames of label editing and the opening of a memo.
#pragma once

#include <functional>
#include <vector>

#include "frame/pane.h"
#include "platform/api/platform.h"
#include "store/memo_node.h"

class BrowserHost;

class FolderBrowser : public Pane {
  public:
    void attach(Mode& mode, Settings& settings, MemoStore& store, MemoDocument& document) override;
    void create(HINSTANCE instance, HWND mainWindow, HWND modeWindow, int left, int top, int right,
                int bottom) override;
    int paint(HDC, UINT, WPARAM, LPARAM) override { return 0; }
    int notify(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Takes effect at the next sync.
    void setShowFiles(bool flag) { showFiles_ = flag; }
    bool showsFiles() const { return showFiles_; }
    void loadImages();

    HTREEITEM selectedItem() const;
    void selectItem(HTREEITEM item);
    // Clears the selection before the store frees nodes, so no item is selected that carries one.
    void clearSelection();
    HTREEITEM rootItem() const;
    HTREEITEM parentItem(HTREEITEM item) const;
    MemoNode* nodeOfItem(HTREEITEM item) const;
    MemoNode* selectedNode() const;
    HTREEITEM insertNode(HTREEITEM parent, MemoNode* node);
    HTREEITEM updateItem(HTREEITEM item, MemoNode* node);
    void ensureVisible(HTREEITEM item);
    // The node's item with every folder above it expanded; none when the tree has no item
    // for it (a memo where the tree lists no files).
    HTREEITEM revealNode(const MemoNode* node);
    void beginRename();
    // Removes the selected item and selects its previous sibling item or else its parent item.
    // freeNode runs once the item is gone and before the new selection, so the store can free
    // the node while no item or notification carries it.
    void deleteSelected(const std::function<void(MemoNode*)>& freeNode = {});
    // Deletes the items below the item, in order; a failed deletion is written to the output.
    void deleteChildItems(HTREEITEM item);
    // Rebuilds the item and everything below it from the node; with neither, the root item from
    // the store's root, selected. Gives the item, or none.
    HTREEITEM sync(HTREEITEM item, MemoNode* node);

    // The item carrying the node, looked for in the whole tree: a moved node's item is still
    // below its old folder's. None when the tree has no item for it.
    HTREEITEM findItem(const MemoNode* node) const;
    // Adds the node's item, with a folder's contents, in the node's place among its siblings;
    // none where its folder has no item or the tree lists no files.
    HTREEITEM insertInPlace(MemoNode* node);
    // Removes the item and those below it. Where the selection is among them it moves first to
    // the previous sibling item or else the parent item.
    void removeItem(HTREEITEM item);
    // The folders expanded at or below the item, to expand again once it is put back.
    std::vector<const MemoNode*> expandedAt(HTREEITEM item) const;
    void expand(const std::vector<const MemoNode*>& folders);
    // The item holds the selection, or one of the items below it does.
    bool holdsSelection(HTREEITEM item) const;

    WNDPROC previousProcedure() const { return previousProc_; }

  private:
    void onSelChanged();
    void onBeginLabelEdit();
    void onEndLabelEdit(const NMTVDISPINFOW& info);
    void openSelected();
    void fillChildren(HTREEITEM item, const MemoNode& folder);
    void selectNamePart(HWND edit);
    TVITEMW itemOf(HTREEITEM item, MemoNode* node) const;
    HTREEITEM childItemOf(HTREEITEM parent, const MemoNode* node) const;
    HTREEITEM findBelow(HTREEITEM item, const MemoNode* node) const;
    HTREEITEM insertAfter(HTREEITEM parent, HTREEITEM after, MemoNode* node);
    bool lists(const MemoNode& node) const { return node.isFolder() || showFiles_; }

    BrowserHost* host_ = nullptr;
    // One per NodeKind: Folder, Memo, Template.
    int images_[3] = {};
    bool showFiles_ = false;
};
