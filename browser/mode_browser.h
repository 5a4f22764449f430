// The browser mode: the folder tree, the file list and the preview arranged by one of ten
// layouts, and the commands of the browser's menu.
#pragma once

#include <cstdint>

#include "browser/browser_change_follower.h"
#include "browser/browser_file_commands.h"
#include "browser/browser_find.h"
#include "browser/browser_host.h"
#include "browser/browser_panes.h"
#include "browser/browser_preview.h"
#include "frame/mode.h"
#include "frame/notice.h"

class ModeBrowser : public Mode, public BrowserHost {
  public:
    void create(HINSTANCE instance, HWND parent) override;
    void attach(Settings& settings, MemoStore& store, MemoDocument& document,
                OpenMemo& open) override;
    void show(int flag) override;
    int paint(HDC, UINT, WPARAM, LPARAM) override { return 0; }
    int layout(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int command(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int notify(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The rows of the owner-drawn list of results.
    void measureItem(MEASUREITEMSTRUCT& item);
    void drawItem(const DRAWITEMSTRUCT& item);

    void preview(LPCWSTR path) override;
    void treeSelectionChanged(MemoNode* node) override;
    void openMemo(MemoNode* node) override;
    bool previewsNow() const override;
    // A memo made outside the browser joins the pane that lists its folder, selected, and is
    // the open memo.
    void showNewMemo(MemoNode* node);
    // A name still being typed in the tree or the list is taken, as a tap elsewhere takes it.
    void takeTypedLabel() { panes_.takeTypedLabel(); }
    // Selects the memo where the panes show it, expanding the folders on the way.
    void revealMemo(MemoNode* node) { panes_.reveal(node); }
    // The memo selected in the list, else the tree's selection.
    MemoNode* selectedNode() const { return panes_.selectedNode(); }
    // Follows the changes that other programs make in the memo root.
    TreeChangeListener& changeFollower() { return follower_; }
    // Refresh, the expanded folders and the selection kept where their paths are still there.
    void refreshKeepingView();
    // A notice in the browser, gone at the next action there.
    void showNotice(std::u16string_view text) override { notice_.show(text); }

    FolderBrowser& folderBrowser() { return panes_.folders(); }
    FileBrowser& fileBrowser() { return panes_.files(); }
    MemoViewer& memoViewer() { return panes_.viewer(); }
    BrowserFind& find() { return find_; }
    std::uint8_t layoutCode() const { return panes_.code(); }
    void setLayoutCode(std::uint8_t code) { panes_.setCode(code); }
    const BrowserRects& rects() const { return panes_.rects(); }

  private:
    // A command of the menu; one without a handler is taken and does nothing.
    struct Command {
        UINT id;
        void (*run)(ModeBrowser& browser);
        bool keepsSearch;  // a search holds nodes, which the other commands may change or free
    };
    static const Command kCommands[];

    void runOptions();
    // A key that the tree, the list or the preview passed on; true when it was the browser's.
    bool paneKey(UINT key);
    void focusNeighbour(bool backward);

    BrowserPanes panes_;
    BrowserPreview preview_{panes_.viewer()};
    BrowserFind find_{*this, *this, panes_, preview_};
    BrowserFileCommands files_{*this, panes_, preview_};
    BrowserChangeFollower follower_{*this, panes_, preview_};
    Notice notice_;
};
