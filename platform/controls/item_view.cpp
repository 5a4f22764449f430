/*
 * Runs an in-place label edit and does the scrolling, measuring and label drawing for controls
 * made of rows. createLabelEdit puts labelEditProc in front of the edit box's own procedure and
 * keeps the owner's callback in a table, where it stays until WM_NCDESTROY. Scroll positions are
 * held by the window's bars: placeRows and placeColumns set range and position, while scrolledTop
 * only computes a row, possibly out of range, for placeRows to clamp.
 */
#include "platform/controls/item_view.h"

#include <algorithm>
#include <unordered_map>

#include "platform/controls/control_support.h"
#include "platform/core/screen.h"

namespace platform {

namespace {
struct LabelEditHook {
    HWND owner;
    WNDPROC previous;
    LabelEditEnd end;
};

std::unordered_map<HWND, LabelEditHook>& hooks() {
    static std::unordered_map<HWND, LabelEditHook> all;
    return all;
}

void endFrom(HWND edit, bool cancelled) {
    auto it = hooks().find(edit);
    // The callback may destroy the box and so erase this entry; the iterator is not used after the
    // call.
    if (it != hooks().end()) it->second.end(it->second.owner, cancelled);
}

LRESULT CALLBACK labelEditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto it = hooks().find(hwnd);
    if (it == hooks().end()) return DefWindowProcW(hwnd, msg, wp, lp);
    // Copied out, because the entry can be gone by the time the previous procedure is called, as
    // under WM_NCDESTROY.
    WNDPROC previous = it->second.previous;
    switch (msg) {
        case WM_KEYDOWN:
            if (wp != VK_RETURN && wp != VK_ESCAPE) break;
            // A callback that takes the focus from the box makes WM_KILLFOCUS call it again from
            // within, with cancelled false, so it has to cope with a second call.
            endFrom(hwnd, wp == VK_ESCAPE);
            return 0;
        case WM_CHAR:
            // The key press has already ended the edit, so the character that follows it must not
            // reach the edit box.
            if (wp == u'\r' || wp == 0x1B) return 0;
            break;
        case WM_GETDLGCODE:
            // Without this flag a dialog's keyboard handling would take Enter and Escape for its
            // buttons.
            return CallWindowProcW(previous, hwnd, msg, wp, lp) | DLGC_WANTALLKEYS;
        case WM_KILLFOCUS: {
            // The edit box handles the loss of focus first, since the callback may destroy it.
            LRESULT result = CallWindowProcW(previous, hwnd, msg, wp, lp);
            endFrom(hwnd, false);
            return result;
        }
        case WM_NCDESTROY:
            // Removed with the window, so that a later window given the same handle does not
            // inherit the hook.
            hooks().erase(hwnd);
            return CallWindowProcW(previous, hwnd, msg, wp, lp);
    }
    return CallWindowProcW(previous, hwnd, msg, wp, lp);
}
}  // namespace

HWND createLabelEdit(HWND owner, RECT label, std::u16string_view text, HFONT font,
                     LabelEditEnd end) {
    RECT c;
    GetClientRect(owner, &c);
    int margin = screen().scaled(2);
    // Leaves room to type, within the client area. At scale 1 a text of 30 pixels asks for 54 and
    // gets 60; with the label at 100 and the client area ending at 140, the box runs from 98 to
    // 140.
    int width = std::max<int>(textWidth(font, text) + screen().scaled(24), screen().scaled(60));
    RECT box{label.left - margin, label.top, std::min<int>(c.right, label.left + width),
             label.bottom};
    HWND edit = CreateWindowExW(0, WC_EDITW, u"", WS_CHILD | WS_BORDER | ES_LEFT | ES_AUTOHSCROLL,
                                box.left, box.top, box.right - box.left, box.bottom - box.top,
                                owner, nullptr, nullptr, nullptr);
    if (!edit) return nullptr;
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(fontOrDefault(font)), FALSE);
    SendMessageW(edit, EM_LIMITTEXT, kLabelEditLimit, 0);
    // The view need not end in a zero, which SetWindowTextW requires. It is cut here because
    // EM_LIMITTEXT restricts what the user enters, not text set by the program.
    std::u16string copy(text.substr(0, kLabelEditLimit));
    SetWindowTextW(edit, copy.c_str());
    SendMessageW(edit, EM_SETSEL, 0, -1);
    // Comes after the setup messages, with the table entry right behind it: labelEditProc gives
    // messages for a box without an entry to DefWindowProcW, not to the edit box's procedure.
    auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongW(edit, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(labelEditProc)));
    hooks()[edit] = LabelEditHook{owner, previous, end};
    return edit;
}

void showLabelEdit(HWND edit) {
    ShowWindow(edit, SW_SHOW);
    SetFocus(edit);
}

std::vector<WCHAR> labelBuffer(std::u16string_view text) {
    std::vector<WCHAR> buffer(kLabelEditLimit + 1, 0);
    std::copy_n(text.begin(), std::min<size_t>(text.size(), kLabelEditLimit), buffer.begin());
    return buffer;
}

LRESULT sendNotify(HWND control, int code, NMHDR& header) {
    HWND parent = GetParent(control);
    if (!parent) return 0;
    header.hwndFrom = control;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(control));
    header.code = static_cast<UINT>(code);
    // SendMessageW returns only after the handler has run, so the record can live on the caller's
    // stack and the handler's changes can be read afterwards.
    return SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

int itemRowHeight(HFONT font) {
    HDC hdc = CreateCompatibleDC(nullptr);
    SelectObject(hdc, fontOrDefault(font));
    TEXTMETRICW tm{};
    GetTextMetricsW(hdc, &tm);
    DeleteDC(hdc);
    // At scale 1 a text height of 13 gives 16 + 3 = 19, and one of 20 gives 23.
    return std::max<int>(tm.tmHeight, screen().scaled(16)) + screen().scaled(3);
}

int textWidth(HFONT font, std::u16string_view text) {
    HDC hdc = CreateCompatibleDC(nullptr);
    SelectObject(hdc, fontOrDefault(font));
    SIZE size{};
    GetTextExtentPoint32W(hdc, text.data(), static_cast<int>(text.size()), &size);
    DeleteDC(hdc);
    return size.cx;
}

int fullRows(HWND hwnd, int rowHeight) {
    RECT c;
    GetClientRect(hwnd, &c);
    return std::max<int>(1, (c.bottom - c.top) / std::max(1, rowHeight));
}

int placeRows(HWND hwnd, int rows, int page, int top) {
    int highest = std::max(0, rows - page);
    top = std::clamp(top, 0, highest);
    // The bar's last position is its maximum less the page plus 1. For 50 rows and a page of 10,
    // the maximum of 49 gives 49 - 10 + 1 = 40, the same as highest.
    SCROLLINFO info{sizeof(SCROLLINFO),
                    SIF_RANGE | SIF_PAGE | SIF_POS,
                    0,
                    std::max(0, rows - 1),
                    static_cast<UINT>(page),
                    top,
                    0};
    SCROLLINFO shown{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(hwnd, SB_VERT, &shown);
    // Setting the bar only when something differs spares needless redrawing.
    if (shown.nMax != info.nMax || shown.nPage != info.nPage || shown.nPos != info.nPos)
        SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
    ShowScrollBar(hwnd, SB_VERT, rows > page);
    return top;
}

namespace {
// The position a scroll request asks for on a bar whose line and page are given.
int scrolledPosition(HWND hwnd, int bar, WPARAM wp, int pos, int line, int page, int end) {
    switch (LOWORD(wp)) {
        case SB_LINEUP:
            return pos - line;
        case SB_LINEDOWN:
            return pos + line;
        case SB_PAGEUP:
            return pos - page;
        case SB_PAGEDOWN:
            return pos + page;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
            // The position is asked from the bar because the message itself carries only 16 bits
            // of it.
            GetScrollInfo(hwnd, bar, &info);
            return info.nTrackPos;
        }
        case SB_TOP:
            return 0;
        case SB_BOTTOM:
            return end;
    }
    // Other requests, such as the end of a scroll, leave the position alone.
    return pos;
}

int clientWidth(HWND hwnd) {
    RECT c;
    GetClientRect(hwnd, &c);
    return std::max<int>(1, c.right - c.left);
}
}  // namespace

int scrolledTop(HWND hwnd, WPARAM wp, int top, int rows, int page) {
    // The result is not clamped: with 50 rows and a page of 10, SB_BOTTOM gives 50, which
    // placeRows brings down to 40.
    return scrolledPosition(hwnd, SB_VERT, wp, top, 1, page, rows);
}

int placeColumns(HWND hwnd, int width) {
    int page = clientWidth(hwnd);
    bool wider = width > page;
    // For a width of 300 in a client area of 200, the position stays within 0 to 100. Once
    // everything fits it returns to 0, so no column stays hidden on the left.
    int pos = wider ? std::clamp(GetScrollPos(hwnd, SB_HORZ), 0, width - page) : 0;
    SCROLLINFO info{sizeof(SCROLLINFO),
                    SIF_RANGE | SIF_PAGE | SIF_POS,
                    0,
                    std::max(0, width - 1),
                    static_cast<UINT>(page),
                    pos,
                    0};
    SCROLLINFO shown{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(hwnd, SB_HORZ, &shown);
    if (shown.nMax != info.nMax || shown.nPage != info.nPage || shown.nPos != info.nPos)
        SetScrollInfo(hwnd, SB_HORZ, &info, TRUE);
    ShowScrollBar(hwnd, SB_HORZ, wider);
    return GetScrollPos(hwnd, SB_HORZ);
}

void scrollSideways(HWND hwnd, WPARAM wp) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(hwnd, SB_HORZ, &info);
    int page = clientWidth(hwnd);
    int pos = scrolledPosition(hwnd, SB_HORZ, wp, info.nPos, screen().scaled(8), page, info.nMax);
    SetScrollPos(hwnd, SB_HORZ, pos, TRUE);
    // Read back, because the bar may keep another position than the one asked for; at either end
    // nothing moves and nothing is redrawn.
    if (GetScrollPos(hwnd, SB_HORZ) != info.nPos) InvalidateRect(hwnd, nullptr, TRUE);
}

int scrolledX(HWND hwnd) {
    return GetScrollPos(hwnd, SB_HORZ);
}

int topShowing(int row, int top, int page) {
    if (row < top) return row;
    // Puts the row last on the page: row 12 with top 0 and a page of 10 gives 3, showing rows 3 to
    // 12.
    if (row >= top + page) return row - page + 1;
    return top;
}

void paintLabel(HDC hdc, RECT box, std::u16string_view text, bool selected, bool focused,
                COLORREF ink) {
    // The selection's colours replace the caller's ink. The highlight fills the whole box; only
    // the text is indented.
    if (selected) {
        fillSolid(hdc, box, GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
        ink = GetSysColor(focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    }
    SetTextColor(hdc, ink);
    RECT inner = box;
    inner.left += screen().scaled(2);
    // DT_NOPREFIX draws an ampersand in a label as it is, instead of underlining the next letter.
    DrawTextW(hdc, text.data(), static_cast<int>(text.size()), &inner,
              DT_SINGLELINE | DT_LEFT | DT_VCENTER | DT_NOPREFIX);
}

}  // namespace platform
