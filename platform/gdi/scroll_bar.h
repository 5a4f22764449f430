// The parts of a window's vertical scroll bar, in window coordinates, shared by drawing and by
// the stylus on the bar.
#pragma once

#include "platform/core/window_manager.h"

namespace platform {

struct ScrollBarParts {
    RECT bar{}, up{}, down{}, track{}, thumb{};
    bool hasThumb = false;  // false when the range allows no movement
};

ScrollBarParts verticalBarParts(const Window& w);
int highestPosition(const ScrollBar& s);  // max less the page, never below min
// The position whose thumb starts at thumbTop (window coordinates).
int positionForThumb(const Window& w, int thumbTop);

}  // namespace platform
