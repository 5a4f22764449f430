#include "frame/pane_notice.h"

#include <algorithm>

namespace {
constexpr int kLineHeight = 20;
}  // namespace

void PaneNotice::show(HWND pane, std::u16string_view text) {
    clear();
    text_ = text;
    HWND parent = pane ? GetParent(pane) : nullptr;
    if (!parent) return;
    RECT box{};
    GetWindowRect(pane, &box);
    MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&box), 2);
    int lines = 1 + static_cast<int>(std::count(text_.begin(), text_.end(), u'\n'));
    int top = std::max(box.top, box.bottom - lines * kLineHeight);
    label_ = CreateWindowExW(0, WC_STATICW, text_.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT,
                             box.left, top, box.right - box.left, box.bottom - top, parent, nullptr,
                             nullptr, nullptr);
    if (label_) SetWindowPos(label_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void PaneNotice::clear() {
    text_.clear();
    if (label_ && IsWindow(label_)) DestroyWindow(label_);
    label_ = nullptr;
}
