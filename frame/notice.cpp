#include "frame/notice.h"

#include <string>

namespace {
constexpr int kLineHeight = 20;
}  // namespace

void Notice::create(HINSTANCE instance, HWND window) {
    window_ = window;
    line_ = CreateWindowExW(0, u"static", u"", WS_CHILD | WS_BORDER | SS_LEFT, 0, 0, 0, kLineHeight,
                            window, nullptr, instance, nullptr);
}

void Notice::show(std::u16string_view text) {
    if (!line_) return;
    RECT client{};
    GetClientRect(window_, &client);
    SetWindowTextW(line_, std::u16string(text).c_str());
    SetWindowPos(line_, HWND_TOP, 0, 0, client.right - client.left, kLineHeight, SWP_SHOWWINDOW);
    InvalidateRect(line_, nullptr, TRUE);
    shown_ = true;
}

void Notice::dismiss() {
    if (!shown_) return;
    shown_ = false;
    ShowWindow(line_, SW_HIDE);
    SetWindowTextW(line_, u"");
}
