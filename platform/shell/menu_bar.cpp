// The soft-key menu bar ("SoftKeyBar") at the bottom of the screen. Each top-level item of its
// menu is a soft key, a child window ("SoftKey") whose text is the label.
#include "platform/shell/menu_bar.h"

#include <algorithm>

#include "platform/api/shell.h"
#include "platform/core/input.h"
#include "platform/core/screen.h"
#include "platform/core/window_manager.h"
#include "platform/core/window_text.h"
#include "platform/gdi/device_context.h"
#include "platform/shell/bar_style.h"
#include "platform/shell/menu.h"
#include "platform/shell/popup_menu.h"

namespace platform {

namespace {
constexpr char16_t kBarClass[] = u"SoftKeyBar";
constexpr char16_t kKeyClass[] = u"SoftKey";
// Asks the bar to press a key once the queue reaches it, so that the soft-key handler, which
// runs inside input processing, never runs a modal popup itself.
constexpr UINT kPressKey = WM_USER + 1;

// The bar owns its menu: it goes with the bar's record, however the bar ends.
struct BarState : ControlState {
    ~BarState() override { DestroyMenu(menu); }
    HMENU menu = nullptr;
    HWND owner = nullptr;
    std::vector<HWND> keys;
};

struct KeyState : ControlState {
    int index = 0;
    bool grayed = false;
};

void fill(HDC hdc, const RECT& r, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
}

LRESULT onBarPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    fill(hdc, r, kBarColor);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT onKeyPaint(HWND hwnd, KeyState& s) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    fill(hdc, r, kBarColor);
    SelectObject(hdc, barFont());
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, s.grayed ? RGB(140, 150, 170) : kBarTextColor);
    std::u16string label = windowText(hwnd);
    DrawTextW(hdc, label.c_str(), static_cast<int>(label.size()), &r,
              DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    EndPaint(hwnd, &ps);
    return 0;
}

// A key's submenu opens upwards from the bar: aligned with the key's left edge, or with its
// right edge for the last key of several.
void openKeyMenu(HWND bar, BarState& s, int index, HMENU submenu) {
    RECT key;
    GetWindowRect(s.keys[index], &key);
    bool last = index + 1 == static_cast<int>(s.keys.size()) && s.keys.size() > 1;
    POINT anchor{last ? key.right : key.left, key.top};
    UINT flags = TPM_BOTTOMALIGN | (last ? TPM_RIGHTALIGN : TPM_LEFTALIGN);
    UINT chosen = trackMenu(submenu, s.owner, anchor, flags);
    if (chosen && IsWindow(bar)) {
        PostMessageW(s.owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
    }
}

LRESULT onPressKey(HWND bar, BarState& s, int index) {
    MenuRecord* record = menuOf(s.menu);
    if (!record || index < 0 || index >= static_cast<int>(record->items.size())) return 0;
    if (index >= static_cast<int>(s.keys.size()) || isTracking()) return 0;
    // A tap on a key reaches the bar, which is a window of its own: its owner, disabled by a
    // question over it, must not get a command or a menu around that question.
    if (!IsWindowEnabled(s.owner)) return 0;
    const MenuItem& item = record->items[index];
    if (!item.choosable()) return 0;
    // The command acts on the text, so the syllable being composed is part of it.
    commitComposition();
    if (item.submenu) {
        openKeyMenu(bar, s, index, item.submenu);
        return 0;
    }
    PostMessageW(s.owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(item.id), 0), 0);
    return 0;
}

// Two keys sit at the two ends with room between them, as on the device; other counts share
// the bar evenly.
RECT keyRect(int index, int count, int width, int height) {
    if (count == 2) {
        int keyWidth = width * 2 / 5;
        return index == 0 ? RECT{0, 0, keyWidth, height} : RECT{width - keyWidth, 0, width, height};
    }
    return RECT{width * index / count, 0, width * (index + 1) / count, height};
}

// The bar follows the screen's width when the screen changes size; its keys follow the bar.
LRESULT onBarSize(BarState& s, int width, int height) {
    int count = static_cast<int>(s.keys.size());
    for (int i = 0; i < count; ++i) {
        RECT r = keyRect(i, count, width, height);
        MoveWindow(s.keys[i], r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    }
    return 0;
}

LRESULT CALLBACK barProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* s = stateOf<BarState>(hwnd);
    if (!s) return DefWindowProcW(hwnd, msg, wp, lp);
    switch (msg) {
        case WM_PAINT:
            return onBarPaint(hwnd);
        case WM_ERASEBKGND:
            return 1;
        case kPressKey:
            return onPressKey(hwnd, *s, static_cast<int>(wp));
        case SHCMBM_GETMENU:
            return reinterpret_cast<LRESULT>(s->menu);
        case WM_SIZE:
            return onBarSize(*s, LOWORD(lp), HIWORD(lp));
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT CALLBACK keyProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* s = stateOf<KeyState>(hwnd);
    if (!s) return DefWindowProcW(hwnd, msg, wp, lp);
    switch (msg) {
        case WM_PAINT:
            return onKeyPaint(hwnd, *s);
        case WM_ERASEBKGND:
            return 1;
        // A key acts on the press, so that a tap on it while its menu is open only closes the menu.
        case WM_LBUTTONDOWN:
            PostMessageW(GetParent(hwnd), kPressKey, s->index, 0);
            return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

void registerClasses() {
    WNDCLASSW wc{};
    if (GetClassInfoW(nullptr, kBarClass, &wc)) return;
    wc.lpfnWndProc = barProc;
    wc.lpszClassName = kBarClass;
    RegisterClassW(&wc);
    wc.lpfnWndProc = keyProc;
    wc.lpszClassName = kKeyClass;
    RegisterClassW(&wc);
}

void addKeys(HWND bar, BarState& s) {
    MenuRecord* record = menuOf(s.menu);
    if (!record) return;
    RECT client;
    GetClientRect(bar, &client);
    int count = static_cast<int>(record->items.size());
    for (int i = 0; i < count; ++i) {
        const MenuItem& item = record->items[i];
        RECT r = keyRect(i, count, client.right, client.bottom);
        std::u16string label = shownLabel(item.text);
        HWND key =
            CreateWindowExW(0, kKeyClass, label.c_str(), WS_CHILD | WS_VISIBLE, r.left, r.top,
                            r.right - r.left, r.bottom - r.top, bar,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(i + 1)), nullptr, nullptr);
        if (!key) continue;
        auto state = std::make_unique<KeyState>();
        state->index = i;
        state->grayed = item.grayed();
        setState(key, std::move(state));
        s.keys.push_back(key);
    }
}

bool onSoftKey(int key) {
    if (isTracking()) {
        endTracking(0);
        return true;
    }
    return pressSoftKey(key);
}

HMENU menuFor(const SHMENUBARINFO& info) {
    if (info.dwFlags & SHCMBF_EMPTYBAR) return CreateMenu();
    if (!(info.dwFlags & SHCMBF_HMENU)) return nullptr;
    return LoadMenuW(info.hInstRes, MAKEINTRESOURCEW(info.nToolBarId));
}
}  // namespace

// The bar is the topmost visible window over the soft-key strip; another window there (the
// empty bar of a dialog) leaves the keys of the bars below it without effect.
HWND activeMenuBar() {
    RECT strip = screen().softKeyArea();
    POINT middle{(strip.left + strip.right) / 2, (strip.top + strip.bottom) / 2};
    for (HWND h : wm().topLevels()) {
        Window* w = windowOf(h);
        if (!w || !(w->style & WS_VISIBLE)) continue;
        RECT r;
        GetWindowRect(h, &r);
        if (!PtInRect(&r, middle)) continue;
        if (w->cls->name != kBarClass) return nullptr;
        // A disabled owner has a modal window over it, which the keys must not get around.
        return IsWindowEnabled(ownerOfBar(h)) ? h : nullptr;
    }
    return nullptr;
}

HMENU menuOfBar(HWND bar) {
    auto* s = stateOf<BarState>(bar);
    return s ? s->menu : nullptr;
}

HWND ownerOfBar(HWND bar) {
    auto* s = stateOf<BarState>(bar);
    return s ? s->owner : nullptr;
}

bool pressSoftKey(int key) {
    HWND bar = activeMenuBar();
    auto* s = stateOf<BarState>(bar);
    if (!s || key < 1 || key > static_cast<int>(s->keys.size())) return false;
    PostMessageW(bar, kPressKey, key - 1, 0);
    return true;
}

}  // namespace platform

using namespace platform;

BOOL SHCreateMenuBar(PSHMENUBARINFO info) {
    if (!info || info->cbSize != sizeof(SHMENUBARINFO) || !IsWindow(info->hwndParent)) return FALSE;
    info->hwndMB = nullptr;
    HMENU menu = menuFor(*info);
    if (!menu) return FALSE;
    registerClasses();
    RECT area = screen().softKeyArea();
    DWORD style = WS_POPUP | ((info->dwFlags & SHCMBF_HIDDEN) ? 0 : WS_VISIBLE);
    HWND bar = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kBarClass, u"", style,
                               area.left, area.top, area.right - area.left, area.bottom - area.top,
                               info->hwndParent, nullptr, nullptr, nullptr);
    if (!bar) {
        DestroyMenu(menu);
        return FALSE;
    }
    auto state = std::make_unique<BarState>();
    state->menu = menu;
    state->owner = info->hwndParent;
    BarState& s = *state;
    setState(bar, std::move(state));
    addKeys(bar, s);
    setSoftKeyHandler(onSoftKey);
    info->hwndMB = bar;
    return TRUE;
}

BOOL SHHandleWMActivate(HWND, WPARAM wParam, LPARAM, PSHACTIVATEINFO info, DWORD) {
    if (!info || info->cbSize != sizeof(SHACTIVATEINFO)) return FALSE;
    bool active = LOWORD(wParam) != WA_INACTIVE;
    info->fActive = active ? 1 : 0;
    if (!active) info->hwndLastFocus = GetFocus();
    return TRUE;
}

// The input panel never shows on this device, so there is nothing to move out of its way.
BOOL SHHandleWMSettingChange(HWND, WPARAM, LPARAM, PSHACTIVATEINFO info) {
    return info && info->cbSize == sizeof(SHACTIVATEINFO) ? TRUE : FALSE;
}
