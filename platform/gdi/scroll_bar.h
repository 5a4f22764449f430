// The parts of a window's scroll bars, in window coordinates, shared by drawing and by the
// stylus on the bars. The horizontal bar's up and down are its left and right arrows.
#pragma once

#include "platform/core/window_manager.h"

namespace platform {

struct ScrollBarParts {
    RECT bar{}, up{}, down{}, track{}, thumb{};
    bool hasThumb = false;  // false when the range allows no movement
};

ScrollBarParts barParts(const Window& w, int bar);  // SB_VERT or SB_HORZ
int highestPosition(const ScrollBar& s);            // max less the page, never below min
// The position whose thumb starts at thumbStart along the bar (window coordinates).
int positionForThumb(const Window& w, int bar, int thumbStart);

}  // namespace platform
