// A ModeEditor in a stand-in main window that carries the editor menu bar, over a memo root
// in a temporary device root: for the editor's tests and benchmarks.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "config/settings.h"
#include "editor/mode_editor.h"
#include "store/memo_store.h"
#include "store/open_memo.h"
#include "store/pattern_expander.h"
#include "tests/support/temp_device_root.h"
#include "wiki/memo_document.h"
#include "wiki/text_style.h"

namespace testing_support {

// What reached the stand-in main window.
struct HostRecord {
    int showBrowser = 0;
    int closes = 0;
};

class EditorHarness {
  public:
    // Within a session whose device root is device's: the objects, the window and the editor.
    void start();
    void stop();

    // Writes the bytes as "My Documents/NAME" and builds the tree again; gives the memo's node.
    MemoNode* addMemo(std::string_view name, std::string_view bytes);
    // The program's open sequence: check, read, the document, the current node, the editor.
    bool open(MemoNode* node);
    std::string fileText(std::string_view name) const;
    std::u16string editText() const;
    std::string title() const;
    std::pair<int, int> sel() const;
    void select(int start, int end);
    // A script line with a point in the edit control's client coordinates.
    std::string at(const char* action, int x, int y) const;

    TempDeviceRoot device;
    Settings settings;
    OpenMemo memo;
    MemoStore store;
    StyleTable styles;
    MemoDocument document;
    PatternExpander expander;
    ModeEditor editor;
    HWND host = nullptr;
    HostRecord record;
    const HINSTANCE instance = reinterpret_cast<HINSTANCE>(0x10000);
};

std::string utf8(std::u16string_view text);

}  // namespace testing_support
