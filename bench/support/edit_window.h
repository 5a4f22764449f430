// A multi-line edit control filling the work area of the bench screen, as the editor holds it.
#pragma once

#include <string>

#include "platform/api/platform.h"

namespace bench_support {

class EditWindow {
  public:
    EditWindow();  // in the session already started
    // Puts the text in and paints it.
    void load(const std::u16string& text);

    HWND parent = nullptr;
    HWND edit = nullptr;
};

}  // namespace bench_support
