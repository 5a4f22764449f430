/*
 * Gives a mode its shared objects and a child window that fills the parent's client area, with
 * messages routed to the mode's own procedure.
 */
#include "frame/mode.h"

#include "frame/control_ids.h"

void Mode::attach(Settings& settings, MemoStore& store, MemoDocument& document, OpenMemo& open) {
    // Only addresses are kept, so the four objects must outlive the mode's use of them.
    settings_ = &settings;
    store_ = &store;
    document_ = &document;
    open_ = &open;
}

void Mode::show(int flag) {
    if (window_) ShowWindow(window_, flag ? SW_SHOW : SW_HIDE);
}

HWND Mode::createModeWindow(HINSTANCE instance, HWND parent, LPCWSTR className, int id,
                            WNDPROC procedure) {
    instance_ = instance;
    parent_ = parent;
    RECT client{};
    GetClientRect(parent, &client);
    window_ = CreateWindowExW(0, className, u"", WS_CHILD | WS_VISIBLE, 0, 0,
                              client.right - client.left, client.bottom - client.top, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    if (!window_) return nullptr;
    // Replaced after creation, so messages sent during CreateWindowExW reach the class's
    // procedure, which is kept in previousProc_.
    previousProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongW(window_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
    // Lets the procedure, which receives only a window handle, get back to this object.
    SetWindowLongW(window_, GWL_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return window_;
}
