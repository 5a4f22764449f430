// A notice that needs no answer: its lines laid over the foot of the pane it concerns,
// without a modal box, gone at the next action there.
#pragma once

#include <string>
#include <string_view>

#include "platform/api/platform.h"

class PaneNotice {
  public:
    PaneNotice() = default;
    PaneNotice(const PaneNotice&) = delete;
    PaneNotice& operator=(const PaneNotice&) = delete;
    // The label is a child window: it goes with the window it lies on.
    ~PaneNotice() = default;

    // Shows text over the foot of pane (a child window), replacing a notice shown before.
    void show(HWND pane, std::u16string_view text);
    // The next action came: the notice goes.
    void clear();
    // The text shown now; empty when none.
    const std::u16string& text() const { return text_; }

  private:
    HWND label_ = nullptr;
    std::u16string text_;
};
