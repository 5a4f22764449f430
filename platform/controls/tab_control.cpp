// "SysTabControl32": a row of tabs along the bottom, as the handheld draws them; a tap on a
// tab selects it and tells the parent with TCN_SELCHANGING and TCN_SELCHANGE.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/controls/control_support.h"
#include "platform/core/json.h"
#include "platform/core/screen.h"
#include "platform/core/window_manager.h"

using namespace platform;

namespace {
// Draws a strip of tabs along the bottom of its window and keeps their texts, parameters and the
// selected index in a TabState. Tab rectangles are not stored: tabRects measures the texts anew
// for painting, hit testing, TCM_GETITEMRECT and the state dump, so these agree as long as font
// and texts do. Taps and arrow keys go through select, which asks the parent first and tells it
// afterwards, while TCM_SETCURSEL goes through setCurrent and sends nothing. Messages that change
// tabs, font or selection invalidate the whole window.
struct Tab {
    std::u16string text;
    LPARAM param = 0;
};

struct TabState;
// Declared ahead because dumpFields calls it, while its own definition needs the complete
// TabState.
std::string screenRectsJson(HWND hwnd, const TabState& s);

struct TabState : ControlState {
    // dumpFields receives no window handle, so the state carries its own for working out screen
    // positions.
    HWND self = nullptr;
    std::vector<Tab> tabs;
    // Is -1 exactly while there are no tabs: the first insertion makes it 0, and removing the last
    // tab resets it.
    int current = -1;
    HFONT font = nullptr;

    // The tabs' screen rectangles too, so that a script can tap a tab by its place.
    void dumpFields(std::string& json) const override {
        json += ",\"tabs\":[";
        for (size_t i = 0; i < tabs.size(); ++i) json += (i ? "," : "") + jsonQuote(tabs[i].text);
        json += "],\"cur\":" + std::to_string(current);
        json += ",\"tabRects\":" + screenRectsJson(self, *this);
    }
};

// The caller must delete the returned DC. It has the same font selected as onPaint uses, so
// measured widths match the drawn text.
HDC measuringDC(const TabState& s) {
    HDC hdc = CreateCompatibleDC(nullptr);
    SelectObject(hdc, fontOrDefault(s.font));
    return hdc;
}

int stripHeight(const TabState& s) {
    HDC hdc = measuringDC(s);
    TEXTMETRICW tm{};
    GetTextMetricsW(hdc, &tm);
    DeleteDC(hdc);
    return tm.tmHeight + screen().scaled(8);
}

// Lays the tabs side by side from the left edge, each as wide as its text plus padding. With
// scaled(12) equal to 12, texts 30 and 20 wide give spans 0 to 42 and 42 to 74. Results are in
// client coordinates and in tab order, so an index here is an index into s.tabs.
std::vector<RECT> tabRects(HWND hwnd, const TabState& s) {
    RECT c;
    GetClientRect(hwnd, &c);
    int top = c.bottom - stripHeight(s);
    HDC hdc = measuringDC(s);
    std::vector<RECT> out;
    int x = c.left;
    for (const Tab& t : s.tabs) {
        SIZE size{};
        GetTextExtentPoint32W(hdc, t.text.c_str(), static_cast<int>(t.text.size()), &size);
        int w = size.cx + screen().scaled(12);
        out.push_back(RECT{x, top, x + w, c.bottom});
        x += w;
    }
    DeleteDC(hdc);
    return out;
}

std::string screenRectsJson(HWND hwnd, const TabState& s) {
    std::string json = "[";
    for (RECT r : tabRects(hwnd, s)) {
        // A RECT is treated as two points, so both corners are converted together; the null target
        // means screen coordinates.
        MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
        // A length above 1 means an entry already follows the opening bracket, so a comma is due.
        json += (json.size() > 1 ? ",[" : "[") + std::to_string(r.left) + "," +
                std::to_string(r.top) + "," + std::to_string(r.right) + "," +
                std::to_string(r.bottom) + "]";
    }
    return json + "]";
}

// Returns false without notifying when the index is out of range or already current, which lets
// callers pass unchecked values.
bool select(HWND hwnd, TabState& s, int index) {
    if (index == s.current || index < 0 || index >= static_cast<int>(s.tabs.size())) return false;
    // A nonzero answer from the parent vetoes the change.
    if (notifyParentHeader(hwnd, TCN_SELCHANGING)) return false;
    // The parent's handler may have destroyed the window, so the state is fetched again instead of
    // being reached through s.
    TabState* again = stateOf<TabState>(hwnd);
    if (!again) return false;
    again->current = index;
    InvalidateRect(hwnd, nullptr, TRUE);
    notifyParentHeader(hwnd, TCN_SELCHANGE);
    return true;
}

LRESULT onLButtonDown(HWND hwnd, TabState& s, POINT p) {
    std::vector<RECT> rects = tabRects(hwnd, s);
    for (size_t i = 0; i < rects.size(); ++i) {
        if (PtInRect(&rects[i], p)) {
            select(hwnd, s, static_cast<int>(i));
            return 0;
        }
    }
    return 0;
}

LRESULT onKeyDown(HWND hwnd, TabState& s, WPARAM key) {
    // At the first tab this asks for -1, which select refuses, so the arrows stop at the ends and
    // do not wrap.
    if (key == VK_LEFT) select(hwnd, s, s.current - 1);
    if (key == VK_RIGHT) select(hwnd, s, s.current + 1);
    return 0;
}

void paintTab(HDC hdc, RECT r, const Tab& t, bool selected, COLORREF ink) {
    // Unselected tabs stop a little short of the window's bottom, which makes the selected one
    // stand out.
    if (!selected) r.bottom -= screen().scaled(2);
    // The fill also covers the strip's top shadow line across the tab's width, so a selected tab
    // merges with the window-coloured area above.
    fillSolid(hdc, r, GetSysColor(selected ? COLOR_WINDOW : COLOR_BTNFACE));
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ old = SelectObject(hdc, pen);
    MoveToEx(hdc, r.left, r.top, nullptr);
    LineTo(hdc, r.left, r.bottom - 1);
    LineTo(hdc, r.right - 1, r.bottom - 1);
    // LineTo leaves out its end point, so going to top - 1 draws the pixel at top. The top edge
    // itself stays open.
    LineTo(hdc, r.right - 1, r.top - 1);
    // The pen must leave the DC before it can be deleted.
    SelectObject(hdc, old);
    DeleteObject(pen);
    SetTextColor(hdc, ink);
    DrawTextW(hdc, t.text.c_str(), static_cast<int>(t.text.size()), &r,
              DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
}

LRESULT onPaint(HWND hwnd, TabState& s) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT c;
    GetClientRect(hwnd, &c);
    // Painted from back to front: page, strip, shadow line, then the tabs over them.
    fillSolid(hdc, c, GetSysColor(COLOR_WINDOW));
    int top = c.bottom - stripHeight(s);
    fillSolid(hdc, RECT{c.left, top, c.right, c.bottom}, GetSysColor(COLOR_BTNFACE));
    fillSolid(hdc, RECT{c.left, top, c.right, top + 1}, GetSysColor(COLOR_BTNSHADOW));
    SelectObject(hdc, fontOrDefault(s.font));
    SetBkMode(hdc, TRANSPARENT);
    std::vector<RECT> rects = tabRects(hwnd, s);
    COLORREF ink = textColorFor(hwnd);
    for (size_t i = 0; i < rects.size(); ++i)
        paintTab(hdc, rects[i], s.tabs[i], static_cast<int>(i) == s.current, ink);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT insertItem(HWND hwnd, TabState& s, WPARAM at, const TCITEMW* item) {
    if (!item) return -1;
    Tab t;
    if ((item->mask & TCIF_TEXT) && item->pszText) t.text = item->pszText;
    if (item->mask & TCIF_PARAM) t.param = item->lParam;
    // An index past the end appends. A negative one arrives as a huge unsigned value and appends
    // too.
    size_t index = std::min<size_t>(at, s.tabs.size());
    s.tabs.insert(s.tabs.begin() + static_cast<long>(index), t);
    // Keeps the same tab selected when one is inserted at or before it: with current 1, inserting
    // at 0 makes it 2.
    if (s.current < 0)
        s.current = 0;
    else if (static_cast<int>(index) <= s.current)
        ++s.current;
    InvalidateRect(hwnd, nullptr, TRUE);
    return static_cast<LRESULT>(index);
}

LRESULT getItem(const TabState& s, WPARAM at, TCITEMW* item) {
    if (!item || at >= s.tabs.size()) return FALSE;
    const Tab& t = s.tabs[at];
    // Copies at most cchTextMax - 1 characters and always terminates: "Today" into a buffer of 4
    // gives "Tod".
    if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0) {
        size_t n = std::min<size_t>(t.text.size(), static_cast<size_t>(item->cchTextMax - 1));
        std::copy(t.text.begin(), t.text.begin() + static_cast<long>(n), item->pszText);
        item->pszText[n] = 0;
    }
    if (item->mask & TCIF_PARAM) item->lParam = t.param;
    return TRUE;
}

LRESULT setItem(HWND hwnd, TabState& s, WPARAM at, const TCITEMW* item) {
    if (!item || at >= s.tabs.size()) return FALSE;
    if ((item->mask & TCIF_TEXT) && item->pszText) s.tabs[at].text = item->pszText;
    if (item->mask & TCIF_PARAM) s.tabs[at].param = item->lParam;
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT deleteItem(HWND hwnd, TabState& s, WPARAM at) {
    if (at >= s.tabs.size()) return FALSE;
    s.tabs.erase(s.tabs.begin() + static_cast<long>(at));
    // Deleting the selected tab selects the first one left, without notifying the parent. Deleting
    // an earlier tab shifts the index: current 2 becomes 1 when tab 0 goes.
    if (s.current == static_cast<int>(at))
        s.current = s.tabs.empty() ? -1 : 0;
    else if (s.current > static_cast<int>(at))
        --s.current;
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

// Returns the previous index, or -1 with nothing changed when the new one is out of range.
LRESULT setCurrent(HWND hwnd, TabState& s, WPARAM at) {
    int old = s.current;
    if (at >= s.tabs.size()) return -1;
    s.current = static_cast<int>(at);
    InvalidateRect(hwnd, nullptr, TRUE);
    return old;
}

LRESULT itemRect(HWND hwnd, const TabState& s, WPARAM at, RECT* r) {
    if (!r || at >= s.tabs.size()) return FALSE;
    *r = tabRects(hwnd, s)[at];
    return TRUE;
}

// Between the window rectangle and the display area above the tabs.
LRESULT adjustRect(const TabState& s, BOOL larger, RECT* r) {
    // For a strip 24 high, larger turns a bottom of 176 into 200, and the reverse turns 200 into
    // 176. The other edges stay as they are.
    if (!r) return 0;
    int strip = stripHeight(s);
    r->bottom += larger ? strip : -strip;
    return 0;
}

LRESULT CALLBACK tabProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // The state is created here, so this message has to come before the lookup below.
    if (msg == WM_CREATE) {
        auto state = std::make_unique<TabState>();
        state->self = hwnd;
        setState(hwnd, std::move(state));
        return 0;
    }
    TabState* s = stateOf<TabState>(hwnd);
    if (!s) return DefWindowProcW(hwnd, msg, wp, lp);
    switch (msg) {
        case WM_PAINT:
            return onPaint(hwnd, *s);
        case WM_ERASEBKGND:
            return 1;
        case WM_LBUTTONDOWN:
            return onLButtonDown(hwnd, *s, pointFrom(lp));
        case WM_KEYDOWN:
            return onKeyDown(hwnd, *s, wp);
        case WM_SIZE:
        case WM_ENABLE:
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_SETFONT:
            s->font = reinterpret_cast<HFONT>(wp);
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(s->font);
        case WM_GETDLGCODE:
            // Asks the dialog manager to leave the arrow keys to onKeyDown instead of moving the
            // focus with them.
            return DLGC_WANTARROWS;
        case TCM_INSERTITEMW:
            return insertItem(hwnd, *s, wp, reinterpret_cast<const TCITEMW*>(lp));
        case TCM_GETITEMW:
            return getItem(*s, wp, reinterpret_cast<TCITEMW*>(lp));
        case TCM_SETITEMW:
            return setItem(hwnd, *s, wp, reinterpret_cast<const TCITEMW*>(lp));
        case TCM_DELETEITEM:
            return deleteItem(hwnd, *s, wp);
        case TCM_DELETEALLITEMS:
            s->tabs.clear();
            s->current = -1;
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        case TCM_GETITEMCOUNT:
            return static_cast<LRESULT>(s->tabs.size());
        case TCM_GETCURSEL:
            return s->current;
        case TCM_SETCURSEL:
            return setCurrent(hwnd, *s, wp);
        case TCM_GETITEMRECT:
            return itemRect(hwnd, *s, wp, reinterpret_cast<RECT*>(lp));
        case TCM_ADJUSTRECT:
            return adjustRect(*s, static_cast<BOOL>(wp), reinterpret_cast<RECT*>(lp));
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}
}  // namespace

namespace platform {

void registerTabControlClass() {
    registerBuiltInClass(WC_TABCONTROLW, tabProc, 0);
}

}  // namespace platform
