// Changes that another program made in the memo root, applied to the tree where they belong:
// the nodes that stay are kept, so the views holding them keep their selection and expansion.
#pragma once

#include <string>
#include <string_view>

#include "store/memo_node.h"

class MemoStore;

struct OutsideChange {
    enum class Kind { Created, Deleted, Renamed, Changed };
    Kind kind = Kind::Changed;
    std::u16string path;     // a whole device path
    std::u16string newPath;  // a rename's new path
    bool folder = false;     // a created entry is a folder
};

// Told about each node as the tree changes, so a view can follow it.
class TreeChangeListener {
  public:
    virtual ~TreeChangeListener() = default;
    virtual void nodeAdded(MemoNode* node) = 0;
    // Before the node and its subtree are freed.
    virtual void nodeRemoving(MemoNode* node) = 0;
    // The node took a new name or folder, and its place among its new siblings.
    virtual void nodeMoved(MemoNode* node) = 0;
    virtual void nodeChanged(MemoNode* node) = 0;
};

// node is top or lies below it.
bool nodeIsWithin(const MemoNode* node, const MemoNode* top);

// The node with that device path in the store's tree; nullptr when the tree holds none.
MemoNode* nodeAtPath(const MemoStore& store, std::u16string_view path);

// Applies the change to the tree in its sorted place, telling the listener. An entry the tree
// would not list (a name that is no memo's), or in a folder it does not hold, changes nothing;
// a created folder comes with what it holds; a rename onto a name the tree would not list, or
// out of the tree, is a removal; one from such a name, an addition.
void applyOutsideChange(MemoStore& store, const OutsideChange& change,
                        TreeChangeListener& listener);
