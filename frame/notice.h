// A notice that needs no answer: one line along the top of a mode's window, over its panes,
// until the next action there takes it away.
#pragma once

#include <string_view>

#include "platform/api/platform.h"

class Notice {
  public:
    // Makes the hidden line in the window.
    void create(HINSTANCE instance, HWND window);
    void show(std::u16string_view text);
    // The next action: the line goes, and what it covered is seen again.
    void dismiss();
    bool shown() const { return shown_; }

  private:
    HWND window_ = nullptr;
    HWND line_ = nullptr;
    bool shown_ = false;
};
