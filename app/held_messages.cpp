#include "app/held_messages.h"

namespace {
// A question (a message box, a dialog) disables the main window until it is answered.
bool questionOpen(HWND mainWindow) {
    return !IsWindowEnabled(mainWindow);
}
}  // namespace

bool HeldMessages::hold(HWND mainWindow, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (held_.empty() && !questionOpen(mainWindow)) return false;
    held_.push_back({msg, wParam, lParam});
    return true;
}

void HeldMessages::release(HWND mainWindow) {
    if (questionOpen(mainWindow)) return;
    std::vector<Held> waiting;
    waiting.swap(held_);
    for (const Held& h : waiting) PostMessageW(mainWindow, h.msg, h.wParam, h.lParam);
}

void HeldMessages::drop(const std::function<void(UINT, WPARAM, LPARAM)>& free) {
    for (const Held& h : held_) free(h.msg, h.wParam, h.lParam);
    held_.clear();
}
