// Visibility, position, size, z-order and coordinates.
#include <algorithm>

#include "platform/core/activation.h"
#include "platform/core/paint.h"
#include "platform/core/screen.h"
#include "platform/core/window_manager.h"

using namespace platform;

namespace {
// The window leaves the list first, so the search for insertAfter and the insert position refer to
// the list without it. Index 0 is the topmost place.
void placeInZOrder(Window& w, HWND insertAfter) {
    auto& siblings = wm().siblingsOf(w);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), w.handle), siblings.end());
    if (insertAfter == HWND_TOPMOST) w.exStyle |= WS_EX_TOPMOST;
    if (insertAfter == HWND_NOTOPMOST) w.exStyle &= ~WS_EX_TOPMOST;
    auto at = siblings.begin();
    if (insertAfter == HWND_BOTTOM) {
        at = siblings.end();
    } else if (insertAfter != HWND_TOP && insertAfter != HWND_TOPMOST &&
               insertAfter != HWND_NOTOPMOST) {
        // An insertAfter that is not among the siblings puts the window in front.
        auto it = std::find(siblings.begin(), siblings.end(), insertAfter);
        at = (it == siblings.end()) ? siblings.begin() : it + 1;
    } else if (!w.parent && !(w.exStyle & WS_EX_TOPMOST)) {
        // An ordinary top-level window goes below the topmost ones: with T topmost in [T, A, B],
        // raising B gives [T, B, A]. If all others are topmost, it lands at the end.
        at = std::find_if(siblings.begin(), siblings.end(), [](HWND h) {
            const Window* s = windowOf(h);
            return s && !(s->exStyle & WS_EX_TOPMOST);
        });
    }
    siblings.insert(at, w.handle);
}

void sendSize(HWND hwnd) {
    Window* w = windowOf(hwnd);
    if (!w) return;
    // WM_SIZE carries the client size, not the window size: 240 by 320 is packed as 0x014000F0,
    // the width in the low word.
    RECT c = clientRectOf(*w);
    SendMessageW(
        hwnd, WM_SIZE, SIZE_RESTORED,
        MAKELPARAM(static_cast<WORD>(c.right - c.left), static_cast<WORD>(c.bottom - c.top)));
}

void setShown(Window& w, bool show) {
    bool was = (w.style & WS_VISIBLE) != 0;
    if (was == show) return;
    // The message goes out while the style still holds the old state. A call that changes nothing
    // has already returned, so it sends no message and causes no repaint.
    SendMessageW(w.handle, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    Window* again = windowOf(w.handle);
    if (!again) return;
    if (show) {
        again->style |= WS_VISIBLE;
        InvalidateRect(again->handle, nullptr, TRUE);
    } else {
        again->style &= ~WS_VISIBLE;
    }
    screen().markDirty();
}
}  // namespace

BOOL ShowWindow(HWND hwnd, int cmd) {
    Window* w = windowOf(hwnd);
    if (!w) return FALSE;
    BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    bool show = cmd != SW_HIDE;
    setShown(*w, show);
    // The WM_SHOWWINDOW handler may have destroyed the window, so the record is looked up again
    // before it is used.
    w = windowOf(hwnd);
    if (w && !show && !isTopLevel(*w)) focusLeaves(hwnd);
    if (!w || !isTopLevel(*w)) return wasVisible;
    // Any command but SW_HIDE shows the window; the three listed here do so without activating it.
    // Showing an already visible top-level window still activates it.
    bool activates =
        show && cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE && cmd != SW_SHOWMINNOACTIVE;
    if (activates) activateTopLevel(hwnd);
    if (!show) foregroundHidden(hwnd);
    if (!show) focusLeaves(hwnd);
    return wasVisible;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    Window* w = windowOf(hwnd);
    if (!w) return FALSE;
    RECT old = w->rect;
    RECT r = old;
    // The move comes first because the size is measured from the new corner. From {10,20,110,70},
    // a move to 30,40 gives {30,40,130,90}; a size of 50 by -5 then gives {30,40,80,40}, as
    // negative sizes count as 0.
    if (!(flags & SWP_NOMOVE)) OffsetRect(&r, x - r.left, y - r.top);
    if (!(flags & SWP_NOSIZE)) {
        r.right = r.left + std::max(cx, 0);
        r.bottom = r.top + std::max(cy, 0);
    }
    // The new rectangle is stored before any message is sent, so handlers that ask for the
    // geometry already get the new one.
    w->rect = r;
    bool sized = (r.right - r.left) != (old.right - old.left) ||
                 (r.bottom - r.top) != (old.bottom - old.top);
    bool moved = r.left != old.left || r.top != old.top;
    if (!(flags & SWP_NOZORDER)) placeInZOrder(*w, insertAfter);
    if (sized) {
        // The surface must have the new size before the repaint that the next line asks for.
        resizeSurface(hwnd);
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    if (flags & SWP_SHOWWINDOW) setShown(*w, true);
    if (flags & SWP_HIDEWINDOW) {
        setShown(*w, false);
        if (topLevelOf(hwnd) == hwnd) foregroundHidden(hwnd);
        focusLeaves(hwnd);
    }
    if (moved || sized || !(flags & SWP_NOZORDER)) screen().markDirty();
    // pos reports the resulting rectangle, not the arguments, so it is also right under SWP_NOMOVE
    // or SWP_NOSIZE. It lives on this stack and is valid only during the call.
    WINDOWPOS pos{hwnd, insertAfter, r.left, r.top, r.right - r.left, r.bottom - r.top, flags};
    SendMessageW(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    // Each coordinate is cut to 16 bits: -8 travels as 0xFFF8, and the receiver must read it as a
    // signed short.
    if (moved)
        SendMessageW(hwnd, WM_MOVE, 0,
                     MAKELPARAM(static_cast<WORD>(r.left), static_cast<WORD>(r.top)));
    if (sized) sendSize(hwnd);
    // The messages above may have destroyed the window. Activation happens only when the caller
    // allowed both it and a change of z-order, so MoveWindow never activates.
    w = windowOf(hwnd);
    if (w && isTopLevel(*w) && !(flags & SWP_NOACTIVATE) && !(flags & SWP_NOZORDER))
        activateTopLevel(hwnd);
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
    Window* w = windowOf(hwnd);
    if (!w || !rect) return FALSE;
    // clientRectOf counts from the window's own corner, border included; callers get the same size
    // moved to 0,0.
    RECT c = clientRectOf(*w);
    *rect = RECT{0, 0, c.right - c.left, c.bottom - c.top};
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
    Window* w = windowOf(hwnd);
    if (!w || !rect) return FALSE;
    POINT o = windowOriginOnScreen(*w);
    *rect = RECT{o.x, o.y, o.x + windowWidth(*w), o.y + windowHeight(*w)};
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT p) {
    Window* w = windowOf(hwnd);
    if (!w || !p) return FALSE;
    *p = offsetPoint(*p, clientOriginOnScreen(*w));
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT p) {
    Window* w = windowOf(hwnd);
    if (!w || !p) return FALSE;
    *p = offsetPoint(*p, clientOriginOnScreen(*w), -1);
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    // A null handle stands for the screen, whose origin is 0,0; an unknown handle ends up the
    // same, as ClientToScreen then leaves the point alone.
    POINT a{0, 0}, b{0, 0};
    if (from) ClientToScreen(from, &a);
    if (to) ClientToScreen(to, &b);
    // One shift serves all points: with client origins at 100,50 and 30,20 it is 70,30, so 5,5
    // becomes 75,35.
    POINT d = offsetPoint(a, b, -1);
    for (UINT i = 0; i < count; ++i) points[i] = offsetPoint(points[i], d);
    return MAKELONG(static_cast<WORD>(d.x), static_cast<WORD>(d.y));
}

HWND WindowFromPoint(POINT p) {
    return windowAt(p);
}

HWND ChildWindowFromPoint(HWND parent, POINT p) {
    Window* w = windowOf(parent);
    if (!w) return nullptr;
    RECT c;
    GetClientRect(parent, &c);
    if (!PtInRect(&c, p)) return nullptr;
    // Both p and the children's rectangles are in the parent's client coordinates. Only direct
    // children are tested, topmost first, and hidden or disabled ones count too.
    for (HWND child : w->children) {
        Window* cw = windowOf(child);
        if (cw && PtInRect(&cw->rect, p)) return child;
    }
    return parent;
}

BOOL SetRect(LPRECT r, int left, int top, int right, int bottom) {
    if (!r) return FALSE;
    *r = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT r) {
    return SetRect(r, 0, 0, 0, 0);
}

BOOL CopyRect(LPRECT dst, const RECT* src) {
    if (!dst || !src) return FALSE;
    *dst = *src;
    return TRUE;
}

BOOL IsRectEmpty(const RECT* r) {
    // A null, zero-sized or inverted rectangle counts as empty.
    return (!r || r->right <= r->left || r->bottom <= r->top) ? TRUE : FALSE;
}

BOOL PtInRect(const RECT* r, POINT p) {
    // The right and bottom edges are outside: {0,0,10,10} holds 9,9 but not 10,10, so adjoining
    // rectangles never share a point.
    return (r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom) ? TRUE
                                                                                       : FALSE;
}

BOOL OffsetRect(LPRECT r, int dx, int dy) {
    if (!r) return FALSE;
    r->left += dx;
    r->right += dx;
    r->top += dy;
    r->bottom += dy;
    return TRUE;
}

BOOL InflateRect(LPRECT r, int dx, int dy) {
    if (!r) return FALSE;
    // Each side moves, so the width changes by twice dx. Negative values shrink, and nothing stops
    // the rectangle from turning inverted.
    r->left -= dx;
    r->right += dx;
    r->top -= dy;
    r->bottom += dy;
    return TRUE;
}

BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b) {
    if (!dst || !a || !b) return FALSE;
    // Built in a local, so dst may be one of the inputs. Rectangles that merely touch give an
    // empty result, which is stored as all zeros.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        *dst = RECT{0, 0, 0, 0};
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b) {
    if (!dst || !a || !b) return FALSE;
    // An empty input is left out; otherwise a zero rectangle would stretch the union to the
    // origin. dst may be a or b, as addUpdate relies on.
    if (IsRectEmpty(a)) {
        *dst = *b;
    } else if (IsRectEmpty(b)) {
        *dst = *a;
    } else {
        *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top),
                    std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
    }
    return IsRectEmpty(dst) ? FALSE : TRUE;
}

BOOL EqualRect(const RECT* a, const RECT* b) {
    return (a && b && a->left == b->left && a->top == b->top && a->right == b->right &&
            a->bottom == b->bottom)
               ? TRUE
               : FALSE;
}
