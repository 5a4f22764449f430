// The MemoViewer window: creation, size changes, scroll requests, keys, and the stylus drag
// that scrolls with momentum on the scroll timer or, held still, asks for a context menu.
#include "viewer/memo_viewer.h"

#include <algorithm>
#include <climits>

#include "config/settings.h"
#include "frame/control_ids.h"
#include "wiki/memo_document.h"

namespace {
// Turns window messages into scroll positions for the viewer whose pointer is in the window's user
// data. The scroll bar holds the position; a scroll writes it there, then shifts the pixels by the
// difference and leaves the uncovered strip to paint. A contentHeight_ of 0 makes the next paint
// lay the document out, and new text, a new width or a stale generation sets it so. Drags are
// sampled: mouse moves just record the stylus, while the timer turns the distance since its last
// tick into scrolling and, after release, into momentum.
LRESULT CALLBACK viewerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* viewer = reinterpret_cast<MemoViewer*>(GetWindowLongW(hwnd, GWL_USERDATA));
    // User data is zero until a viewer's pointer is stored, so earlier messages get the default
    // handling.
    if (!viewer) return DefWindowProcW(hwnd, msg, wParam, lParam);
    return viewer->handle(msg, wParam, lParam);
}

SCROLLINFO scrollInfo(HWND hwnd, UINT mask) {
    SCROLLINFO si{sizeof(SCROLLINFO), mask, 0, 0, 0, 0, 0};
    GetScrollInfo(hwnd, SB_VERT, &si);
    return si;
}

int setScrollPos(HWND hwnd, int pos) {
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
    // Read back because the scroll bar limits the position to its range; the caller must shift the
    // pixels by what was really set.
    return scrollInfo(hwnd, SIF_POS).nPos;
}

int clampTo(int v, int low, int high) {
    return v < low ? low : (v > high ? high : v);
}
}  // namespace

void MemoViewer::create(HINSTANCE instance, HWND mainWindow, HWND modeWindow, int left, int top,
                        int right, int bottom) {
    createPaneWindow(instance, mainWindow, modeWindow, left, top, right, bottom, 0, u"MemoViewer",
                     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, kMemoViewerId, viewerProc);
}

void MemoViewer::invalidateContent() {
    dropLayoutUnderWay();
    text_ = document_ ? document_->text : nullptr;
    contentHeight_ = 0;
    keptSource_ = -1;
    if (window_) InvalidateRect(window_, nullptr, TRUE);
}

void MemoViewer::setHighlight(std::int32_t start, std::int32_t end) {
    if (start == highlightStart_ && end == highlightEnd_) return;
    highlightStart_ = start;
    highlightEnd_ = std::max(start, end);
    if (window_) InvalidateRect(window_, nullptr, FALSE);
}

void MemoViewer::scrollToSource(std::int32_t position) {
    if (!window_ || !document_) return;
    UpdateWindow(window_);
    completeLayout();
    // Nothing to scroll when the document fits, or where the pane has no room to lay it out.
    if (contentHeight_ == 0) return;
    scrollToLineOf(position);
}

void MemoViewer::scrollToLineOf(std::int32_t position) {
    const TextRun* run = document_->firstRun.get();
    while (run && run->srcEnd < position) run = run->next.get();
    if (!run) return;
    SCROLLINFO si = scrollInfo(window_, SIF_ALL);
    int target = std::clamp(static_cast<int>(run->boxTop), si.nMin, si.nMax);
    SCROLLINFO set{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, target, 0};
    SetScrollInfo(window_, SB_VERT, &set, TRUE);
    scrollContent(si.nPos, target);
}

// The text at the top of the pane: its first run that reaches below the scroll position; none
// at the top or where the boxes are not this viewer's.
std::int32_t MemoViewer::sourceAtTop() const {
    if (contentHeight_ == 0 || !document_ || document_->layoutGeneration() != laidOutGeneration_)
        return -1;
    int pos = scrollInfo(window_, SIF_POS).nPos;
    if (pos == 0) return -1;
    const TextRun* run = document_->firstRun.get();
    while (run && run->boxBottom <= pos) run = run->next.get();
    return run ? run->srcStart : -1;
}

LRESULT MemoViewer::handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_SIZE:
            return onSize();
        case WM_PAINT:
            return onPaint();
        case WM_KEYDOWN:
            return onKeyDown(wParam);
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            return onFocusChange();
        case WM_TIMER:
            return onTimer();
        case WM_VSCROLL:
            return onVScroll(wParam);
        case WM_MOUSEMOVE:
            return onMouseMove(lParam);
        case WM_LBUTTONDOWN:
            return onLButtonDown(lParam);
        case WM_LBUTTONUP:
            return onLButtonUp();
        case WM_MOUSEWHEEL:
            return onMouseWheel(wParam);
        case kFinishLayoutMessage:
            completeLayout();
            return 0;
    }
    return DefWindowProcW(window_, msg, wParam, lParam);
}

LRESULT MemoViewer::onSize() {
    RECT c{};
    GetClientRect(window_, &c);
    bool sameWidth = c.right == clientRect_.right;
    if (sameWidth) completeLayout();
    if (sameWidth && contentHeight_ != 0) {
        // From the height the layout was made at, not the last change: several changes may
        // come before a paint, and the bar keeps no maximum below its minimum.
        int max = contentHeight_ + laidOutBottom_ - c.bottom;
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, 0, max > 0 ? max : 0, 0, 0, 0};
        SetScrollInfo(window_, SB_VERT, &si, TRUE);
    }
    right_ = left_ + c.right;
    bottom_ = top_ + c.bottom;
    if (sameWidth) return 0;
    // A new width wraps the lines anew; the text at the top stays there. Before the last width's
    // layout is whole, the line it was to keep is still the one.
    if (contentHeight_ != 0) keptSource_ = sourceAtTop();
    dropLayoutUnderWay();
    contentHeight_ = 0;
    InvalidateRect(window_, nullptr, TRUE);
    return 0;
}

// The boxes in the runs are another layout's when the document was parsed again or the other
// viewer laid it out since this one did.
void MemoViewer::dropStaleLayout() {
    if ((contentHeight_ == 0 && !pass_) || !document_) return;
    if (document_->layoutGeneration() == laidOutGeneration_) return;
    dropLayoutUnderWay();
    contentHeight_ = 0;
    InvalidateRect(window_, nullptr, TRUE);
}

void MemoViewer::dropLayoutUnderWay() {
    pass_.reset();
    nextRun_ = nullptr;
}

// The rest of the layout under way, for what needs it whole: a scroll range, a jump, a size.
void MemoViewer::completeLayout() {
    if (!pass_) return;
    dropStaleLayout();
    if (!pass_) return;
    HDC hdc = GetDC(window_);
    layOutTo(hdc, INT_MAX);
    ReleaseDC(window_, hdc);
    finishLayout();
}

LRESULT MemoViewer::onPaint() {
    // Before BeginPaint, so that the area it invalidates belongs to this paint and the whole
    // window is redrawn at once.
    dropStaleLayout();
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(window_, &ps);
    paint(hdc, WM_PAINT, 0, 0);
    EndPaint(window_, &ps);
    return 0;
}

void MemoViewer::takePartInTabs() {
    SetWindowLongW(window_, GWL_STYLE, GetWindowLongW(window_, GWL_STYLE) | WS_TABSTOP);
}

// The border of a viewer that Tab reaches shows whether it has the keys; it is drawn anew with
// the whole window.
LRESULT MemoViewer::onFocusChange() {
    if (GetWindowLongW(window_, GWL_STYLE) & WS_TABSTOP) InvalidateRect(window_, nullptr, FALSE);
    return 0;
}

LRESULT MemoViewer::onKeyDown(WPARAM key) {
    // Keys the viewer has no use for are its owner's (Tab moves on to the next pane).
    NMKEY nm{{window_, static_cast<UINT_PTR>(kMemoViewerId), static_cast<UINT>(NM_KEYDOWN)},
             static_cast<UINT>(key),
             0};
    SendMessageW(modeWindow_, WM_NOTIFY, static_cast<WPARAM>(kMemoViewerId),
                 reinterpret_cast<LPARAM>(&nm));
    int request = -1;
    if (key == VK_UP) request = SB_LINEUP;
    if (key == VK_DOWN) request = SB_LINEDOWN;
    if (key == VK_PRIOR) request = SB_PAGEUP;
    if (key == VK_NEXT) request = SB_PAGEDOWN;
    if (key == VK_HOME) request = SB_TOP;
    if (key == VK_END) request = SB_BOTTOM;
    if (request >= 0) SendMessageW(window_, WM_VSCROLL, static_cast<WPARAM>(request), 0);
    return 0;
}

LRESULT MemoViewer::onVScroll(WPARAM request) {
    completeLayout();
    SCROLLINFO si = scrollInfo(window_, SIF_ALL);
    int pos = si.nPos, height = bottom_ - top_;
    switch (LOWORD(request)) {
        case SB_LINEUP:
            pos = clampTo(pos - kLineStep, si.nMin, pos);
            break;
        case SB_LINEDOWN:
            pos = clampTo(pos + kLineStep, pos, si.nMax);
            break;
        case SB_PAGEUP:
            pos = clampTo(pos - height, si.nMin, pos);
            break;
        case SB_PAGEDOWN:
            pos = clampTo(pos + height, pos, si.nMax);
            break;
        case SB_THUMBTRACK:
            pos = si.nTrackPos;
            break;
        case SB_TOP:
            pos = si.nMin;
            break;
        case SB_BOTTOM:
            pos = si.nMax;
            break;
    }
    scrollContent(si.nPos, setScrollPos(window_, pos));
    return 0;
}

void MemoViewer::scrollContent(int oldPos, int newPos) {
    // Going from 100 to 130 gives -30, which moves the content up.
    ScrollWindowEx(window_, 0, oldPos - newPos, nullptr, nullptr, nullptr, nullptr,
                   SW_INVALIDATE | SW_ERASE);
}

LRESULT MemoViewer::onMouseMove(LPARAM point) {
    if (!dragging_) return 0;
    curX_ = GET_X_LPARAM(point);
    curY_ = GET_Y_LPARAM(point);
    // A move ends the wait for a context menu until the next press.
    pressTick_ = 0;
    return 0;
}

UINT MemoViewer::timerInterval() const {
    UINT ms = settings_ ? settings_->scrollTimeMillies : 0;
    return ms ? ms : kDefaultIntervalMs;
}

LRESULT MemoViewer::onLButtonDown(LPARAM point) {
    KillTimer(window_, kScrollTimerId);
    dragging_ = true;
    // 0 means "moved since the press", so a press at tick 0 counts as tick 1.
    pressTick_ = GetTickCount() ? GetTickCount() : 1;
    curX_ = lastX_ = GET_X_LPARAM(point);
    curY_ = lastY_ = GET_Y_LPARAM(point);
    // Capture keeps moves and the release coming when the stylus leaves the window.
    SetCapture(window_);
    SetTimer(window_, kScrollTimerId, timerInterval(), nullptr);
    return 0;
}

LRESULT MemoViewer::onLButtonUp() {
    ReleaseCapture();
    // The timer keeps running, so that onTimer can let the content coast.
    dragging_ = false;
    pressTick_ = 0;
    return 0;
}

// A notch scrolls the system's wheel lines of the viewer's line step; finer turns add up.
LRESULT MemoViewer::onMouseWheel(WPARAM wParam) {
    UINT lines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    int turn = GET_WHEEL_DELTA_WPARAM(wParam) * static_cast<int>(lines) * kLineStep;
    if ((turn > 0 && wheelRest_ < 0) || (turn < 0 && wheelRest_ > 0)) wheelRest_ = 0;
    wheelRest_ += turn;
    int pixels = wheelRest_ / WHEEL_DELTA;
    wheelRest_ -= pixels * WHEEL_DELTA;
    if (pixels != 0) scrollBy(pixels);
    return 0;
}

bool MemoViewer::heldStill() const {
    // Unsigned subtraction survives the tick count's wrap: from 0xFFFFFF00 to 0x300 is 1024 ms,
    // long enough.
    return curX_ == lastX_ && curY_ == lastY_ && pressTick_ != 0 &&
           static_cast<DWORD>(GetTickCount() - pressTick_) >= kHoldMs;
}

LRESULT MemoViewer::onTimer() {
    if (dragging_ && heldStill()) {
        // Ending the drag and its timer here keeps the menu from being asked for twice.
        dragging_ = false;
        pressTick_ = 0;
        KillTimer(window_, kScrollTimerId);
        PostMessageW(window_, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window_),
                     MAKELPARAM(static_cast<WORD>(curX_), static_cast<WORD>(curY_)));
        return 0;
    }
    if (dragging_) {
        // Pixels per tick: a stylus moving down from 40 to 52 gives 12, which scrollBy subtracts
        // from the position, so the content follows it.
        velocity_ = curY_ - lastY_;
        lastX_ = curX_;
        lastY_ = curY_;
        if (velocity_ == 0) return 0;
    } else {
        coast();
        if (velocity_ == 0) {
            KillTimer(window_, kScrollTimerId);
            return 0;
        }
    }
    scrollBy(velocity_);
    return 0;
}

// Momentum shrinks by the decrease each tick, stopping at 0 from either side.
void MemoViewer::coast() {
    int decrease = settings_ ? settings_->scrollDecrease : 0;
    // With a decrease of 3, 7 becomes 4, 1 and then 0. With a decrease of 0 only an end of the
    // range stops the motion.
    if (velocity_ > 0) velocity_ = velocity_ > decrease ? velocity_ - decrease : 0;
    if (velocity_ < 0) velocity_ = -velocity_ > decrease ? velocity_ + decrease : 0;
}

void MemoViewer::scrollBy(int velocityNow) {
    completeLayout();
    SCROLLINFO si = scrollInfo(window_, SIF_RANGE | SIF_POS);
    int target = si.nPos - velocityNow;
    if (target <= si.nMin) {
        target = si.nMin;
        velocity_ = 0;
    } else if (target >= si.nMax) {
        target = si.nMax;
        velocity_ = 0;
    }
    SCROLLINFO set{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, target, 0};
    SetScrollInfo(window_, SB_VERT, &set, TRUE);
    scrollContent(si.nPos, target);
}
