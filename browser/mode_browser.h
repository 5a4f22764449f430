// The browser mode: the folder tree, the file list and the preview arranged by one of ten
// layouts, and the commands of the browser's menu.
#pragma once

#include <cstdint>

#include "frame/mode.h"
#include "browser/browser_host.h"
#include "browser/file_browser.h"
#include "browser/folder_browser.h"
#include "browser/memo_search.h"
#include "find/find_bar.h"
#include "viewer/memo_viewer.h"

class ModeBrowser : public Mode, public BrowserHost, public FindBarClient, public MemoSearchClient {
  public:
    static constexpr char16_t kTooLargeNotice[] = u"=== 파일이 너무 커서 읽을 수 없습니다. ===";

    void create(HINSTANCE instance, HWND parent) override;
    void attach(Settings& settings, MemoStore& store, MemoDocument& document,
                OpenMemo& open) override;
    void show(int flag) override;
    int paint(HDC, UINT, WPARAM, LPARAM) override { return 0; }
    int layout(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int command(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int notify(UINT msg, WPARAM wParam, LPARAM lParam) override;

    void computeLayout();
    void preview(LPCWSTR path) override;
    void treeSelectionChanged(MemoNode* node) override;
    void openMemo(MemoNode* node) override;
    // Shows and selects a memo that the editor made for text typed with no memo open; it
    // stays the open memo.
    void showNewMemo(MemoNode* node);

    // The find bar along the bottom and the search over every memo.
    void showFindBar();
    void findNext() override;
    void findPrev() override;
    // Stops a search that runs, keeping the bar; else hides the bar.
    void hideFindBar() override;
    void barMessage(UINT msg, WPARAM wParam) override;
    void searchFound(MemoNode* memo, TextRange match) override;
    bool searchAskWrap(bool forward) override;
    void searchProgress(size_t judged, size_t total) override;
    void searchEnded() override;
    const FindBar& findBar() const { return findBar_; }
    MemoSearch& memoSearch() { return memoSearch_; }

    FolderBrowser folderBrowser;
    FileBrowser fileBrowser;
    MemoViewer memoViewer;
    std::uint8_t layoutCode = 0;
    std::uint16_t splitX = 0;
    std::uint16_t splitY = 0;
    RECT treeRect{};
    RECT fileRect{};
    RECT previewRect{};

  private:
    struct Target {
        HTREEITEM item;
        MemoNode* node;
    };
    Target targetFolder() const;
    bool hasFileList() const;
    bool listHasFocus() const;
    bool listTakesKeys() const;
    MemoNode* listedFolder() const;
    void refillFileList();
    void newFolder();
    void newFile(bool open);
    void openFile();
    void takeTypedLabel();
    void forgetPreviewOf(const MemoNode& doomed);
    void deleteSelected();
    void deleteTreeSelection();
    void deleteListSelection();
    void rename();
    void refresh();
    void runOptions();
    void search(bool forward);
    MemoNode* searchStart() const;
    void selectFound(MemoNode* memo);
    void focusPane();

    FindBar findBar_;
    MemoSearch memoSearch_;
    int barHeight_ = 0;  // what the shown bar takes from the panes
};
