// What comes from outside the program once its first screen is painted: the watch of the memo
// root and the changes other programs make there, the memo the start names, and the memos a
// later start hands over. Each change reaches the tree and then the browser and the editor.
#pragma once

#include <string_view>

#include "platform/api/platform.h"
#include "store/outside_changes.h"

class Application;
struct ShellState;

class OutsideEvents : public TreeChangeListener {
  public:
    OutsideEvents(Application& application, ShellState& shell)
        : application_(application), shell_(shell) {}

    // WM_STARTED, WM_FILECHANGEINFO, WM_HANDOVER and WM_DESTROY of the main window.
    void arrived(HWND mainWindow, UINT msg, WPARAM wParam, LPARAM lParam);

    void nodeAdded(MemoNode* node) override;
    void nodeRemoving(MemoNode* node) override;
    void nodeMoved(MemoNode* node) override;
    void nodeChanged(MemoNode* node) override;

  private:
    void started(HWND mainWindow);
    void fileChange(const FILECHANGEINFO& info);
    void folderChanged();
    void handOver(HWND mainWindow, WPARAM kind, LPCWSTR path);
    // Opens the memo at the device path in the editor, its node selected in the browser.
    void openMemoAt(HWND mainWindow, std::u16string_view path);
    void notice(std::u16string_view text);
    bool editing() const;
    // Runs the browser's part of a change; the open memo stays the editor's while it edits,
    // else it is the browser's selection again.
    template <typename Step>
    void follow(Step step, const MemoNode* doomed = nullptr);

    Application& application_;
    ShellState& shell_;
    bool limitSaid_ = false;
};
