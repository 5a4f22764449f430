// The file list pane: the memo files of one folder of the memo store in a list-view control,
// each item carrying its node, renamed by label editing as in the tree.
#pragma once

#include "config/device_limits.h"
#include "frame/pane.h"
#include "platform/api/platform.h"
#include "store/memo_node.h"

class BrowserHost;

class FileBrowser : public Pane {
  public:
    void attach(Mode& mode, Settings& settings, MemoStore& store, MemoDocument& document) override;
    void create(HINSTANCE instance, HWND mainWindow, HWND modeWindow, int left, int top, int right,
                int bottom) override;
    void moveTo(int left, int top, int right, int bottom) override;
    int paint(HDC, UINT, WPARAM, LPARAM) override { return 0; }
    int notify(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Adds an item for every memo file of the folder.
    void fill(MemoNode* folder);
    // Empties the list, then lists the folder; none leaves it empty.
    void refill(MemoNode* folder);
    // A memo of the listed folder gets its item, in its sorted place.
    void insertNode(MemoNode* node);
    // The node's item goes; none when the list has none.
    void removeNode(const MemoNode* node);
    // Empties the list before the store frees the nodes its items carry.
    void clear();
    // Starts editing the first item whose label begins with text.
    void editLabel(LPCWSTR text);
    // Selects the node's item, shows it and starts editing its label.
    void editNode(const MemoNode* node);
    void selectNode(const MemoNode* node);
    // Selects the item at the index; one out of range selects nothing.
    void selectIndex(int index);
    MemoNode* selectedNode() const;
    int selectedIndex() const;
    int count() const;
    MemoNode* folder() const { return folder_; }
    // The label of the item selected last, empty before any.
    const WCHAR* selectedText() const { return selectedText_; }

  private:
    void onItemChanged(const NMLISTVIEW& change);
    void onItemActivate(const NMITEMACTIVATE& activation);
    void onBeginLabelEdit();
    void onEndLabelEdit(const NMLVDISPINFOW& info);
    int indexOfNode(const MemoNode* node) const;
    MemoNode* nodeAt(int index) const;
    void fitColumn();

    BrowserHost* host_ = nullptr;
    MemoNode* folder_ = nullptr;
    WCHAR selectedText_[kPathCapacity] = {};
};
