// The editor's multiline edit control, seen as its text and its selection.
#pragma once

#include <string>
#include <string_view>

#include "find/text_search.h"
#include "platform/api/platform.h"

class EditControl {
  public:
    void setWindow(HWND window) { window_ = window; }
    HWND window() const { return window_; }

    std::u16string text() const;
    void setText(const WCHAR* text);
    TextRange selection() const;
    void select(TextRange range);
    // Selects the range and scrolls it into sight.
    void show(TextRange range);
    void replaceSelection(std::u16string_view text);
    void undo();

  private:
    HWND window_ = nullptr;
};
