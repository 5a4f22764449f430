// The browser's panes following changes that other programs made in the memo root: items
// inserted, moved or removed where the tree changed, so the selection, the expanded folders
// and the scroll of the tree and the list stay as they were.
#pragma once

#include "store/outside_changes.h"

class BrowserHost;
class BrowserPanes;
class BrowserPreview;

class BrowserChangeFollower : public TreeChangeListener {
  public:
    BrowserChangeFollower(BrowserHost& host, BrowserPanes& panes, BrowserPreview& preview)
        : host_(host), panes_(panes), preview_(preview) {}

    void nodeAdded(MemoNode* node) override;
    void nodeRemoving(MemoNode* node) override;
    void nodeMoved(MemoNode* node) override;
    void nodeChanged(MemoNode* node) override;

  private:
    // The preview shows the node's file again, where it shows that file.
    void previewAgain(const MemoNode& node);

    BrowserHost& host_;
    BrowserPanes& panes_;
    BrowserPreview& preview_;
};
