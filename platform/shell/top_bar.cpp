#include "platform/shell/top_bar.h"

#include "platform/core/activation.h"
#include "platform/core/screen.h"
#include "platform/core/window_manager.h"
#include "platform/gdi/device_context.h"

using namespace platform;

namespace {
constexpr char16_t kClassName[] = u"TopBar";
constexpr COLORREF kBarColor = RGB(0, 60, 140);
HWND bar = nullptr;

HFONT titleFont() {
    static HFONT font = nullptr;
    static int fontDpi = 0;
    if (!font || fontDpi != screen().dpi()) {
        LOGFONTW lf{};
        lf.lfHeight = -screen().scaled(13);
        lf.lfWeight = FW_BOLD;
        font = CreateFontIndirectW(&lf);
        fontDpi = screen().dpi();
    }
    return font;
}

void followForeground() {
    if (!windowOf(bar)) return;
    HWND fg = GetForegroundWindow();
    Window* w = windowOf(fg);
    std::u16string title = w ? w->text : u"";
    Window* self = windowOf(bar);
    if (self->text == title) return;
    self->text = title;
    InvalidateRect(bar, nullptr, TRUE);
}

LRESULT onPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH brush = CreateSolidBrush(kBarColor);
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
    RECT text = r;
    text.left += screen().scaled(6);
    SelectObject(hdc, titleFont());
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(255, 255, 255));
    Window* w = windowOf(hwnd);
    DrawTextW(hdc, w->text.c_str(), static_cast<int>(w->text.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT CALLBACK topBarProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_PAINT:
            return onPaint(hwnd);
        case WM_ERASEBKGND:
            return 1;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}
}  // namespace

namespace platform {

HWND createTopBar() {
    WNDCLASSW wc{};
    if (!GetClassInfoW(nullptr, kClassName, &wc)) {
        wc.lpfnWndProc = topBarProc;
        wc.lpszClassName = kClassName;
        RegisterClassW(&wc);
    }
    bar = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kClassName, u"",
                          WS_POPUP | WS_VISIBLE, 0, 0, screen().width(), screen().topBarHeight(),
                          nullptr, nullptr, nullptr, nullptr);
    setForegroundListener(followForeground);
    followForeground();
    return bar;
}

HWND topBar() {
    return windowOf(bar) ? bar : nullptr;
}

}  // namespace platform
