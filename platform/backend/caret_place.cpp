/*
 * Asks the focused edit control, by messages, for the end of its selection and the place of that
 * character, then turns the answer into a screen rectangle one pixel wide.
 */
#include "platform/backend/caret_place.h"

#include <string_view>

#include "platform/api/platform.h"

namespace platform {

namespace {
bool isEdit(HWND hwnd) {
    WCHAR name[16] = {};
    GetClassNameW(hwnd, name, 16);
    return std::u16string_view(name) == u"edit" || std::u16string_view(name) == u"Edit";
}

int lineHeightOf(HWND edit) {
    HDC hdc = GetDC(edit);
    // Metrics describe the font selected into the DC, so the control's own goes in first and the
    // old one returns before ReleaseDC.
    auto font = reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0));
    HGDIOBJ old = font ? SelectObject(hdc, font) : nullptr;
    TEXTMETRICW metrics{};
    GetTextMetricsW(hdc, &metrics);
    if (old) SelectObject(hdc, old);
    ReleaseDC(edit, hdc);
    return metrics.tmHeight;
}
}  // namespace

std::optional<RECT> focusCaretRect() {
    HWND focus = GetFocus();
    if (!focus || !isEdit(focus)) return std::nullopt;
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(focus, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    LRESULT at = SendMessageW(focus, EM_POSFROMCHAR, end, 0);
    // short keeps the sign: 0xFFF6 is -10, not 65526.
    POINT p{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    ClientToScreen(focus, &p);
    return RECT{p.x, p.y, p.x + 1, p.y + lineHeightOf(focus)};
}

}  // namespace platform
