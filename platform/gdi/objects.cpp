// Brushes, pens, stock objects and the handle table that all GDI objects share.
#include <unordered_set>

#include "platform/gdi/device_context.h"

using namespace platform;

namespace {
// Never destroyed: objects may be deleted by other static destructors at exit.
std::unordered_set<GdiObject*>& liveObjects() {
    static auto* objects = new std::unordered_set<GdiObject*>;
    return *objects;
}

// Sets the stock mark before the handle is given out, because the callers keep it in static arrays
// and DeleteObject must leave such an object alive.
HGDIOBJ stockHandle(GdiObject* object) {
    object->stock = true;
    return addGdiObject(object);
}

COLORREF systemColor(int index) {
    switch (index) {
        case COLOR_WINDOW:
        case COLOR_BTNHIGHLIGHT:
        case COLOR_HIGHLIGHTTEXT:
        case COLOR_MENU:
        case COLOR_STATIC:
            return RGB(255, 255, 255);
        case COLOR_WINDOWTEXT:
        case COLOR_BTNTEXT:
        case COLOR_CAPTIONTEXT:
        case COLOR_WINDOWFRAME:
        case COLOR_STATICTEXT:
        case COLOR_3DDKSHADOW:
            return RGB(0, 0, 0);
        case COLOR_HIGHLIGHT:
        case COLOR_ACTIVECAPTION:
            return RGB(0, 84, 166);
        case COLOR_BTNFACE:
        case COLOR_SCROLLBAR:
        case COLOR_3DLIGHT:
            return RGB(214, 211, 206);
        case COLOR_BTNSHADOW:
        case COLOR_GRAYTEXT:
            return RGB(128, 128, 128);
        case COLOR_BACKGROUND:
            return RGB(90, 115, 155);
    }
    // An index without a case of its own gets white, the same as COLOR_WINDOW.
    return RGB(255, 255, 255);
}
}  // namespace

namespace platform {

// The handle is the object's address, but it is only looked up as a value here. A null or deleted
// handle gives nullptr without its memory being read.
GdiObject* gdiObjectOf(HGDIOBJ handle) {
    auto* o = reinterpret_cast<GdiObject*>(handle);
    return liveObjects().count(o) ? o : nullptr;
}

size_t liveGdiObjectCount() {
    return liveObjects().size();
}

// From here on the table decides whether the handle is valid, and DeleteObject is what frees the
// object. Adding the same pointer twice leaves one entry.
HGDIOBJ addGdiObject(GdiObject* object) {
    liveObjects().insert(object);
    return reinterpret_cast<HGDIOBJ>(object);
}

}  // namespace platform

HBRUSH CreateSolidBrush(COLORREF color) {
    // Keeps the low 24 bits, so 0xFF123456 is stored as 0x123456.
    return addGdiObject(new Brush(color & 0xFFFFFF, false));
}

HPEN CreatePen(int style, int width, COLORREF color) {
    return addGdiObject(new Pen(style, width, color));
}

DWORD GetSysColor(int index) {
    return systemColor(index);
}

HBRUSH GetSysColorBrush(int index) {
    static HGDIOBJ brushes[32] = {};
    // The index must be in range before it reaches the array; 40, for instance, shares the brush
    // of COLOR_WINDOW.
    if (index < 0 || index >= 32) index = COLOR_WINDOW;
    // Made on first request and kept, so repeated calls return the same handle. Two indexes with
    // the same colour still have separate brushes.
    if (!brushes[index]) brushes[index] = stockHandle(new Brush(systemColor(index), false));
    return brushes[index];
}

HGDIOBJ GetStockObject(int index) {
    static HGDIOBJ stock[20] = {};
    if (index < 0 || index >= 20) return nullptr;
    if (stock[index]) return stock[index];
    switch (index) {
        case WHITE_BRUSH:
            stock[index] = stockHandle(new Brush(RGB(255, 255, 255), false));
            break;
        case LTGRAY_BRUSH:
            stock[index] = stockHandle(new Brush(RGB(192, 192, 192), false));
            break;
        case GRAY_BRUSH:
            stock[index] = stockHandle(new Brush(RGB(128, 128, 128), false));
            break;
        case DKGRAY_BRUSH:
            stock[index] = stockHandle(new Brush(RGB(64, 64, 64), false));
            break;
        case BLACK_BRUSH:
            stock[index] = stockHandle(new Brush(RGB(0, 0, 0), false));
            break;
        case NULL_BRUSH:
            stock[index] = stockHandle(new Brush(0, true));
            break;
        case WHITE_PEN:
            stock[index] = stockHandle(new Pen(PS_SOLID, 1, RGB(255, 255, 255)));
            break;
        case BLACK_PEN:
            stock[index] = stockHandle(new Pen(PS_SOLID, 1, RGB(0, 0, 0)));
            break;
        case NULL_PEN:
            stock[index] = stockHandle(new Pen(PS_NULL, 0, 0));
            break;
        case SYSTEM_FONT:
        case DEFAULT_GUI_FONT:
            // defaultFont marks and registers the font itself, so stockHandle is not used. Both
            // indexes give the same object.
            stock[index] = reinterpret_cast<HGDIOBJ>(defaultFont());
            break;
        default:
            return nullptr;
    }
    return stock[index];
}

BOOL DeleteObject(HGDIOBJ handle) {
    GdiObject* o = gdiObjectOf(handle);
    if (!o) return FALSE;
    // Reports success but frees nothing, since the static arrays and defaultFont go on handing out
    // this object.
    if (o->stock) return TRUE;
    // The entry goes before the memory does, so the table never holds a freed pointer. The virtual
    // destructor then releases what the particular kind owns, such as a font's Pango description.
    liveObjects().erase(o);
    delete o;
    return TRUE;
}
