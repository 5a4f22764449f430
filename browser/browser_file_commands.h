// The browser's commands on memo files and folders: new, open, delete, rename and refresh,
// acting on the pane the user works in.
#pragma once

#include "platform/api/platform.h"
#include "store/delete_result.h"

class BrowserHost;
class BrowserPanes;
class BrowserPreview;
class MemoStore;
struct MemoNode;

class BrowserFileCommands {
  public:
    BrowserFileCommands(BrowserHost& host, BrowserPanes& panes, BrowserPreview& preview)
        : host_(host), panes_(panes), preview_(preview) {}

    void attach(HWND window, MemoStore& store);
    void newFolder();
    // A new memo, opened at once or with its name to be typed.
    void newFile(bool open);
    void openFile();
    void deleteSelected();
    void rename();
    void refresh();

  private:
    struct Target {
        HTREEITEM item;
        MemoNode* node;
    };
    Target targetFolder() const;
    void showNewFileInList(MemoNode* folder, MemoNode* node, bool open);
    void showNewFileInTree(HTREEITEM parent, MemoNode* node, bool open);
    void deleteTreeSelection();
    void deleteListSelection();
    // Deletes the node on disk and in the store, to the Trash or, where none can take it, for
    // good after a second question; the preview lets go of it first.
    DeleteResult deleteNode(MemoNode* doomed);
    // Tells what did not go as asked: a notice, or a warning naming the failure.
    void reportDelete(const DeleteResult& result);

    BrowserHost& host_;
    BrowserPanes& panes_;
    BrowserPreview& preview_;
    HWND window_ = nullptr;
    MemoStore* store_ = nullptr;
};
