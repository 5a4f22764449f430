// Device contexts on window surfaces and memory bitmaps, and their drawing state.
#include <cairo.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "platform/core/screen.h"
#include "platform/core/window_manager.h"
#include "platform/gdi/device_context.h"

using namespace platform;

namespace {
std::unordered_set<DeviceContext*>& liveContexts() {
    // Never destroyed, so what is still open at exit stays reachable.
    static auto* contexts = new std::unordered_set<DeviceContext*>;
    return *contexts;
}

// A single shared pixel that stands in when a context has no target, so cairoFor can hand out a
// working cairo context in every case.
cairo_surface_t* scratchSurface() {
    static cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    return s;
}

// Selects the default font, brush and pen and registers the context. Until it is in the live set,
// dcOf refuses its handle.
HDC addContext(DeviceContext* dc) {
    dc->font = reinterpret_cast<HGDIOBJ>(defaultFont());
    dc->brush = GetStockObject(WHITE_BRUSH);
    dc->pen = GetStockObject(BLACK_PEN);
    liveContexts().insert(dc);
    return reinterpret_cast<HDC>(dc);
}

struct SavedState {
    DeviceContext* dc;
    DeviceContext state;
};
// One stack serves all contexts, which is why each entry notes the context it came from.
std::vector<SavedState> savedStates;
}  // namespace

namespace platform {

DeviceContext* dcOf(HDC hdc) {
    auto* dc = reinterpret_cast<DeviceContext*>(hdc);
    // The pointer is only compared with the live ones and not dereferenced, so a released or
    // foreign handle gives null.
    return liveContexts().count(dc) ? dc : nullptr;
}

// The clip is relative to the origin. For a client context the origin is the client corner, so
// drawing at 0,0 lands inside the border; clipClient can narrow the clip further but not widen it.
HDC createWindowDC(HWND hwnd, bool wholeWindow, const RECT* clipClient) {
    Window* w = windowOf(hwnd);
    if (!w) return nullptr;
    auto* dc = new DeviceContext;
    dc->target = w->surface;
    dc->window = hwnd;
    RECT client = clientRectOf(*w);
    if (wholeWindow) {
        dc->clip = RECT{0, 0, windowWidth(*w), windowHeight(*w)};
    } else {
        dc->origin = POINT{client.left, client.top};
        dc->clip = RECT{0, 0, client.right - client.left, client.bottom - client.top};
        if (clipClient) IntersectRect(&dc->clip, &dc->clip, clipClient);
    }
    return addContext(dc);
}

void releaseWindowDC(HDC hdc) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return;
    if (dc->window) {
        // Drawing went straight to the window's surface, so releasing the context is the moment to
        // ask for a new screen picture. Memory contexts have no window and skip this.
        if (Window* w = windowOf(dc->window); w && isShown(*w)) screen().markDirty();
    }
    liveContexts().erase(dc);
    delete dc;
}

void setSourceColor(cairo_t* cr, COLORREF c) {
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// The caller owns the result and must destroy it. The origin is applied before the clip, because
// the clip rectangle is in the context's own coordinates.
cairo_t* cairoFor(HDC hdc) {
    DeviceContext* dc = dcOf(hdc);
    cairo_surface_t* target = dc && dc->target ? dc->target : scratchSurface();
    cairo_t* cr = cairo_create(target);
    if (!dc) return cr;
    cairo_translate(cr, dc->origin.x, dc->origin.y);
    cairo_rectangle(cr, dc->clip.left, dc->clip.top, dc->clip.right - dc->clip.left,
                    dc->clip.bottom - dc->clip.top);
    cairo_clip(cr);
    return cr;
}

}  // namespace platform

HDC GetDC(HWND hwnd) {
    // A screen context has no target: its size and state can be queried, but drawing ends up on
    // the scratch surface.
    if (!hwnd) {
        auto* dc = new DeviceContext;
        dc->clip = RECT{0, 0, screen().width(), screen().height()};
        return addContext(dc);
    }
    return createWindowDC(hwnd, false, nullptr);
}

HDC GetWindowDC(HWND hwnd) {
    return createWindowDC(hwnd, true, nullptr);
}

int ReleaseDC(HWND, HDC hdc) {
    if (!dcOf(hdc)) return 0;
    releaseWindowDC(hdc);
    return 1;
}

HDC CreateCompatibleDC(HDC) {
    auto* dc = new DeviceContext;
    // It has no surface of its own; until SelectObject gives it a bitmap, drawing goes to the
    // scratch surface.
    dc->memory = true;
    return addContext(dc);
}

BOOL DeleteDC(HDC hdc) {
    if (!dcOf(hdc)) return FALSE;
    releaseWindowDC(hdc);
    return TRUE;
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
    auto* b = new Bitmap;
    b->width = std::max(width, 1);
    b->height = std::max(height, 1);
    // Drawn into and then copied to a window, so at the windows' resolution.
    int scale = screen().renderScale();
    // At scale 2 a bitmap 100 wide has 200 pixels, while the device scale set below lets callers
    // go on drawing in 0..100.
    b->surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, b->width * scale, b->height * scale);
    if (scale != 1) cairo_surface_set_device_scale(b->surface, scale, scale);
    return addGdiObject(b);
}

platform::Bitmap::~Bitmap() {
    if (surface) cairo_surface_destroy(surface);
}

// Replaces the object of the same kind and returns the former handle, so the caller can select it
// back. An unknown context or object changes nothing and gives null.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    DeviceContext* dc = dcOf(hdc);
    GdiObject* o = gdiObjectOf(object);
    if (!dc || !o) return nullptr;
    HGDIOBJ old = nullptr;
    switch (o->kind) {
        case GdiObject::Kind::Brush:
            old = dc->brush;
            dc->brush = object;
            break;
        case GdiObject::Kind::Pen:
            old = dc->pen;
            dc->pen = object;
            break;
        case GdiObject::Kind::Font:
            old = dc->font;
            dc->font = object;
            break;
        case GdiObject::Kind::Bitmap: {
            auto* b = static_cast<Bitmap*>(o);
            old = dc->bitmap;
            dc->bitmap = object;
            // A bitmap also becomes the drawing target, and the clip is reset to its full size,
            // dropping any narrower clip set before.
            dc->target = b->surface;
            dc->clip = RECT{0, 0, b->width, b->height};
            break;
        }
    }
    return old;
}

int GetDeviceCaps(HDC, int index) {
    switch (index) {
        case LOGPIXELSX:
        case LOGPIXELSY:
            return screen().dpi();
        case HORZRES:
            return screen().width();
        case VERTRES:
            return screen().height();
        case BITSPIXEL:
            return 24;
    }
    return 0;
}

int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    long long p = static_cast<long long>(number) * numerator;
    long long d = denominator;
    // Moves the sign to the numerator, so the rounding below deals with a positive divisor only.
    if (d < 0) {
        p = -p;
        d = -d;
    }
    // Rounds half away from zero, as the platform does.
    long long r = p >= 0 ? (p + d / 2) / d : -((-p + d / 2) / d);
    return static_cast<int>(r);
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return 0xFFFFFFFF;
    COLORREF old = dc->textColor;
    // Only the low 24 bits are kept, so a color set here cannot equal the 0xFFFFFFFF returned for
    // an unknown context.
    dc->textColor = color & 0xFFFFFF;
    return old;
}

COLORREF GetTextColor(HDC hdc) {
    DeviceContext* dc = dcOf(hdc);
    return dc ? dc->textColor : 0;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return 0xFFFFFFFF;
    COLORREF old = dc->bkColor;
    dc->bkColor = color & 0xFFFFFF;
    return old;
}

COLORREF GetBkColor(HDC hdc) {
    DeviceContext* dc = dcOf(hdc);
    return dc ? dc->bkColor : 0;
}

int SetBkMode(HDC hdc, int mode) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return 0;
    int old = dc->bkMode;
    dc->bkMode = mode;
    return old;
}

int GetBkMode(HDC hdc) {
    DeviceContext* dc = dcOf(hdc);
    return dc ? dc->bkMode : 0;
}

int SaveDC(HDC hdc) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return 0;
    savedStates.push_back(SavedState{dc, *dc});
    // The result is the depth of the stack, counted from 1, so 0 can mean failure.
    return static_cast<int>(savedStates.size());
}

BOOL RestoreDC(HDC hdc, int saved) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return FALSE;
    // Negative values count back from the top: with three entries, -1 becomes 3, the latest, and
    // -3 becomes 1.
    if (saved < 0) saved = static_cast<int>(savedStates.size()) + saved + 1;
    if (saved <= 0 || saved > static_cast<int>(savedStates.size())) return FALSE;
    if (savedStates[saved - 1].dc != dc) return FALSE;
    *dc = savedStates[saved - 1].state;
    // Removes the restored entry and all those saved after it, so their numbers are no longer
    // valid.
    savedStates.resize(saved - 1);
    return TRUE;
}

// The clip can only shrink here; a wider one comes back through RestoreDC. The results 1 and 2 are
// the values of NULLREGION and SIMPLEREGION.
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return 0;
    RECT r{left, top, right, bottom};
    IntersectRect(&dc->clip, &dc->clip, &r);
    return IsRectEmpty(&dc->clip) ? 1 : 2;
}

int GetClipBox(HDC hdc, LPRECT rect) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || !rect) return 0;
    *rect = dc->clip;
    return IsRectEmpty(rect) ? NULLREGION : SIMPLEREGION;
}
