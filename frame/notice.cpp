#include "frame/notice.h"

#include <string>

namespace {
constexpr int kPadding = 4;

// The height that the text takes when wrapped at the width, in the line's font.
int heightFor(HWND line, const std::u16string& text, int width) {
    HDC dc = GetDC(line);
    auto font = reinterpret_cast<HFONT>(SendMessageW(line, WM_GETFONT, 0, 0));
    HGDIOBJ before = font ? SelectObject(dc, font) : nullptr;
    RECT r{0, 0, width - 2 * kPadding, 0};
    DrawTextW(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK);
    if (before) SelectObject(dc, before);
    ReleaseDC(line, dc);
    return r.bottom - r.top + 2 * kPadding;
}
}  // namespace

void Notice::create(HINSTANCE instance, HWND window) {
    window_ = window;
    line_ = CreateWindowExW(0, u"static", u"", WS_CHILD | WS_BORDER | SS_LEFT, 0, 0, 0, 0, window,
                            nullptr, instance, nullptr);
}

void Notice::show(std::u16string_view text) {
    if (!line_) return;
    RECT client{};
    GetClientRect(window_, &client);
    std::u16string shown(text);
    int width = client.right - client.left;
    SetWindowTextW(line_, shown.c_str());
    SetWindowPos(line_, HWND_TOP, 0, 0, width, heightFor(line_, shown, width), SWP_SHOWWINDOW);
    InvalidateRect(line_, nullptr, TRUE);
    shown_ = true;
}

void Notice::dismiss() {
    if (!shown_) return;
    shown_ = false;
    ShowWindow(line_, SW_HIDE);
    SetWindowTextW(line_, u"");
}
