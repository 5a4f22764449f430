// Window scroll bars: their values, their parts, and the stylus on them, which the platform
// turns into WM_VSCROLL requests for the window.
#include <algorithm>

#include "platform/core/activation.h"
#include "platform/core/screen.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/scroll_bar.h"

using namespace platform;

namespace {
// A stylus press on a bar that has not been lifted yet.
struct BarTracking {
    // Null when no press is held; the other fields count only while this is set.
    HWND hwnd = nullptr;
    int bar = SB_VERT;
    bool onThumb = false;
    int grabOffset = 0;  // from the thumb's start to the press
} tracking;

// Gives nullptr for anything but the two single bars, SB_BOTH included, which the scroll calls
// below report as failure.
ScrollBar* barOf(Window& w, int bar) {
    if (bar == SB_VERT) return &w.vscroll;
    if (bar == SB_HORZ) return &w.hscroll;
    return nullptr;
}

ScrollBar* barOf(HWND hwnd, int bar) {
    Window* w = windowOf(hwnd);
    return w ? barOf(*w, bar) : nullptr;
}

// Unlike the pointer forms, this takes every value but SB_HORZ as the vertical bar.
const ScrollBar& barOf(const Window& w, int bar) {
    return bar == SB_HORZ ? w.hscroll : w.vscroll;
}

// A point's place along the bar.
int along(int bar, POINT p) {
    return bar == SB_HORZ ? p.x : p.y;
}
int startOf(int bar, const RECT& r) {
    return bar == SB_HORZ ? r.left : r.top;
}

// Repaints the whole border and both bars. A window that is not shown changes nothing on the
// screen, so the screen is not marked.
void redrawBar(HWND hwnd) {
    Window* w = windowOf(hwnd);
    if (!w) return;
    paintNonClient(hwnd);
    if (isShown(*w)) screen().markDirty();
}

// Right and bottom edges are outside, so a point where two parts meet belongs to just one of them.
bool inside(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The position is cut to 16 bits in the message; a window with a larger range can ask
// GetScrollInfo for SIF_TRACKPOS while dragging. The window's handler runs before this returns.
void sendScroll(HWND hwnd, int bar, int code, int pos) {
    SendMessageW(hwnd, bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL,
                 MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)), 0);
}

POINT windowPoint(const Window& w, POINT screenPoint) {
    POINT o = windowOriginOnScreen(w);
    return POINT{screenPoint.x - o.x, screenPoint.y - o.y};
}

// Returns true for a press anywhere on a visible bar, even where it scrolls nothing, so that the
// window never sees it. A press sends at most one request; holding the stylus down does not repeat
// it.
bool pressBar(HWND hwnd, int bar, POINT screenPoint) {
    Window* w = windowOf(hwnd);
    if (!w || !barOf(*w, bar)->visible) return false;
    ScrollBarParts parts = barParts(*w, bar);
    POINT p = windowPoint(*w, screenPoint);
    if (!inside(parts.bar, p)) return false;
    if (HWND top = topLevelOf(hwnd); top != GetForegroundWindow()) activateTopLevel(top);
    // Set before any request is sent, so that the following moves and the lift belong to this bar,
    // also when it has no thumb.
    tracking = BarTracking{hwnd, bar, false, 0};
    if (!parts.hasThumb) return true;
    if (inside(parts.thumb, p)) {
        tracking.onThumb = true;
        // Keeps the thumb from jumping to the stylus: pressed at 46 on a thumb starting at 40, the
        // offset is 6, and a move to 60 puts the start at 54.
        tracking.grabOffset = along(bar, p) - startOf(bar, parts.thumb);
        // A lift without a move then reports the position the bar already had.
        barOf(*w, bar)->trackPos = barOf(*w, bar)->pos;
    } else if (inside(parts.up, p)) {
        sendScroll(hwnd, bar, SB_LINEUP, 0);
    } else if (inside(parts.down, p)) {
        sendScroll(hwnd, bar, SB_LINEDOWN, 0);
    } else {
        bool before = along(bar, p) < startOf(bar, parts.thumb);
        sendScroll(hwnd, bar, before ? SB_PAGEUP : SB_PAGEDOWN, 0);
    }
    return true;
}

// Only asks the window to scroll. The bar's own position, and with it the drawn thumb, stays put
// until the window sets it.
void dragThumb(POINT screenPoint) {
    Window* w = windowOf(tracking.hwnd);
    if (!w || !tracking.onThumb) return;
    int bar = tracking.bar;
    int pos =
        positionForThumb(*w, bar, along(bar, windowPoint(*w, screenPoint)) - tracking.grabOffset);
    ScrollBar* s = barOf(*w, bar);
    // Several pixels can map to one position; the window hears only of a change.
    if (pos == s->trackPos) return;
    // Stored before sending, so a handler that asks for the track position gets the new one.
    s->trackPos = pos;
    sendScroll(tracking.hwnd, bar, SB_THUMBTRACK, pos);
}

void liftFromBar() {
    HWND hwnd = tracking.hwnd;
    Window* w = windowOf(hwnd);
    BarTracking was = tracking;
    // The press is over before the window is told, so a handler that runs its own message loop
    // finds no bar held. The copy keeps what the messages need.
    tracking = BarTracking{};
    if (!w) return;
    if (was.onThumb) sendScroll(hwnd, was.bar, SB_THUMBPOSITION, barOf(*w, was.bar)->trackPos);
    sendScroll(hwnd, was.bar, SB_ENDSCROLL, 0);
}
}  // namespace

namespace platform {

// With a range of 0 to 99 and a page of 10 the highest position is 90, where the last page is in
// view. A page of 0 or 1 leaves the maximum itself. The page is capped first so that it fits an
// int.
int highestPosition(const ScrollBar& s) {
    int page = static_cast<int>(std::min<UINT>(s.page, 0x7FFFFFFF));
    return std::max(s.min, s.max - std::max(page - 1, 0));
}

// The parts along the bar's length, laid out once for both directions.
ScrollBarParts barParts(const Window& w, int bar) {
    bool vertical = bar != SB_HORZ;
    RECT c = clientRectOf(w);
    int width = scrollBarWidth();
    int start = vertical ? c.top : c.left, end = vertical ? c.bottom : c.right;
    int side = vertical ? c.right : c.bottom;
    // Bars lie just outside the client area, beyond its right or bottom edge.
    auto part = [&](int from, int to) {
        return vertical ? RECT{side, from, side + width, to} : RECT{from, side, to, side + width};
    };
    ScrollBarParts parts;
    parts.bar = part(start, end);
    // On a bar too short for two full arrows they share it: a length of 20 with a width of 16
    // gives two arrows of 10 and no track.
    int arrow = std::min(width, (end - start) / 2);
    parts.up = part(start, start + arrow);
    parts.down = part(end - arrow, end);
    parts.track = part(start + arrow, end - arrow);
    const ScrollBar& s = barOf(w, bar);
    int span = highestPosition(s) - s.min;
    int length = end - start - 2 * arrow;
    if (span <= 0 || length <= 0) return parts;
    long long range = static_cast<long long>(s.max) - s.min + 1;
    // The thumb takes the page's share of the track: a track of 100, a range of 100 and a page of
    // 10 give 10 pixels. Without a page it is as long as the bar is wide.
    int thumb =
        s.page ? static_cast<int>(length * std::min<long long>(s.page, range) / range) : width;
    // Half the bar's width is the least length, so the thumb can still be hit, but never more than
    // the track, which also keeps the limits in order.
    thumb = std::clamp(thumb, std::min(width / 2, length), length);
    // The free room is shared out over the span: with 90 pixels of room and a span of 90, position
    // 45 starts the thumb 45 pixels into the track. The wide type keeps the product from
    // overflowing.
    int from = start + arrow +
               static_cast<int>(static_cast<long long>(length - thumb) *
                                std::clamp(s.pos - s.min, 0, span) / span);
    parts.thumb = part(from, from + thumb);
    parts.hasThumb = true;
    return parts;
}

// The reverse of the thumb placement in barParts, rounded to the nearest position: with 90 pixels
// of room and a span of 9, an offset of 46 gives (414 + 45) / 90 = 5.
int positionForThumb(const Window& w, int bar, int thumbStart) {
    ScrollBarParts parts = barParts(w, bar);
    const ScrollBar& s = barOf(w, bar);
    bool vertical = bar != SB_HORZ;
    int track =
        vertical ? parts.track.bottom - parts.track.top : parts.track.right - parts.track.left;
    int thumb =
        vertical ? parts.thumb.bottom - parts.thumb.top : parts.thumb.right - parts.thumb.left;
    int room = track - thumb;
    if (!parts.hasThumb || room <= 0) return s.pos;
    // A drag past either end holds at the lowest or highest position.
    int offset = std::clamp(thumbStart - startOf(bar, parts.track), 0, room);
    int span = highestPosition(s) - s.min;
    return s.min + static_cast<int>((static_cast<long long>(offset) * span + room / 2) / room);
}

bool scrollBarStylus(HWND target, StylusAction action, POINT screenPoint) {
    if (tracking.hwnd && !windowOf(tracking.hwnd)) tracking = BarTracking{};  // bar is gone
    // A held press takes all moves and the lift, wherever the stylus is and whatever window is
    // under it.
    if (tracking.hwnd && action == StylusAction::Move) {
        dragThumb(screenPoint);
        return true;
    }
    if (tracking.hwnd && action == StylusAction::Up) {
        liftFromBar();
        return true;
    }
    // A new press also replaces one whose lift never came.
    tracking = BarTracking{};
    // A window that has captured the stylus gets the press itself, even over a bar.
    if (action != StylusAction::Down || GetCapture()) return false;
    return pressBar(target, SB_VERT, screenPoint) || pressBar(target, SB_HORZ, screenPoint);
}

}  // namespace platform

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
    ScrollBar* s = barOf(hwnd, bar);
    if (!s || !info) return FALSE;
    if (info->fMask & SIF_RANGE) {
        info->nMin = s->min;
        info->nMax = s->max;
    }
    if (info->fMask & SIF_PAGE) info->nPage = s->page;
    if (info->fMask & SIF_POS) info->nPos = s->pos;
    // With no press held on this window, the track position is the settled one.
    if (info->fMask & SIF_TRACKPOS) info->nTrackPos = tracking.hwnd == hwnd ? s->trackPos : s->pos;
    return TRUE;
}

// Range, page and position are taken in that order because each is limited by the one before.
// Returns the position after limiting: with 0 to 99 and a page of 10, asking for 95 gives 90.
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw) {
    ScrollBar* s = barOf(hwnd, bar);
    if (!s || !info) return 0;
    if (info->fMask & SIF_RANGE) {
        s->min = info->nMin;
        s->max = std::max(info->nMin, info->nMax);
    }
    if (info->fMask & SIF_PAGE) {
        long long range = static_cast<long long>(s->max) - s->min + 1;
        s->page = static_cast<UINT>(std::min<long long>(info->nPage, range));
    }
    if (info->fMask & SIF_POS) s->pos = info->nPos;
    // Done even when no position was given, since a smaller range or larger page can leave the old
    // one out of bounds.
    s->pos = std::clamp(s->pos, s->min, highestPosition(*s));
    if (redraw) redrawBar(hwnd);
    return s->pos;
}

int GetScrollPos(HWND hwnd, int bar) {
    ScrollBar* s = barOf(hwnd, bar);
    return s ? s->pos : 0;
}

// Returns the position before the change, unlike SetScrollInfo, which does the limiting and
// redrawing.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    ScrollBar* s = barOf(hwnd, bar);
    if (!s) return 0;
    int old = s->pos;
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(hwnd, bar, &info, redraw);
    return old;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    Window* w = windowOf(hwnd);
    if (!w || (bar != SB_VERT && bar != SB_HORZ && bar != SB_BOTH)) return FALSE;
    bool changes = false;
    for (ScrollBar* s : {&w->vscroll, &w->hscroll}) {
        bool named = bar == SB_BOTH || s == barOf(*w, bar);
        if (!named || s->visible == (show != FALSE)) continue;
        s->visible = show != FALSE;
        changes = true;
    }
    // Without a change no WM_SIZE is sent, so a size handler that asks for the same state again
    // does not recurse endlessly.
    if (!changes) return TRUE;
    RECT c = clientRectOf(*w);
    // The window lays itself out for the new client size before anything is redrawn.
    SendMessageW(
        hwnd, WM_SIZE, SIZE_RESTORED,
        MAKELPARAM(static_cast<WORD>(c.right - c.left), static_cast<WORD>(c.bottom - c.top)));
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    redrawBar(hwnd);
    return TRUE;
}
