// Update regions and the paint cycle.
#pragma once

#include "platform/api/window.h"

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

// WM_PAINT for the first shown window, parents first, that has an update region.
bool takePaint(MSG& msg);
// A procedure that answered WM_PAINT without painting must not get it forever.
void validateAfterPaint(HWND hwnd);
unsigned paintsOf(HWND hwnd);  // how often BeginPaint ran for the window
// Gives the window a surface of its current size, keeping what fits of the old picture.
void resizeSurface(HWND hwnd);
// A window's backing surface of width x height device pixels, at the screen's render scale.
cairo_surface_t* createWindowSurface(int width, int height);

// What painting needs of the drawing part, which plugs it in: the window manager draws nothing
// itself.
struct PaintHooks {
    void (*paintNonClient)(HWND hwnd) = nullptr;
    HDC (*openClientDC)(HWND hwnd, const RECT& clip) = nullptr;
    void (*releaseDC)(HDC hdc) = nullptr;
    // Fills the rectangle with a class brush (or a system colour index plus one).
    void (*fillBackground)(HDC hdc, const RECT& rect, HBRUSH brush) = nullptr;
};
void setPaintHooks(const PaintHooks& hooks);
const PaintHooks& paintHooks();

}  // namespace platform
