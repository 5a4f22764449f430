// What the window manager asks of drawing: the paint cycle's DC and non-client parts, the class
// background, and the stylus on a window's own scroll bar.
#include "platform/core/input.h"
#include "platform/core/paint.h"
#include "platform/gdi/device_context.h"

namespace platform {

namespace {
HDC openClientDC(HWND hwnd, const RECT& clip) {
    return createWindowDC(hwnd, false, &clip);
}

void fillBackground(HDC hdc, const RECT& rect, HBRUSH brush) {
    // Class brushes may be given as a system colour index plus one.
    if (reinterpret_cast<UINT_PTR>(brush) <= 31) {
        brush = GetSysColorBrush(static_cast<int>(reinterpret_cast<UINT_PTR>(brush)) - 1);
    }
    FillRect(hdc, &rect, brush);
}
}  // namespace

void connectDrawing() {
    PaintHooks hooks;
    hooks.paintNonClient = paintNonClient;
    hooks.openClientDC = openClientDC;
    hooks.releaseDC = releaseWindowDC;
    hooks.fillBackground = fillBackground;
    setPaintHooks(hooks);
    setScrollBarStylusHandler(scrollBarStylus);
}

}  // namespace platform
