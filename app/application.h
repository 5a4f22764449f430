// The application's objects, each once for the life of the process, and their wiring at
// start-up: the modes created, attached and hidden in turn, then the initial mode shown.
#pragma once

#include <string_view>
#include <vector>

#include "app/outside_events.h"
#include "browser/mode_browser.h"
#include "editor/mode_editor.h"
#include "platform/api/platform.h"
#include "store/memo_store.h"
#include "store/open_memo.h"
#include "store/pattern_expander.h"
#include "wiki/memo_document.h"
#include "wiki/text_style.h"

class Settings;
struct ShellHooks;
struct ShellState;

class Application {
  public:
    // settings and shell, the main window's state, come before this object and outlive it.
    Application(Settings& settings, ShellState& shell) : settings(settings), shell_(shell) {}
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Start-up's wiring step: registers the classes, scans the memo root, creates the modes
    // and shows the one that Init:init.mode names.
    void wire(HINSTANCE instance, HWND mainWindow);
    // Places every mode window that exists over the main window's client area.
    void placeModes(HWND mainWindow);
    // Routes start-up's wiring step, the main window's size changes, the two switches, the
    // question before closing and what comes from outside the program here.
    void plugInto(ShellHooks& hooks);

    // WM_OPENMEMO: reads the memo into the document and shows it in the editor; a memo that
    // cannot be read is reported and nothing changes.
    void openMemo(HWND mainWindow, MemoNode* node);
    // WM_SHOWBROWSER: the browser again, previewing the current memo as its file holds it.
    void showBrowser(HWND mainWindow);
    // WM_CLOSE: false when the editor's unsaved changes keep the program running.
    bool mayClose();

    // The modes in the order they are wired and placed.
    std::vector<Mode*> modes();
    // The mode a value of Init:init.mode selects; the browser for a value that names none.
    Mode* initialMode(std::u16string_view name);

    // In the order of construction; destroyed in reverse.
    Settings& settings;
    // The store and the modes read and write the open memo here; it outlives the store.
    OpenMemo memo;
    ModeEditor editor;
    ModeBrowser browser;
    MemoStore store;
    StyleTable styles;
    MemoDocument document;
    PatternExpander expander;

  private:
    ShellState& shell_;
    OutsideEvents outside_{*this, shell_};
};
