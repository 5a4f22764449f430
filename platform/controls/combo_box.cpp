// "combobox": a drop-down list (CBS_DROPDOWNLIST), sorted with CBS_SORT, whose list opens on a
// tap and closes on a choice.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/text.h"
#include "platform/controls/control_support.h"
#include "platform/core/json.h"
#include "platform/core/screen.h"
#include "platform/core/window_manager.h"

using namespace platform;

namespace {
// The open list is a popup window of its own class, which openList registers before it creates the
// window.
constexpr char16_t kListClass[] = u"ComboLBox";

// current is CB_ERR or a valid index into items. The functions that change items adjust current
// along with them, so showCurrent can index without a check of its own.
struct ComboState : ControlState {
    std::vector<std::u16string> items;
    int current = CB_ERR;
    HFONT font = nullptr;
    // onCreate sets it from the creation height: 100 with a field of 19 leaves 81. listRectFor
    // takes it as the limit on how tall the list may grow.
    int listHeight = 0;  // what the template gave beyond the field
    // The popup while it is open. Whether it is open is asked with windowOf(list), not by
    // comparing the handle with null.
    HWND list = nullptr;
    std::u16string shown;  // the current item's text, or the text it was made with

    // Each piece starts with a comma, since it continues a JSON object that the caller has begun
    // and will close.
    void dumpFields(std::string& json) const override {
        json += ",\"items\":[";
        for (size_t i = 0; i < items.size(); ++i) json += (i ? "," : "") + jsonQuote(items[i]);
        json += "],\"cur\":" + std::to_string(current);
    }
};

struct ListState : ControlState {
    // Kept as a handle: each list handler looks the combo's state up again with stateOf and does
    // without it when there is none.
    HWND combo = nullptr;
    // The row under the finger from press to release, else -1. While it is set, onListPaint
    // highlights it in place of the current item.
    int pressed = -1;
};

// Measures the font anew at each call, so nothing has to be refreshed after WM_SETFONT. Painting,
// hit testing and the list's size all use this value and must go on doing so, or taps would land
// on other rows than those drawn. A text height of 13 and a scaled margin of 4 give rows of 17.
int itemHeight(HFONT font) {
    HDC hdc = CreateCompatibleDC(nullptr);
    SelectObject(hdc, fontOrDefault(font));
    TEXTMETRICW tm{};
    GetTextMetricsW(hdc, &tm);
    DeleteDC(hdc);
    return tm.tmHeight + screen().scaled(4);
}

int fieldHeight(HFONT font) {
    return itemHeight(font) + screen().scaled(2);
}

// Sorted lists order letters ignoring case, then by code unit.
bool sortsBefore(std::u16string_view a, std::u16string_view b) {
    // Only A to Z are folded. Other letters, accented ones included, compare by their code units.
    auto fold = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c - u'A' + u'a') : c; };
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        if (fold(a[i]) != fold(b[i])) return fold(a[i]) < fold(b[i]);
    }
    // With equal beginnings the shorter text comes first: "Ab" before "abc". "AB" and "ab" count
    // as equal, as neither sorts before the other.
    return a.size() < b.size();
}

// Copies the item's text into shown, which painting and WM_GETTEXT read. Call it after current
// changes to another item or to none; a mere shift of the index, as in insertItem, leaves the text
// as it was.
void showCurrent(HWND combo, ComboState& s) {
    s.shown = (s.current >= 0) ? s.items[static_cast<size_t>(s.current)] : u"";
    InvalidateRect(combo, nullptr, TRUE);
}

void closeList(HWND combo, ComboState& s, bool notify) {
    if (!windowOf(s.list)) return;
    HWND list = s.list;
    // Cleared before the calls below, which can send messages: a closeList entered again through
    // them finds no open list and returns, so CBN_CLOSEUP is not sent twice.
    s.list = nullptr;
    if (GetCapture() == list) ReleaseCapture();
    DestroyWindow(list);
    InvalidateRect(combo, nullptr, TRUE);
    if (notify) notifyParent(combo, CBN_CLOSEUP);
}

// current is set before either notification, so a parent that asks for the selection while
// handling them gets the new one. CBN_CLOSEUP goes out first. Tapping the item already chosen
// closes the list without CBN_SELCHANGE.
void choose(HWND combo, ComboState& s, int index) {
    bool changed = index != s.current;
    s.current = index;
    showCurrent(combo, s);
    closeList(combo, s, true);
    if (changed) notifyParent(combo, CBN_SELCHANGE);
}

// ---- The list ------------------------------------------------------------------------------

int itemAt(HWND list, const ComboState& s, POINT p) {
    RECT c;
    GetClientRect(list, &c);
    // With the capture held, points come from outside the list too. Without this test a y of -5
    // would divide to row 0 and count as the first item.
    if (!PtInRect(&c, p)) return -1;
    // With rows of 17, a y of 40 is row 2; in a list of two items that is blank space and gives
    // -1.
    int index = p.y / itemHeight(s.font);
    return index < static_cast<int>(s.items.size()) ? index : -1;
}

LRESULT onListPaint(HWND list, ListState& ls) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(list, &ps);
    ComboState* s = stateOf<ComboState>(ls.combo);
    RECT c;
    GetClientRect(list, &c);
    fillSolid(hdc, c, GetSysColor(COLOR_WINDOW));
    // Without the combo's state only the background is painted, but BeginPaint is still matched by
    // EndPaint.
    if (s) {
        SelectObject(hdc, fontOrDefault(s->font));
        SetBkMode(hdc, TRANSPARENT);
        int h = itemHeight(s->font);
        for (size_t i = 0; i < s->items.size(); ++i) {
            // Row 2 at a height of 17 covers 34 up to 51, the same span that itemAt maps back to
            // 2.
            RECT r{c.left, static_cast<LONG>(i) * h, c.right, static_cast<LONG>(i + 1) * h};
            bool selected = static_cast<int>(i) == (ls.pressed >= 0 ? ls.pressed : s->current);
            if (selected) fillSolid(hdc, r, GetSysColor(COLOR_HIGHLIGHT));
            SetTextColor(hdc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            r.left += screen().scaled(3);
            const std::u16string& text = s->items[i];
            // DT_NOPREFIX shows an ampersand in an item as it is, instead of underlining the
            // letter after it.
            DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &r,
                      DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
    }
    EndPaint(list, &ps);
    return 0;
}

LRESULT onListDown(HWND list, ListState& ls, POINT p) {
    ComboState* s = stateOf<ComboState>(ls.combo);
    if (!s) return 0;
    // A press only marks the row. The choice is made at release, so the finger can still slide to
    // another row.
    ls.pressed = itemAt(list, *s, p);
    if (ls.pressed < 0) {
        // A tap outside the open list closes it without a choice.
        closeList(ls.combo, *s, true);
        return 0;
    }
    InvalidateRect(list, nullptr, TRUE);
    return 0;
}

LRESULT onListMove(HWND list, ListState& ls, POINT p) {
    ComboState* s = stateOf<ComboState>(ls.combo);
    if (!s || ls.pressed < 0) return 0;
    int now = itemAt(list, *s, p);
    // Off the rows the last highlight stays, though onListUp tests the release point itself and
    // chooses nothing there.
    if (now >= 0 && now != ls.pressed) {
        ls.pressed = now;
        InvalidateRect(list, nullptr, TRUE);
    }
    return 0;
}

LRESULT onListUp(HWND list, ListState& ls, POINT p) {
    ComboState* s = stateOf<ComboState>(ls.combo);
    // The tap that opens the list presses on the field, but its release arrives here, because
    // openList has moved the capture. pressed is still -1 then, so that release neither chooses
    // nor closes.
    if (!s || ls.pressed < 0) return 0;
    int index = itemAt(list, *s, p);
    // Reset before choose, which destroys this list window; nothing may use ls after that call. A
    // release off the rows leaves the list open.
    ls.pressed = -1;
    if (index >= 0) choose(ls.combo, *s, index);
    return 0;
}

LRESULT CALLBACK listProc(HWND list, UINT msg, WPARAM wp, LPARAM lp) {
    ListState* ls = stateOf<ListState>(list);
    // Messages sent while the window is being created arrive before openList attaches the state.
    if (!ls) return DefWindowProcW(list, msg, wp, lp);
    switch (msg) {
        case WM_PAINT:
            return onListPaint(list, *ls);
        case WM_ERASEBKGND:
            // onListPaint fills the whole client area, so erasing first would only flicker.
            return 1;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            return onListDown(list, *ls, pointFrom(lp));
        case WM_MOUSEMOVE:
            return onListMove(list, *ls, pointFrom(lp));
        case WM_LBUTTONUP:
            return onListUp(list, *ls, pointFrom(lp));
    }
    return DefWindowProcW(list, msg, wp, lp);
}

RECT listRectFor(HWND combo, const ComboState& s) {
    RECT field;
    GetWindowRect(combo, &field);
    // An empty combo still opens a list one row high.
    int rows = std::max<int>(1, static_cast<int>(s.items.size()));
    int wanted = rows * itemHeight(s.font) + 2;
    // With rows of 17, three items want 53 and ten want 172; a listHeight of 81 allows 53 and cuts
    // the second to 81. A listHeight of 0 still leaves room for one row, 19.
    int height = std::min(wanted, std::max(s.listHeight, itemHeight(s.font) + 2));
    RECT area = screen().workArea();
    // The list opens upwards only when it does not fit below and does fit above. Otherwise it
    // stays below, cut off at the bottom of the work area.
    if (field.bottom + height > area.bottom && field.top - height >= area.top)
        return RECT{field.left, field.top - height, field.right, field.top};
    return RECT{field.left, field.bottom, field.right,
                std::min<LONG>(field.bottom + height, area.bottom)};
}

void openList(HWND combo, ComboState& s) {
    if (windowOf(s.list)) return;
    registerBuiltInClass(kListClass, listProc, 0);
    // Sent before the list is measured, so items the parent adds in its handler count towards the
    // height.
    notifyParent(combo, CBN_DROPDOWN);
    RECT r = listRectFor(combo, s);
    // WS_EX_NOACTIVATE, and SW_SHOWNA below, keep the focus on the combo. If the list took it,
    // WM_KILLFOCUS would close the list at once.
    HWND list = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kListClass,
                                u"", WS_POPUP | WS_BORDER, r.left, r.top, r.right - r.left,
                                r.bottom - r.top, topLevelOf(combo), nullptr, nullptr, nullptr);
    if (!list) return;
    auto ls = std::make_unique<ListState>();
    ls->combo = combo;
    setState(list, std::move(ls));
    s.list = list;
    ShowWindow(list, SW_SHOWNA);
    // The capture brings taps outside the list to onListDown, which closes it.
    SetCapture(list);
    InvalidateRect(combo, nullptr, TRUE);
}

// ---- The field -----------------------------------------------------------------------------

LRESULT onCreate(HWND combo, LPARAM lp) {
    auto state = std::make_unique<ComboState>();
    auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lp);
    int field = fieldHeight(nullptr);
    // The creation height covers field and open list together. The window itself is cut to the
    // field's height below, so the rest has to be kept here.
    state->listHeight = std::max(0, (cs ? cs->cy : 0) - field);
    state->shown = viewOf(cs ? cs->lpszName : nullptr);
    // Attached before SetWindowPos, so messages sent by the resize find the state.
    setState(combo, std::move(state));
    SetWindowPos(combo, nullptr, 0, 0, cs ? cs->cx : 0, field,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

LRESULT onPaint(HWND combo, ComboState& s) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(combo, &ps);
    RECT c;
    GetClientRect(combo, &c);
    fillSolid(hdc, c, GetSysColor(COLOR_WINDOW));
    frameRect(hdc, c, GetSysColor(isDisabled(combo) ? COLOR_GRAYTEXT : COLOR_WINDOWFRAME));
    // The arrow button is a square as wide as the field is high.
    int arrow = c.bottom - c.top;
    RECT button{c.right - arrow, c.top, c.right, c.bottom};
    fillSolid(hdc, RECT{button.left, button.top + 1, button.right - 1, button.bottom - 1},
              GetSysColor(COLOR_BTNFACE));
    int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2;
    // For a height of 20, half is 4: the triangle runs from 4 left to 4 right of the centre, with
    // its top 2 above and its tip 3 below.
    int half = std::max(2, arrow / 5);
    POINT tri[3] = {
        {cx - half, cy - half / 2}, {cx + half, cy - half / 2}, {cx, cy + half / 2 + 1}};
    HBRUSH ink = CreateSolidBrush(textColorFor(combo));
    HGDIOBJ oldBrush = SelectObject(hdc, ink);
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
    Polygon(hdc, tri, 3);
    // The brush must be out of the DC before it is deleted.
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(ink);
    RECT text{c.left + screen().scaled(3), c.top, button.left, c.bottom};
    bool focused = GetFocus() == combo;
    if (focused)
        fillSolid(hdc, RECT{c.left + 2, c.top + 2, button.left - 1, c.bottom - 2},
                  GetSysColor(COLOR_HIGHLIGHT));
    SelectObject(hdc, fontOrDefault(s.font));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, focused ? GetSysColor(COLOR_HIGHLIGHTTEXT) : textColorFor(combo));
    DrawTextW(hdc, s.shown.c_str(), static_cast<int>(s.shown.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    EndPaint(combo, &ps);
    return 0;
}

LRESULT onLButtonDown(HWND combo, ComboState& s) {
    // Focus comes first: the arrow keys need it, and losing it is what later closes the list.
    if (GetFocus() != combo) SetFocus(combo);
    if (windowOf(s.list))
        closeList(combo, s, true);
    else
        openList(combo, s);
    return 0;
}

LRESULT onKeyDown(HWND combo, ComboState& s, WPARAM key) {
    int count = static_cast<int>(s.items.size());
    if (key == VK_DOWN && (GetKeyState(VK_MENU) & 0x8000)) {
        windowOf(s.list) ? closeList(combo, s, true) : openList(combo, s);
        return 0;
    }
    // Neither key takes back a change made with the arrows, which have already set current and
    // told the parent.
    if ((key == VK_RETURN || key == VK_ESCAPE) && windowOf(s.list)) {
        closeList(combo, s, true);
        return 0;
    }
    // The test for no items also keeps the clamp below from getting an upper bound of -1.
    if (count == 0 || (key != VK_UP && key != VK_DOWN)) return 0;
    // At the last of three items, Down gives 3, clamped back to 2; nothing has changed, so no
    // CBN_SELCHANGE is sent.
    int next = std::clamp(s.current + (key == VK_DOWN ? 1 : -1), 0, count - 1);
    if (s.current < 0) next = 0;
    if (next == s.current) return 0;
    s.current = next;
    showCurrent(combo, s);
    if (windowOf(s.list)) InvalidateRect(s.list, nullptr, TRUE);
    notifyParent(combo, CBN_SELCHANGE);
    return 0;
}

// A negative at, as CB_ADDSTRING passes, means the sorted place with CBS_SORT and the end without
// it. Otherwise at is the exact index, up to and including the item count.
LRESULT insertItem(HWND combo, ComboState& s, long long at, LPCWSTR text) {
    if (!text) return CB_ERR;
    std::u16string item(text);
    size_t index = s.items.size();
    bool sorted = GetWindowLongW(combo, GWL_STYLE) & CBS_SORT;
    if (sorted && at < 0) {
        // upper_bound places an item after its equals: "banana" added to "apple", "Banana",
        // "cherry" gets index 2.
        index = static_cast<size_t>(
            std::upper_bound(s.items.begin(), s.items.end(), item,
                             [](const std::u16string& a, const std::u16string& b) {
                                 return sortsBefore(a, b);
                             }) -
            s.items.begin());
    } else if (at >= 0) {
        if (static_cast<size_t>(at) > s.items.size()) return CB_ERR;
        index = static_cast<size_t>(at);
    }
    s.items.insert(s.items.begin() + static_cast<long>(index), item);
    // Keeps the same item selected: current 2 becomes 3 after an insertion at 1. CB_ERR is below
    // any index and stays.
    if (s.current >= static_cast<int>(index)) ++s.current;
    if (windowOf(s.list)) InvalidateRect(s.list, nullptr, TRUE);
    return static_cast<LRESULT>(index);
}

// CB_INSERTSTRING puts the item where it is told, sorted or not; -1 means the end.
LRESULT onInsertString(HWND combo, ComboState& s, WPARAM wp, LPCWSTR text) {
    // Cast through int so that -1 is seen as negative however wide WPARAM is. It is then replaced
    // by the item count, which keeps insertItem from sorting.
    long long at = static_cast<int>(wp);
    return insertItem(combo, s, at < 0 ? static_cast<long long>(s.items.size()) : at, text);
}

LRESULT deleteItem(HWND combo, ComboState& s, WPARAM at) {
    // at is unsigned, so -1 arrives as a huge value and fails here too.
    if (at >= s.items.size()) return CB_ERR;
    s.items.erase(s.items.begin() + static_cast<long>(at));
    // Deleting the current item leaves none selected, and CB_ERR then fails the next test.
    // Deleting item 1 while 3 is current makes it 2.
    if (s.current == static_cast<int>(at)) s.current = CB_ERR;
    if (s.current > static_cast<int>(at)) --s.current;
    showCurrent(combo, s);
    return static_cast<LRESULT>(s.items.size());
}

LRESULT resetContent(HWND combo, ComboState& s) {
    s.items.clear();
    s.current = CB_ERR;
    showCurrent(combo, s);
    if (windowOf(s.list)) InvalidateRect(s.list, nullptr, TRUE);
    return 0;
}

LRESULT setCurrent(HWND combo, ComboState& s, WPARAM wp) {
    auto index = static_cast<long long>(static_cast<int>(wp));
    // An index out of range, -1 included, clears the selection and answers CB_ERR. Neither branch
    // notifies the parent, unlike a choice made by tap or key.
    if (index < 0 || static_cast<size_t>(index) >= s.items.size()) {
        s.current = CB_ERR;
        showCurrent(combo, s);
        return CB_ERR;
    }
    s.current = static_cast<int>(index);
    showCurrent(combo, s);
    return index;
}

LRESULT getItemText(const ComboState& s, WPARAM at, LPARAM buffer) {
    if (at >= s.items.size() || !buffer) return CB_ERR;
    const std::u16string& text = s.items[at];
    // No size comes with the message: the caller's buffer must hold the text and its ending zero,
    // one unit more than CB_GETLBTEXTLEN gives.
    std::copy(text.begin(), text.end(), reinterpret_cast<LPWSTR>(buffer));
    reinterpret_cast<LPWSTR>(buffer)[text.size()] = 0;
    return static_cast<LRESULT>(text.size());
}

LRESULT onSetFont(HWND combo, ComboState& s, HFONT font) {
    s.font = font;
    RECT r;
    GetWindowRect(combo, &r);
    // The height follows the font; width and position stay.
    SetWindowPos(combo, nullptr, 0, 0, r.right - r.left, fieldHeight(font),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

LRESULT CALLBACK comboProc(HWND combo, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CREATE) return onCreate(combo, lp);
    ComboState* s = stateOf<ComboState>(combo);
    if (!s) return DefWindowProcW(combo, msg, wp, lp);
    switch (msg) {
        case WM_PAINT:
            return onPaint(combo, *s);
        case WM_ERASEBKGND:
            return 1;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            return onLButtonDown(combo, *s);
        case WM_KEYDOWN:
            return onKeyDown(combo, *s, wp);
        case WM_SETFOCUS:
            InvalidateRect(combo, nullptr, TRUE);
            notifyParent(combo, CBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            // The list closes first, so the parent gets CBN_CLOSEUP before CBN_KILLFOCUS.
            closeList(combo, *s, true);
            InvalidateRect(combo, nullptr, TRUE);
            notifyParent(combo, CBN_KILLFOCUS);
            return 0;
        case WM_ENABLE:
            if (!wp) closeList(combo, *s, true);
            InvalidateRect(combo, nullptr, TRUE);
            return 0;
        case WM_DESTROY:
            // The combo is going away, so its parent is not told that the list closed.
            closeList(combo, *s, false);
            return 0;
        case WM_SETFONT:
            return onSetFont(combo, *s, reinterpret_cast<HFONT>(wp));
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(s->font);
        case WM_SETTEXT:
            return CB_ERR;  // a drop-down list shows only its items
        case WM_GETTEXT:
            return copyToBuffer(s->shown, reinterpret_cast<LPWSTR>(lp), static_cast<int>(wp));
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(s->shown.size());
        case WM_GETDLGCODE:
            // Only an open list asks for all keys: Return and Escape then reach onKeyDown instead
            // of working the dialog's buttons.
            return DLGC_WANTARROWS | (windowOf(s->list) ? DLGC_WANTALLKEYS : 0);
        case CB_ADDSTRING:
            return insertItem(combo, *s, -1, reinterpret_cast<LPCWSTR>(lp));
        case CB_INSERTSTRING:
            return onInsertString(combo, *s, wp, reinterpret_cast<LPCWSTR>(lp));
        case CB_DELETESTRING:
            return deleteItem(combo, *s, wp);
        case CB_RESETCONTENT:
            return resetContent(combo, *s);
        case CB_GETCOUNT:
            return static_cast<LRESULT>(s->items.size());
        case CB_GETCURSEL:
            return s->current;
        case CB_SETCURSEL:
            return setCurrent(combo, *s, wp);
        case CB_GETLBTEXT:
            return getItemText(*s, wp, lp);
        case CB_GETLBTEXTLEN:
            return wp < s->items.size() ? static_cast<LRESULT>(s->items[wp].size()) : CB_ERR;
        case CB_SHOWDROPDOWN:
            wp ? openList(combo, *s) : closeList(combo, *s, true);
            return TRUE;
        case CB_GETDROPPEDSTATE:
            return windowOf(s->list) ? TRUE : FALSE;
    }
    return DefWindowProcW(combo, msg, wp, lp);
}
}  // namespace

namespace platform {

void registerComboBoxClass() {
    // With CS_DBLCLKS a quick second tap comes as WM_LBUTTONDBLCLK, which comboProc treats like a
    // first one.
    registerBuiltInClass(WC_COMBOBOXW, comboProc, CS_DBLCLKS);
}

}  // namespace platform
