// Device contexts and GDI objects behind HDC and HGDIOBJ, for the platform's own parts.
#pragma once

#include <string>

#include "platform/api/gdi.h"
#include "platform/api/window.h"
#include "platform/core/input.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _PangoFontDescription PangoFontDescription;

namespace platform {

struct GdiObject {
    enum class Kind { Brush, Pen, Font, Bitmap };
    explicit GdiObject(Kind k) : kind(k) {}
    virtual ~GdiObject() = default;
    Kind kind;
    bool stock = false;
};

struct Brush : GdiObject {
    Brush(COLORREF c, bool isNull) : GdiObject(Kind::Brush), color(c), null(isNull) {}
    COLORREF color;
    bool null;
};

struct Pen : GdiObject {
    Pen(int s, int w, COLORREF c) : GdiObject(Kind::Pen), style(s), width(w), color(c) {}
    int style;
    int width;
    COLORREF color;
};

struct Face;

struct Font : GdiObject {
    Font() : GdiObject(Kind::Font) {}
    ~Font() override;
    LOGFONTW logFont{};
    PangoFontDescription* description = nullptr;
    int pixelHeight = 12;  // character height in pixels
    // What the description measures to, shared with every font of the same description for
    // the process; found when first measured.
    Face* face = nullptr;
    int metricsCell = -1;  // the fixed cell width the metrics were made for, 0 for Pango's
    TEXTMETRICW metrics{};
};

struct Bitmap : GdiObject {
    Bitmap() : GdiObject(Kind::Bitmap) {}
    ~Bitmap() override;
    cairo_surface_t* surface = nullptr;
    int width = 0;
    int height = 0;
};

struct DeviceContext {
    cairo_surface_t* target = nullptr;  // the window's surface or the selected bitmap's
    HWND window = nullptr;
    bool memory = false;    // made by CreateCompatibleDC
    POINT origin{0, 0};     // where the DC's 0,0 lies on the target
    RECT clip{0, 0, 0, 0};  // in DC coordinates
    COLORREF textColor = 0;
    COLORREF bkColor = 0xFFFFFF;
    int bkMode = OPAQUE;
    HGDIOBJ font = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ pen = nullptr;
    HGDIOBJ bitmap = nullptr;
    POINT position{0, 0};
};

template <class T>
T* objectOf(HGDIOBJ handle, GdiObject::Kind kind);
GdiObject* gdiObjectOf(HGDIOBJ handle);  // nullptr for a deleted or unknown handle
size_t liveGdiObjectCount();             // stock objects included
HGDIOBJ addGdiObject(GdiObject* object);
DeviceContext* dcOf(HDC hdc);

// A cairo context on the DC's target, translated to the DC's origin and clipped; the caller
// destroys it.
cairo_t* cairoFor(HDC hdc);
void setSourceColor(cairo_t* cr, COLORREF color);

HDC createWindowDC(HWND hwnd, bool wholeWindow, const RECT* clipClient);
void releaseWindowDC(HDC hdc);
// Draws the border and scroll bars that belong to the window.
void paintNonClient(HWND hwnd);

Font* defaultFont();
Font* fontOf(HDC hdc);  // the selected font, or the default

// Fixed-cell text for tests: every UTF-16 code unit but a control (which takes no room) is
// cellWidth pixels wide, every line as high as the font's character height, drawn as boxes. 0
// goes back to real fonts.
void setFixedCellText(int cellWidth);
int fixedCellWidth();  // 0 when real fonts are in use

// The stylus on a window's own scroll bar: the platform handles it instead of the window.
// True when the event was taken.
bool scrollBarStylus(HWND target, StylusAction action, POINT screenPoint);

// Plugs painting and the scroll-bar stylus into the window manager, which draws nothing itself.
void connectDrawing();

template <class T>
T* objectOf(HGDIOBJ handle, GdiObject::Kind kind) {
    GdiObject* o = gdiObjectOf(handle);
    return (o && o->kind == kind) ? static_cast<T*>(o) : nullptr;
}

}  // namespace platform
