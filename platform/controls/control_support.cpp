/*
 * Holds the work that the built-in controls have in common: registering their classes, telling the
 * parent what happened, choosing colours and painting backgrounds, and turning the wheel into
 * scroll requests. Apart from the wheel's remainder it keeps no state and asks the window for its
 * parent, id and enabled state at the time of the call. Notifications are sent, not posted, so the
 * parent has handled them when the helper returns.
 */
#include "platform/controls/control_support.h"

#include "platform/api/messages.h"

namespace platform {

void registerControlClasses() {
    registerStaticClass();
    registerButtonClass();
    registerEditClass();
    registerComboBoxClass();
    registerTabControlClass();
    registerTreeViewClass();
    registerListViewClass();
}

// GetWindow walks from the top of the z-order down, so the list is collected in that order and
// reversed.
std::vector<HWND> childrenInCreationOrder(HWND parent) {
    std::vector<HWND> order;
    for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) order.push_back(h);
    return std::vector<HWND>(order.rbegin(), order.rend());
}

void registerBuiltInClass(LPCWSTR name, WNDPROC proc, UINT style) {
    WNDCLASSW wc{};
    if (GetClassInfoW(nullptr, name, &wc)) return;
    // CS_GLOBALCLASS makes the class available whatever instance handle a window is created with.
    wc.style = style | CS_GLOBALCLASS;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    RegisterClassW(&wc);
}

HFONT fontOrDefault(HFONT font) {
    return font ? font : GetStockObject(DEFAULT_GUI_FONT);
}

void notifyParent(HWND control, WORD code) {
    HWND parent = GetParent(control);
    if (!parent) return;
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), code),
                 reinterpret_cast<LPARAM>(control));
}

LRESULT notifyParentHeader(HWND control, int code) {
    HWND parent = GetParent(control);
    if (!parent) return 0;
    // The header lives on the stack, so the parent may read it only while it handles the message.
    NMHDR header{control, static_cast<UINT_PTR>(GetDlgCtrlID(control)), static_cast<UINT>(code)};
    return SendMessageW(parent, WM_NOTIFY, static_cast<WPARAM>(header.idFrom),
                        reinterpret_cast<LPARAM>(&header));
}

bool isDisabled(HWND hwnd) {
    return !IsWindowEnabled(hwnd);
}

COLORREF textColorFor(HWND hwnd) {
    return GetSysColor(isDisabled(hwnd) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
}

void paintControlBackground(HWND hwnd, HDC hdc, UINT ctlColorMessage) {
    // The colours are set before the parent is asked, so that a handler that sets none leaves
    // these defaults in force and one that does overrides them.
    SetTextColor(hdc, textColorFor(hwnd));
    SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
    HBRUSH brush = nullptr;
    if (HWND parent = GetParent(hwnd)) {
        brush = reinterpret_cast<HBRUSH>(SendMessageW(parent, ctlColorMessage,
                                                      reinterpret_cast<WPARAM>(hdc),
                                                      reinterpret_cast<LPARAM>(hwnd)));
    }
    // The parent may pick the text colour; a disabled control still reads grey.
    if (isDisabled(hwnd)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    RECT c;
    GetClientRect(hwnd, &c);
    FillRect(hdc, &c, brush ? brush : GetSysColorBrush(COLOR_WINDOW));
}

// Solid brushes are made for one call and deleted here, so callers own nothing.
void fillSolid(HDC hdc, RECT r, COLORREF color) {
    HBRUSH b = CreateSolidBrush(color);
    FillRect(hdc, &r, b);
    DeleteObject(b);
}

void frameRect(HDC hdc, RECT r, COLORREF color) {
    HBRUSH b = CreateSolidBrush(color);
    FrameRect(hdc, &r, b);
    DeleteObject(b);
}

void WheelSteps::scroll(HWND hwnd, WPARAM wp) {
    // Three lines stand if the setting below is not filled in.
    UINT lines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    int turn = GET_WHEEL_DELTA_WPARAM(wp) * static_cast<int>(lines);
    // A remainder from the opposite direction would swallow part of the new turn.
    if ((turn > 0 && rest_ < 0) || (turn < 0 && rest_ > 0)) rest_ = 0;
    rest_ += turn;
    // With 3 lines a notch, a turn of 30 adds 90 and gives no step; another 30 makes 180, which
    // gives one step and leaves 60. Division truncates towards zero, so downward turns behave
    // alike.
    int steps = rest_ / WHEEL_DELTA;
    rest_ -= steps * WHEEL_DELTA;
    WPARAM request = steps > 0 ? SB_LINEUP : SB_LINEDOWN;
    for (int i = 0; i < (steps > 0 ? steps : -steps); ++i)
        SendMessageW(hwnd, WM_VSCROLL, request, 0);
}

}  // namespace platform

// The classes exist from the platform's start; the call only checks its record.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
    return init && init->dwSize == sizeof(INITCOMMONCONTROLSEX) ? TRUE : FALSE;
}
