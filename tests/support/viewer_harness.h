// A MemoViewer in a window of its own, with the settings, document and styles it reads, for
// the tests of layout, painting and scrolling.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/settings.h"
#include "frame/mode.h"
#include "store/memo_store.h"
#include "viewer/memo_viewer.h"
#include "wiki/memo_document.h"
#include "wiki/text_style.h"

namespace testing_support {

// The window that holds the viewer; it counts the context-menu requests that reach it.
struct HolderRecord {
    int contextMenus = 0;
    LPARAM lastContextPoint = 0;
};
HolderRecord& holderRecord();

class ViewerHarness {
  public:
    // Default settings; the holder window fills the work area above the soft-key bar.
    ViewerHarness();
    ~ViewerHarness();

    // Builds the styles and the viewer at the rectangle (in the holder's client area).
    void create(RECT bounds);
    // Puts text into the document, parses it and tells the viewer.
    void load(std::u16string_view text);

    Settings settings;
    StyleTable styles;
    MemoDocument document;
    MemoViewer viewer;
    HWND holder = nullptr;

  private:
    class HolderMode : public Mode {
      public:
        void create(HINSTANCE, HWND) override {}
        int paint(HDC, UINT, WPARAM, LPARAM) override { return 0; }
        int layout(UINT, WPARAM, LPARAM) override { return 0; }
        int command(UINT, WPARAM, LPARAM) override { return -1; }
        int notify(UINT, WPARAM, LPARAM) override { return 0; }
    } mode_;
    // The viewer keeps the memo store without using it; an empty one will do.
    MemoStore store_;
};

// One line per run, "left,top,right,bottom|displayed text", for comparing layouts.
std::string layoutDump(const MemoDocument& document);
// The client area of a window, pixel by pixel.
std::vector<COLORREF> clientPixels(HWND hwnd);

}  // namespace testing_support
