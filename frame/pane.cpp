#include "frame/pane.h"

void Pane::attach(Mode& mode, Settings& settings, MemoStore& store, MemoDocument& document) {
    mode_ = &mode;
    settings_ = &settings;
    store_ = &store;
    document_ = &document;
}

void Pane::setBounds(int left, int top, int right, int bottom) {
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
}

void Pane::moveTo(int left, int top, int right, int bottom) {
    setBounds(left, top, right, bottom);
    if (window_) SetWindowPos(window_, nullptr, left, top, right - left, bottom - top, 0);
}

void Pane::moveToSize(int x, int y, int width, int height) {
    moveTo(x, y, x + width, y + height);
}

void Pane::focus() {
    if (window_) SetFocus(window_);
}

bool Pane::hasFocus() {
    return GetFocus() == window_;
}

HWND Pane::createPaneWindow(HINSTANCE instance, HWND mainWindow, HWND modeWindow, int left, int top,
                            int right, int bottom, DWORD exStyle, LPCWSTR className, DWORD style,
                            int id, WNDPROC procedure) {
    mainWindow_ = mainWindow;
    instance_ = instance;
    setBounds(left, top, right, bottom);
    modeWindow_ = modeWindow;
    window_ = CreateWindowExW(exStyle, className, u"", style, left, top, right - left, bottom - top,
                              modeWindow, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              instance, nullptr);
    if (!window_) return nullptr;
    if (procedure) {
        previousProc_ = reinterpret_cast<WNDPROC>(
            SetWindowLongW(window_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
    }
    SetWindowLongW(window_, GWL_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return window_;
}
