/*
 * Rewrites a window's X11 name and icon name through Xlib's text conversion, leaving both
 * untouched when the window is not on X11 or the conversion fails.
 */
#include "platform/backend/x11_title.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace platform {

void setOldX11Title(SDL_Window* window, const std::string& utf8Title) {
    SDL_SysWMinfo info;
    // SDL reads this version to know the struct's layout, so it must be set before the query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    char* list[] = {const_cast<char*>(utf8Title.c_str())};
    XTextProperty property{};
    // Success only: a positive answer counts characters that could not be expressed.
    if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &property) != Success)
        return;
    XSetWMName(display, info.info.x11.window, &property);
    XSetWMIconName(display, info.info.x11.window, &property);
    // Xlib allocated the converted value, so it is released with XFree.
    XFree(property.value);
    XFlush(display);
}

}  // namespace platform
