// The browser's three panes and the layout that places them: which layout is chosen, the
// rectangles it gives, and which pane takes the keys.
#pragma once

#include <cstdint>
#include <vector>

#include "browser/browser_layout.h"
#include "browser/file_browser.h"
#include "browser/folder_browser.h"
#include "viewer/memo_viewer.h"

class Mode;

class BrowserPanes {
  public:
    // The layout that the settings name; the code stays where they name none.
    void chooseLayout(const Settings& settings);
    // Makes the panes at the layout's rectangles inside the mode's window; the list only where
    // the layout has room for it.
    void create(HINSTANCE instance, HWND parent, HWND window, Mode& mode, Settings& settings,
                MemoStore& store, MemoDocument& document);
    // Computes the rectangles over the window's client area less the bar along the bottom,
    // and moves the panes there.
    void arrange(HWND window, const Settings& settings, int barHeight);
    // Keys go to a pane the user can see: the list where the tree has no room.
    void focus();
    // The panes the user can see, in the order Tab goes through them.
    std::vector<HWND> tabOrder() const;
    // Hides the panes under a pane that covers them all, or shows them again.
    void setCovered(bool covered);

    bool hasFileList() const;
    bool listHasFocus() const;
    bool listTakesKeys() const;
    // The memo selected in the list, else the tree's selection.
    MemoNode* selectedNode() const;
    // Fills the list with its folder again, where there is a list.
    void refillFileList();
    void treeSelectionChanged(MemoNode* node);
    // Shows the memo selected, expanding the folders on the way.
    void reveal(MemoNode* memo);
    void takeTypedLabel();
    // A memo made outside: in the tree where it lists files, else in the list showing its folder.
    void showNewMemo(MemoNode* node);

    FolderBrowser& folders() { return folders_; }
    FileBrowser& files() { return files_; }
    MemoViewer& viewer() { return viewer_; }
    std::uint8_t code() const { return code_; }
    void setCode(std::uint8_t code) { code_ = code; }
    const BrowserRects& rects() const { return rects_; }

  private:
    void computeRects(HWND window, const Settings& settings, int barHeight);
    MemoNode* listedFolder() const;

    FolderBrowser folders_;
    FileBrowser files_;
    MemoViewer viewer_;
    const MemoStore* store_ = nullptr;
    std::uint8_t code_ = 0;
    BrowserRects rects_;
};
