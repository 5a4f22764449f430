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
    // Also serves as the flag for a press in progress. The window may be destroyed meanwhile, so
    // the handle is looked up again before use.
    HWND hwnd = nullptr;
    bool onThumb = false;
    int grabOffset = 0;  // from the thumb's top to the press
} tracking;

// Only the vertical bar has values here; any other bar code gives nullptr, which the callers turn
// into a zero result.
ScrollBar* barOf(HWND hwnd, int bar) {
    Window* w = windowOf(hwnd);
    if (!w || bar != SB_VERT) return nullptr;
    return &w->vscroll;
}

void redrawBar(HWND hwnd) {
    Window* w = windowOf(hwnd);
    if (!w) return;
    paintNonClient(hwnd);
    if (isShown(*w)) screen().markDirty();
}

// Right and bottom edges are excluded, so a point on the border between an arrow and the track
// belongs to just one of them.
bool inside(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

void sendScroll(HWND hwnd, int code, int pos) {
    // The message has 16 bits for the position, so 70000 arrives as 4464. During a thumb drag the
    // full value is in trackPos, which GetScrollInfo reads.
    SendMessageW(hwnd, WM_VSCROLL, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)), 0);
}

POINT windowPoint(const Window& w, POINT screenPoint) {
    POINT o = windowOriginOnScreen(w);
    return POINT{screenPoint.x - o.x, screenPoint.y - o.y};
}

bool pressBar(HWND hwnd, POINT screenPoint) {
    Window* w = windowOf(hwnd);
    if (!w || !w->vscroll.visible) return false;
    ScrollBarParts parts = verticalBarParts(*w);
    POINT p = windowPoint(*w, screenPoint);
    if (!inside(parts.bar, p)) return false;
    if (HWND top = topLevelOf(hwnd); top != GetForegroundWindow()) activateTopLevel(top);
    // Recorded before any message goes out. A bar without a thumb is tracked too, so it still
    // takes the moves and the lift that follow.
    tracking = BarTracking{hwnd, false, 0};
    if (!parts.hasThumb) return true;
    if (inside(parts.thumb, p)) {
        tracking.onThumb = true;
        // Keeps the thumb from jumping to the stylus: a press at 50 on a thumb starting at 42
        // stores 8, and a move to 70 then asks for a thumb top of 62.
        tracking.grabOffset = p.y - parts.thumb.top;
        // A lift without any movement then reports the position the bar already had.
        w->vscroll.trackPos = w->vscroll.pos;
    } else if (inside(parts.up, p)) {
        sendScroll(hwnd, SB_LINEUP, 0);
    } else if (inside(parts.down, p)) {
        sendScroll(hwnd, SB_LINEDOWN, 0);
    } else {
        sendScroll(hwnd, p.y < parts.thumb.top ? SB_PAGEUP : SB_PAGEDOWN, 0);
    }
    return true;
}

void dragThumb(POINT screenPoint) {
    Window* w = windowOf(tracking.hwnd);
    if (!w || !tracking.onThumb) return;
    int pos = positionForThumb(*w, windowPoint(*w, screenPoint).y - tracking.grabOffset);
    // Several pixels can stand for the same position; the window hears only of real changes.
    if (pos == w->vscroll.trackPos) return;
    w->vscroll.trackPos = pos;
    sendScroll(tracking.hwnd, SB_THUMBTRACK, pos);
}

void liftFromBar() {
    HWND hwnd = tracking.hwnd;
    Window* w = windowOf(hwnd);
    bool thumb = tracking.onThumb;
    // The press is over before the window is told, so a handler that enters this code again finds
    // no old tracking. The values needed below were copied first.
    tracking = BarTracking{};
    if (!w) return;
    if (thumb) sendScroll(hwnd, SB_THUMBPOSITION, w->vscroll.trackPos);
    // Uses the handle and not w, because the message before it may have led the window to destroy
    // itself.
    sendScroll(hwnd, SB_ENDSCROLL, 0);
}
}  // namespace

namespace platform {

int highestPosition(const ScrollBar& s) {
    int page = static_cast<int>(std::min<UINT>(s.page, 0x7FFFFFFF));
    // A page covers its own first position: 0 to 99 with page 10 gives 99 - 9 = 90. Pages 0 and 1
    // both leave the full maximum.
    return std::max(s.min, s.max - std::max(page - 1, 0));
}

ScrollBarParts verticalBarParts(const Window& w) {
    ScrollBarParts parts;
    RECT c = clientRectOf(w);
    int width = scrollBarWidth();
    parts.bar = RECT{c.right, c.top, c.right + width, c.bottom};
    // On a short bar the arrows share the height: with width 13 and height 20 each gets 10, which
    // leaves no track and so no thumb.
    int arrow = std::min(width, (c.bottom - c.top) / 2);
    parts.up = RECT{c.right, c.top, c.right + width, c.top + arrow};
    parts.down = RECT{c.right, c.bottom - arrow, c.right + width, c.bottom};
    parts.track = RECT{c.right, parts.up.bottom, c.right + width, parts.down.top};
    const ScrollBar& s = w.vscroll;
    int span = highestPosition(s) - s.min;
    int length = parts.track.bottom - parts.track.top;
    if (span <= 0 || length <= 0) return parts;
    // Both ends count, hence the 1. The wider type is needed because the difference of two ints
    // may not fit in an int.
    long long range = static_cast<long long>(s.max) - s.min + 1;
    int thumb =
        s.page ? static_cast<int>(length * std::min<long long>(s.page, range) / range) : width;
    // Keeps a small thumb large enough to hit, yet no longer than the track. In a track of 100,
    // range 0 to 99 and page 10 give a thumb of 10.
    thumb = std::clamp(thumb, std::min(width / 2, length), length);
    // Spreads the positions over the space the thumb can travel: with track 100, thumb 10 and span
    // 90, position 45 puts it 45 below the track's top.
    int top = parts.track.top + static_cast<int>(static_cast<long long>(length - thumb) *
                                                 std::clamp(s.pos - s.min, 0, span) / span);
    parts.thumb = RECT{c.right, top, c.right + width, top + thumb};
    parts.hasThumb = true;
    return parts;
}

int positionForThumb(const Window& w, int thumbTop) {
    ScrollBarParts parts = verticalBarParts(w);
    const ScrollBar& s = w.vscroll;
    int room = (parts.track.bottom - parts.track.top) - (parts.thumb.bottom - parts.thumb.top);
    if (!parts.hasThumb || room <= 0) return s.pos;
    int offset = std::clamp(thumbTop - parts.track.top, 0, room);
    int span = highestPosition(s) - s.min;
    // Reverses the placement above, with half of room added to round to the nearest position: room
    // 40, span 10 and offset 6 give (60 + 20) / 40 = 2.
    return s.min + static_cast<int>((static_cast<long long>(offset) * span + room / 2) / room);
}

bool scrollBarStylus(HWND target, StylusAction action, POINT screenPoint) {
    if (tracking.hwnd && !windowOf(tracking.hwnd)) tracking = BarTracking{};  // bar is gone
    // Once a press has begun, moves belong to the bar even when the stylus has left it, whatever
    // target is passed in.
    if (tracking.hwnd && action == StylusAction::Move) {
        dragThumb(screenPoint);
        return true;
    }
    if (tracking.hwnd && action == StylusAction::Up) {
        liftFromBar();
        return true;
    }
    tracking = BarTracking{};
    // A window that has captured the stylus keeps it, so a new press is not offered to the bar.
    if (action != StylusAction::Down || GetCapture()) return false;
    return pressBar(target, screenPoint);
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
    if (info->fMask & SIF_TRACKPOS) info->nTrackPos = tracking.hwnd == hwnd ? s->trackPos : s->pos;
    return TRUE;
}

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
    // Range, page and position are taken in that order because each limit depends on the one
    // before. This runs even if only the range or page was given, so pos always fits.
    s->pos = std::clamp(s->pos, s->min, highestPosition(*s));
    if (redraw) redrawBar(hwnd);
    return s->pos;
}

int GetScrollPos(HWND hwnd, int bar) {
    ScrollBar* s = barOf(hwnd, bar);
    return s ? s->pos : 0;
}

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
    if (!w || (bar != SB_VERT && bar != SB_BOTH)) return FALSE;
    // No change means no size message and no repaint.
    if (w->vscroll.visible == (show != FALSE)) return TRUE;
    w->vscroll.visible = show != FALSE;
    // Read after the flag has changed, so that WM_SIZE reports the client area that goes with the
    // bar's new state.
    RECT c = clientRectOf(*w);
    SendMessageW(
        hwnd, WM_SIZE, SIZE_RESTORED,
        MAKELPARAM(static_cast<WORD>(c.right - c.left), static_cast<WORD>(c.bottom - c.top)));
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    redrawBar(hwnd);
    return TRUE;
}
