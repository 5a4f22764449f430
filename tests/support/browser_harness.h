// A ModeBrowser over the memo root "\My Documents" in a main window of its own, with the
// objects it works on, for the browser's tests and benchmarks. Needs a running session.
#pragma once

#include <string_view>

#include "browser/mode_browser.h"
#include "config/settings.h"
#include "store/memo_store.h"
#include "store/open_memo.h"
#include "store/pattern_expander.h"
#include "wiki/memo_document.h"
#include "wiki/text_style.h"

namespace testing_support {

class BrowserHarness {
  public:
    // Default settings; the main window gets the procedure.
    explicit BrowserHarness(WNDPROC mainProcedure = DefWindowProcW);
    ~BrowserHarness();
    BrowserHarness(const BrowserHarness&) = delete;
    BrowserHarness& operator=(const BrowserHarness&) = delete;

    // Scans the memo root, makes the main window over the work area above the soft-key bar and
    // the browser in the layout, shown.
    void start(std::u16string_view layout);

    HINSTANCE instance = reinterpret_cast<HINSTANCE>(0x10000);
    Settings settings;
    PatternExpander expander;
    OpenMemo memo;
    MemoStore store;
    StyleTable styles;
    MemoDocument document;
    ModeBrowser browser;
    HWND main = nullptr;

  private:
    WNDPROC mainProcedure_;
};

}  // namespace testing_support
