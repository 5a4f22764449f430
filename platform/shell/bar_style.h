// The look the bars and their menus share: one colour and one cache of their fonts.
#pragma once

#include "platform/api/gdi.h"

namespace platform {

constexpr COLORREF kBarColor = RGB(0, 60, 140);  // the bars, and the highlighted menu item
constexpr COLORREF kBarTextColor = RGB(255, 255, 255);

// The bold face of the bars' labels and the face of the menu items. Each is made again when
// the dpi changes; the one made for the previous dpi is deleted then.
HFONT barFont();
HFONT menuFont();

}  // namespace platform
