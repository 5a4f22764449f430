// The popup menu window ("MenuPopup") and the modal loop that runs it. Each open level of a
// cascade is one popup window; the loop ends when an item is chosen or the menu is cancelled.
#include "platform/shell/popup_menu.h"

#include <algorithm>
#include <vector>

#include "platform/controls/control_support.h"
#include "platform/core/input.h"
#include "platform/core/json.h"
#include "platform/core/screen.h"
#include "platform/core/window_manager.h"
#include "platform/gdi/device_context.h"
#include "platform/shell/bar_style.h"
#include "platform/shell/menu.h"

namespace platform {

namespace {
constexpr char16_t kClassName[] = u"MenuPopup";

// One run of trackMenu, living on that call's stack. A popup's index in popups equals its
// PopupState::level. previous links to the run that was current before, which trackMenu puts back
// at its end.
struct Tracking {
    HMENU root = nullptr;
    HWND owner = nullptr;
    std::vector<HWND> popups;  // the root level first
    UINT chosen = 0;
    bool done = false;
    Tracking* previous = nullptr;
};
// The innermost run, or nullptr when there is none. It points to a local variable of trackMenu, so
// it must be reset before that call returns.
Tracking* current = nullptr;

// Keeps the menu's handle, not its record, so each use looks the record up again and most of them
// cope with a menu that is gone. A hot of -1 means no item is highlighted.
struct PopupState : ControlState {
    HMENU menu = nullptr;
    size_t level = 0;
    int hot = -1;

    // Appends to a JSON object already begun, hence the leading comma. If the menu no longer
    // exists, items is an empty array.
    void dumpFields(std::string& json) const override {
        MenuRecord* record = menuOf(menu);
        json += ",\"items\":[";
        for (size_t i = 0; record && i < record->items.size(); ++i) {
            const MenuItem& item = record->items[i];
            if (i) json += ",";
            json += "{\"text\":" + jsonQuote(shownLabel(item.text));
            json += ",\"id\":" + std::to_string(item.id);
            json += ",\"separator\":" + std::string(item.separator() ? "true" : "false");
            json += ",\"grayed\":" + std::string(item.grayed() ? "true" : "false");
            json += ",\"checked\":" + std::string(item.checked() ? "true" : "false");
            json += ",\"popup\":" + std::string(item.submenu ? "true" : "false") + "}";
        }
        json += "],\"hot\":" + std::to_string(hot);
    }
};

// Both clientSizeOf and itemRects add up these heights, so the window is exactly as tall as its
// rows.
int itemHeight(const MenuItem& item) {
    return item.separator() ? screen().scaled(7) : screen().scaled(21);
}
// The column left of the labels, where paintItem draws the check mark.
int textIndent() {
    return screen().scaled(18);
}
int arrowSpace() {
    return screen().scaled(20);
}

// Item rectangles in client coordinates.
std::vector<RECT> itemRects(const MenuRecord& record, int width) {
    std::vector<RECT> rects;
    // Rows are stacked without gaps: an item, a separator and an item, unscaled 21, 7 and 21 high,
    // start at 0, 21 and 28.
    int y = 0;
    for (const MenuItem& item : record.items) {
        rects.push_back(RECT{0, y, width, y + itemHeight(item)});
        y += itemHeight(item);
    }
    return rects;
}

// The widest label plus both side columns sets the width, with a scaled minimum of 60. Labels are
// measured in menuFont, the font onPaint selects, or they would not fit. The height is at least 1,
// so a menu without items still gives a valid window size.
SIZE clientSizeOf(const MenuRecord& record) {
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, menuFont());
    int width = screen().scaled(60);
    int height = 0;
    for (const MenuItem& item : record.items) {
        height += itemHeight(item);
        if (item.separator()) continue;
        std::u16string label = shownLabel(item.text);
        SIZE extent{};
        GetTextExtentPoint32W(dc, label.c_str(), static_cast<int>(label.size()), &extent);
        width = std::max<int>(width, extent.cx + textIndent() + arrowSpace());
    }
    DeleteDC(dc);
    return SIZE{width, std::max(height, 1)};
}

// Gives -1 for a point outside the rows or a menu that is gone. Separators and grayed items are
// found too; callers test choosable themselves.
int itemAt(HWND hwnd, POINT p) {
    auto* s = stateOf<PopupState>(hwnd);
    MenuRecord* record = s ? menuOf(s->menu) : nullptr;
    if (!record) return -1;
    RECT client;
    GetClientRect(hwnd, &client);
    std::vector<RECT> rects = itemRects(*record, client.right);
    for (size_t i = 0; i < rects.size(); ++i) {
        if (PtInRect(&rects[i], p)) return static_cast<int>(i);
    }
    return -1;
}

// Accepts the -1 of itemAt or of hot and gives nullptr for it. The pointer goes into the record's
// own list, so it holds only while that list is unchanged.
const MenuItem* itemOf(HWND popup, int index) {
    auto* s = stateOf<PopupState>(popup);
    MenuRecord* record = s ? menuOf(s->menu) : nullptr;
    if (!record || index < 0 || index >= static_cast<int>(record->items.size())) return nullptr;
    return &record->items[index];
}

void paintItem(HDC hdc, const MenuItem& item, const RECT& r, bool hot) {
    if (item.separator()) {
        int y = (r.top + r.bottom) / 2;
        HBRUSH line = CreateSolidBrush(RGB(160, 160, 160));
        RECT stroke{r.left + screen().scaled(4), y, r.right - screen().scaled(4), y + 1};
        FillRect(hdc, &stroke, line);
        DeleteObject(line);
        return;
    }
    // The stylus can make a grayed item hot, but the band is drawn only for an item that can be
    // chosen.
    bool highlighted = hot && item.choosable();
    if (highlighted) {
        HBRUSH band = CreateSolidBrush(kBarColor);
        FillRect(hdc, &r, band);
        DeleteObject(band);
    }
    COLORREF color = item.grayed() ? RGB(150, 150, 150) : highlighted ? kBarTextColor : 0;
    SetTextColor(hdc, color);
    SetBkMode(hdc, TRANSPARENT);
    std::u16string label = shownLabel(item.text);
    RECT text{r.left + textIndent(), r.top, r.right - arrowSpace(), r.bottom};
    DrawTextW(hdc, label.c_str(), static_cast<int>(label.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    RECT mark{r.left, r.top, r.left + textIndent(), r.bottom};
    if (item.checked()) DrawTextW(hdc, u"✓", 1, &mark, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    RECT arrow{r.right - arrowSpace(), r.top, r.right, r.bottom};
    if (item.submenu) DrawTextW(hdc, u"▸", 1, &arrow, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

// Fills the whole client area itself, as WM_ERASEBKGND leaves the background alone. The font
// selected here is the one paintItem draws with.
LRESULT onPaint(HWND hwnd, PopupState& s) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SelectObject(hdc, menuFont());
    if (MenuRecord* record = menuOf(s.menu)) {
        std::vector<RECT> rects = itemRects(*record, client.right);
        for (size_t i = 0; i < rects.size(); ++i) {
            paintItem(hdc, record->items[i], rects[i], static_cast<int>(i) == s.hot);
        }
    }
    EndPaint(hwnd, &ps);
    return 0;
}

// Keeps levels 0 to level and destroys the deeper ones, innermost first. With three popups open,
// level 0 leaves just the root.
void closeLevelsBelow(Tracking& t, size_t level) {
    while (t.popups.size() > level + 1) {
        DestroyWindow(t.popups.back());
        t.popups.pop_back();
    }
}

// Uses the state, the record and the index unchecked, so the caller must first have had an item
// from itemOf for the same popup and index.
RECT screenRectOfItem(HWND popup, int index) {
    auto* s = stateOf<PopupState>(popup);
    RECT client;
    GetClientRect(popup, &client);
    RECT r = itemRects(*menuOf(s->menu), client.right)[index];
    POINT origin{0, 0};
    ClientToScreen(popup, &origin);
    OffsetRect(&r, origin.x, origin.y);
    return r;
}

HWND openPopup(Tracking& t, HMENU menu, RECT placed);

// A popup keeps between the top bar and bottom when it fits there; a taller one sits on the
// screen's bottom edge and covers the bars, so that none of its items is off the screen.
int placedTop(int y, int h, int bottom) {
    int top = screen().topBarHeight();
    // The test also ensures that clamp's lower limit does not exceed its upper one. With top 24
    // and bottom 294, a popup 100 high wanted at 250 moves up to 194.
    if (h <= bottom - top) return std::clamp(y, top, bottom - h);
    return std::max(0, screen().height() - h);
}

// A submenu opens beside its item, to the right when it fits, and stays above the bar.
void openCascade(Tracking& t, size_t level, int index) {
    // Done before the item is checked, so a submenu opened from another item goes away first. The
    // parent is then the innermost popup, which gives the new one the level just below it.
    closeLevelsBelow(t, level);
    HWND parent = t.popups[level];
    const MenuItem* item = itemOf(parent, index);
    if (!item || !item->submenu || !item->choosable() || !menuOf(item->submenu)) return;
    SIZE size = clientSizeOf(*menuOf(item->submenu));
    // clientSizeOf counts the client area only, while the window is created with a border on both
    // sides.
    int border = 2 * GetSystemMetrics(SM_CXBORDER);
    int w = size.cx + border, h = size.cy + border;
    RECT itemRect = screenRectOfItem(parent, index);
    RECT parentRect;
    GetWindowRect(parent, &parentRect);
    // Overlaps the parent's edge by one pixel. If the right side has no room, it flips to the
    // left: on a 240-pixel screen, a parent from 100 to 200 and a width of 80 give 199 + 80 = 279,
    // so x becomes 100 - 80 + 1 = 21.
    int x = parentRect.right - 1;
    if (x + w > screen().width()) x = std::max(0, static_cast<int>(parentRect.left) - w + 1);
    int bottomLimit = screen().height() - screen().softKeyBarHeight();
    int y = placedTop(static_cast<int>(itemRect.top) - 1, h, bottomLimit);
    openPopup(t, item->submenu, RECT{x, y, x + w, y + h});
}

void setHot(HWND hwnd, PopupState& s, int index) {
    // Stylus moves within one item arrive in numbers; this keeps them from repainting the popup.
    if (s.hot == index) return;
    s.hot = index;
    InvalidateRect(hwnd, nullptr, TRUE);
}

// The item under the stylus becomes hot; a submenu opens at once, as a tap on it shows it.
void follow(HWND hwnd, PopupState& s, POINT p) {
    int index = itemAt(hwnd, p);
    // A point off the items leaves the last highlight as it is.
    if (index < 0) return;
    setHot(hwnd, s, index);
    const MenuItem* item = itemOf(hwnd, index);
    if (current && item && item->submenu) openCascade(*current, s.level, index);
}

LRESULT onButtonUp(HWND hwnd, PopupState& s, POINT p) {
    int index = itemAt(hwnd, p);
    const MenuItem* item = itemOf(hwnd, index);
    // Lifting the stylus on a separator, a grayed item or a submenu's item leaves the menu open.
    if (!item || !item->choosable() || item->submenu) return 0;
    setHot(hwnd, s, index);
    // This only marks the run as done. trackMenu destroys the popups later, so the window and its
    // state stay valid until this handler returns.
    endTracking(item->id);
    return 0;
}

LRESULT CALLBACK popupProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* s = stateOf<PopupState>(hwnd);
    // Creating the window already sends messages, before openPopup has attached the state; those
    // get the default handling.
    if (!s) return DefWindowProcW(hwnd, msg, wp, lp);
    switch (msg) {
        case WM_PAINT:
            return onPaint(hwnd, *s);
        case WM_ERASEBKGND:
            return 1;
        case WM_LBUTTONDOWN:
            follow(hwnd, *s, pointFrom(lp));
            return 0;
        case WM_MOUSEMOVE:
            // Moves count only while the stylus is down.
            if (wp & MK_LBUTTON) follow(hwnd, *s, pointFrom(lp));
            return 0;
        case WM_LBUTTONUP:
            return onButtonUp(hwnd, *s, pointFrom(lp));
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

void registerPopupClass() {
    WNDCLASSW wc{};
    if (GetClassInfoW(nullptr, kClassName, &wc)) return;
    wc.lpfnWndProc = popupProc;
    wc.lpszClassName = kClassName;
    RegisterClassW(&wc);
}

// On failure nothing is added to popups: trackMenu ends the run when the root fails, while a
// failed submenu leaves its parent open.
HWND openPopup(Tracking& t, HMENU menu, RECT placed) {
    HWND popup =
        CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kClassName, u"",
                        WS_POPUP | WS_BORDER, placed.left, placed.top, placed.right - placed.left,
                        placed.bottom - placed.top, t.owner, nullptr, nullptr, nullptr);
    if (!popup) return nullptr;
    auto state = std::make_unique<PopupState>();
    state->menu = menu;
    // Read before the push, so the root gets 0 and the level matches the popup's index.
    state->level = t.popups.size();
    setState(popup, std::move(state));
    t.popups.push_back(popup);
    // Shows the popup without activating it, so the owner stays the active window.
    ShowWindow(popup, SW_SHOWNA);
    return popup;
}

// The flags say which edge of the popup lies at the anchor; left and top are the defaults. With
// TPM_RIGHTALIGN, an anchor at 240 and a width of 100 give x = 140.
RECT rootPlacement(const MenuRecord& record, POINT anchor, UINT flags) {
    SIZE size = clientSizeOf(record);
    int border = 2 * GetSystemMetrics(SM_CXBORDER);
    int w = size.cx + border, h = size.cy + border;
    int x = anchor.x, y = anchor.y;
    if (flags & TPM_RIGHTALIGN)
        x -= w;
    else if (flags & TPM_CENTERALIGN)
        x -= w / 2;
    if (flags & TPM_BOTTOMALIGN)
        y -= h;
    else if (flags & TPM_VCENTERALIGN)
        y -= h / 2;
    // The inner max keeps the upper limit from going negative for a menu wider than the screen,
    // which then starts at 0.
    x = std::clamp(x, 0, std::max(0, screen().width() - w));
    // The limit is the full screen height, so a root menu may cover the soft-key bar, unlike a
    // submenu.
    y = placedTop(y, h, screen().height());
    return RECT{x, y, x + w, y + h};
}

bool isPopup(const Tracking& t, HWND hwnd) {
    return std::find(t.popups.begin(), t.popups.end(), hwnd) != t.popups.end();
}

// Keys move through the innermost popup: Up and Down, Right opens, Left closes, Enter
// chooses, Escape cancels.
void onKey(Tracking& t, UINT vk) {
    // Needs at least one open popup, which holds inside the loop because trackMenu skips it when
    // the root fails to open.
    HWND popup = t.popups.back();
    auto* s = stateOf<PopupState>(popup);
    MenuRecord* record = s ? menuOf(s->menu) : nullptr;
    if (!record) return;
    int count = static_cast<int>(record->items.size());
    auto step = [&](int direction) {
        for (int n = 1; n <= count; ++n) {
            // Wraps around and skips what cannot be chosen. With three items, Down from 2 gives (2
            // + 1 + 6) % 3 = 0. With nothing hot, Down starts at 0, and Up counts from 3 and gives
            // 2. Adding count * 2 keeps the sum from going negative; with no items the loop does
            // not run, so there is no division by zero.
            int i = ((s->hot < 0 && direction < 0 ? count : s->hot) + direction * n + count * 2) %
                    count;
            if (record->items[i].choosable()) return setHot(popup, *s, i);
        }
    };
    const MenuItem* hot = itemOf(popup, s->hot);
    switch (vk) {
        case VK_ESCAPE:
            return endTracking(0);
        case VK_DOWN:
            return step(1);
        case VK_UP:
            return step(-1);
        case VK_LEFT:
            // size - 2 is the parent's level, so just the innermost popup closes; on the root,
            // Left does nothing.
            if (t.popups.size() > 1) closeLevelsBelow(t, t.popups.size() - 2);
            return;
        case VK_RIGHT:
        case VK_RETURN:
            if (hot && hot->submenu) return openCascade(t, s->level, s->hot);
            // Right on an item without a submenu does nothing; only Enter chooses.
            if (vk == VK_RETURN && hot && hot->choosable()) endTracking(hot->id);
            return;
    }
}

// Gives true for a message the popup takes before the window it was meant for.
bool takenByMenu(Tracking& t, const MSG& msg) {
    switch (msg.message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // A press inside a popup is dispatched to popupProc. One outside cancels the menu and
            // is swallowed, so the window under it does not react.
            if (isPopup(t, msg.hwnd)) return false;
            endTracking(0);
            return true;
        case WM_KEYDOWN:
            onKey(t, static_cast<UINT>(msg.wParam));
            return true;
        case WM_KEYUP:
        case WM_CHAR:
            // Swallowed like the key presses, so the focused window does not receive the rest of a
            // keystroke meant for the menu.
            return true;
    }
    return false;
}
}  // namespace

// A finished run stays current until trackMenu has closed its popups, but no longer counts as
// tracking.
bool isTracking() {
    return current != nullptr && !current->done;
}

HMENU trackedMenu() {
    return isTracking() ? current->root : nullptr;
}

void endTracking(UINT chosen) {
    // The first end wins; a later call cannot change the choice.
    if (!current || current->done) return;
    current->chosen = chosen;
    current->done = true;
    // Wakes the loop when the end comes from outside it (a script, the soft-key handler).
    if (IsWindow(current->owner)) PostMessageW(current->owner, WM_NULL, 0, 0);
}

UINT trackMenu(HMENU menu, HWND owner, POINT anchor, UINT flags) {
    MenuRecord* record = menuOf(menu);
    if (!record || record->items.empty()) return 0;
    registerPopupClass();
    // The choice acts on the text, which then holds the syllable being composed.
    commitComposition();
    Tracking t;
    t.root = menu;
    t.owner = owner;
    t.previous = current;
    current = &t;
    // If the root popup cannot be opened, the loop is skipped and the result is 0, as for a
    // cancelled menu.
    if (!openPopup(t, menu, rootPlacement(*record, anchor, flags))) t.done = true;
    while (!t.done) {
        MSG msg;
        if (!GetMessageW(&msg, nullptr, 0, 0)) {
            // GetMessageW gives 0 for WM_QUIT. It is posted again with its exit code so that the
            // outer message loop ends too; the menu itself counts as cancelled.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (takenByMenu(t, msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // Leaves the root, which is destroyed separately once the deeper levels are gone.
    closeLevelsBelow(t, 0);
    if (!t.popups.empty()) DestroyWindow(t.popups.front());
    current = t.previous;
    return t.chosen;
}

}  // namespace platform

using namespace platform;

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS) {
    // A second menu is refused while one is open.
    if (!menuOf(menu) || !IsWindow(owner) || isTracking()) return FALSE;
    UINT chosen = trackMenu(menu, owner, POINT{x, y}, flags);
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
    // Posted, so the owner handles the command after this call has returned. The high word 0 marks
    // a menu command, and only the low 16 bits of the id are carried. A cancelled menu posts
    // nothing, yet the call still gives TRUE.
    if (chosen) PostMessageW(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
    return TRUE;
}
