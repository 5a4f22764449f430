// What the browser's panes ask of the mode that holds them.
#pragma once

#include "platform/api/types.h"

struct MemoNode;

class BrowserHost {
  public:
    // Loads the memo file into the document and shows it in the preview.
    virtual void preview(LPCWSTR path) = 0;
    // The tree's selection moved to node; none while it is cleared.
    virtual void treeSelectionChanged(MemoNode* node) = 0;
    // Opens the memo in the editor.
    virtual void openMemo(MemoNode* node) = 0;
    // The browser is on screen: the document is the preview's, not the editor's.
    virtual bool previewsNow() const = 0;

  protected:
    ~BrowserHost() = default;
};
