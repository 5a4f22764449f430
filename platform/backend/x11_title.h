// The old X title properties, which SDL writes as STRING holding UTF-8 bytes: desktops read that
// as Latin-1 and show "ì \302\225ë³´" for a Korean title.
#pragma once

#include <string>

struct SDL_Window;

namespace platform {

// Sets WM_NAME and WM_ICON_NAME as compound text (STRING when the title is all Latin-1), after
// SDL has set them; does nothing on a desktop other than X11.
void setOldX11Title(SDL_Window* window, const std::string& utf8Title);

}  // namespace platform
