/*
 * Tracks for each window which part of its client area needs painting and runs the paint cycle on
 * it. Invalidating grows one bounding rectangle per window, takePaint turns a pending one into
 * WM_PAINT, and BeginPaint takes it over and clears it before the procedure draws. EndPaint marks
 * the screen dirty so that the message loop presents it. The drawing itself comes through the
 * hooks, which are to be set before the first paint; a hook used here that is missing is skipped.
 */
#include "platform/core/paint.h"

#include <cairo.h>

#include <algorithm>

#include "platform/core/screen.h"
#include "platform/core/window_manager.h"

using namespace platform;

namespace {
RECT clientBounds(const Window& w) {
    RECT c = clientRectOf(w);
    return RECT{0, 0, c.right - c.left, c.bottom - c.top};
}

PaintHooks hooks;

// Rectangles are clipped to the client area, and an empty result changes nothing. Without a
// rectangle the whole client area is meant, and the frame is drawn again too.
void addUpdate(Window& w, const RECT* rect, bool erase) {
    RECT bounds = clientBounds(w);
    RECT r = bounds;
    if (rect && !IntersectRect(&r, rect, &bounds)) return;
    if (IsRectEmpty(&r)) return;
    if (!rect) w.frameStale = true;
    if (w.hasUpdate) {
        // The union is a bounding box: (0,0,10,10) and (50,50,60,60) become (0,0,60,60), including
        // the space between them.
        UnionRect(&w.update, &w.update, &r);
    } else {
        w.update = r;
        w.hasUpdate = true;
    }
    // A request to erase stays until the next paint or full validation; a later call without erase
    // does not take it back.
    if (erase) w.eraseNeeded = true;
}
}  // namespace

namespace platform {

void setPaintHooks(const PaintHooks& given) {
    hooks = given;
}

const PaintHooks& paintHooks() {
    return hooks;
}

// Leaves the update region in place, so the same window is found again until BeginPaint or a
// validation clears it.
bool takePaint(MSG& msg) {
    for (HWND h : wm().windowsInZOrder()) {
        Window* w = windowOf(h);
        if (w && w->hasUpdate && isShown(*w)) {
            msg = MSG{h, WM_PAINT, 0, 0, 0, POINT{0, 0}};
            return true;
        }
    }
    return false;
}

unsigned paintsOf(HWND hwnd) {
    Window* w = windowOf(hwnd);
    return w ? w->paints : 0;
}

void validateAfterPaint(HWND hwnd) {
    if (Window* w = windowOf(hwnd)) {
        w->hasUpdate = false;
        w->eraseNeeded = false;
    }
}

cairo_surface_t* createWindowSurface(int width, int height) {
    int scale = screen().renderScale();
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, width * scale, height * scale);
    // With scale 2, a 100 x 50 window gets an image of 200 x 100, and the device scale lets
    // callers go on drawing in 100 x 50 coordinates. The caller owns the surface.
    if (scale != 1) cairo_surface_set_device_scale(s, scale, scale);
    return s;
}

void resizeSurface(HWND hwnd) {
    Window* w = windowOf(hwnd);
    if (!w) return;
    // At least one pixel each way, so that a window of no size still has a surface to draw on.
    int width = std::max(windowWidth(*w), 1), height = std::max(windowHeight(*w), 1);
    int scale = screen().renderScale();
    // Compared in image pixels, so a changed render scale also leads to a new surface.
    if (w->surface && cairo_image_surface_get_width(w->surface) == width * scale &&
        cairo_image_surface_get_height(w->surface) == height * scale) {
        return;
    }
    cairo_surface_t* fresh = createWindowSurface(width, height);
    if (w->surface) {
        cairo_t* cr = cairo_create(fresh);
        cairo_set_source_surface(cr, w->surface, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(w->surface);
    }
    w->surface = fresh;
    // Marks the frame for the next BeginPaint but adds no update region; new client area has to be
    // invalidated separately.
    w->frameStale = true;
}

}  // namespace platform

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    if (!hwnd) {
        for (HWND h : wm().windowsInZOrder()) InvalidateRect(h, nullptr, erase);
        return TRUE;
    }
    Window* w = windowOf(hwnd);
    if (!w) return FALSE;
    addUpdate(*w, rect, erase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    Window* w = windowOf(hwnd);
    if (!w) return FALSE;
    if (!w->hasUpdate) return TRUE;
    RECT inter;
    // Intersecting with the update box and getting the same box back means that nothing of it is
    // left to paint.
    bool coversAll =
        !rect || (IntersectRect(&inter, rect, &w->update) && EqualRect(&inter, &w->update));
    if (coversAll) {
        w->hasUpdate = false;
        w->eraseNeeded = false;
        return TRUE;
    }
    // Cut a band off the bounding box where the validated rectangle spans it.
    RECT u = w->update;
    // With update (0,0,100,100), validating (0,0,100,30) leaves (0,30,100,100). A band through the
    // middle, such as (0,40,100,60), leaves the box whole, since one rectangle cannot hold two
    // pieces.
    if (rect->left <= u.left && rect->right >= u.right) {
        if (rect->top <= u.top && rect->bottom > u.top)
            u.top = rect->bottom;
        else if (rect->bottom >= u.bottom && rect->top < u.bottom)
            u.bottom = rect->top;
    } else if (rect->top <= u.top && rect->bottom >= u.bottom) {
        if (rect->left <= u.left && rect->right > u.left)
            u.left = rect->right;
        else if (rect->right >= u.right && rect->left < u.right)
            u.right = rect->left;
    }
    w->update = u;
    if (IsRectEmpty(&u)) w->hasUpdate = false;
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
    Window* w = windowOf(hwnd);
    if (!w) return FALSE;
    if (rect) *rect = w->hasUpdate ? w->update : RECT{0, 0, 0, 0};
    // The erase is just noted here; BeginPaint sends WM_ERASEBKGND later.
    if (erase && w->hasUpdate) w->eraseNeeded = true;
    return w->hasUpdate ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND hwnd) {
    Window* w = windowOf(hwnd);
    if (!w) return FALSE;
    if (w->hasUpdate && isShown(*w)) {
        unsigned before = w->paints;
        // Sent directly, so the window paints before this returns, ahead of anything queued. The
        // count is checked as in DispatchMessageW.
        SendMessageW(hwnd, WM_PAINT, 0, 0);
        if (paintsOf(hwnd) == before) validateAfterPaint(hwnd);
    }
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* update, HRGN, UINT flags) {
    Window* w = windowOf(hwnd);
    if (!w) return FALSE;
    if (flags & RDW_INVALIDATE) InvalidateRect(hwnd, update, (flags & RDW_ERASE) ? TRUE : FALSE);
    if (flags & RDW_ALLCHILDREN) {
        // Walks a copy, because painting runs window procedures that may change the list of
        // children. Children are invalidated whole and, with RDW_UPDATENOW, painted before their
        // parent.
        for (HWND child : std::vector<HWND>(w->children))
            RedrawWindow(child, nullptr, nullptr, flags);
    }
    if (flags & RDW_UPDATENOW) UpdateWindow(hwnd);
    return TRUE;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
    Window* w = windowOf(hwnd);
    if (!w || !ps) return nullptr;
    *ps = PAINTSTRUCT{};
    if (hooks.paintNonClient && w->frameStale) hooks.paintNonClient(hwnd);
    w->frameStale = false;
    RECT paintRect = w->hasUpdate ? w->update : RECT{0, 0, 0, 0};
    bool erase = w->eraseNeeded;
    // Cleared before WM_ERASEBKGND goes out, so that an area invalidated during painting counts as
    // new and brings another WM_PAINT.
    w->hasUpdate = false;
    w->eraseNeeded = false;
    w->painting = true;
    ++w->paints;
    HDC hdc = hooks.openClientDC ? hooks.openClientDC(hwnd, paintRect) : nullptr;
    ps->hdc = hdc;
    ps->rcPaint = paintRect;
    ps->fErase = TRUE;
    if (erase)
        ps->fErase =
            SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
    return hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (ps && ps->hdc && hooks.releaseDC) hooks.releaseDC(ps->hdc);
    // The window may have been destroyed while it painted; its DC has been released above in any
    // case.
    if (Window* w = windowOf(hwnd)) {
        w->painting = false;
        if (isShown(*w)) screen().markDirty();
    }
    return TRUE;
}
