// The base of the three panes: an object that owns a window inside a mode window.
#pragma once

#include "platform/api/platform.h"

class Mode;
class Settings;
class MemoStore;
class MemoDocument;

class Pane {
  public:
    Pane() = default;
    virtual ~Pane() = default;
    Pane(const Pane&) = delete;
    Pane& operator=(const Pane&) = delete;

    virtual void attach(Mode& mode, Settings& settings, MemoStore& store, MemoDocument& document);
    virtual void create(HINSTANCE instance, HWND mainWindow, HWND modeWindow, int left, int top,
                        int right, int bottom) = 0;
    // Records the bounds; the window does not move.
    virtual void setBounds(int left, int top, int right, int bottom);
    // Records the bounds, moves the window there and puts it on top of its siblings.
    virtual void moveTo(int left, int top, int right, int bottom);
    virtual void moveToSize(int x, int y, int width, int height);
    virtual void focus();
    virtual bool hasFocus();
    virtual int paint(HDC hdc, UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    virtual int notify(UINT msg, WPARAM wParam, LPARAM lParam) = 0;

    HWND window() const { return window_; }
    RECT bounds() const { return RECT{left_, top_, right_, bottom_}; }

  protected:
    // The common part of create: the pane window as a child of the mode window at the bounds,
    // with procedure (when given) installed and this object in the user-data slot.
    HWND createPaneWindow(HINSTANCE instance, HWND mainWindow, HWND modeWindow, int left, int top,
                          int right, int bottom, DWORD exStyle, LPCWSTR className, DWORD style,
                          int id, WNDPROC procedure);

    HWND window_ = nullptr;
    HWND modeWindow_ = nullptr;
    HWND mainWindow_ = nullptr;
    HINSTANCE instance_ = nullptr;
    LONG left_ = 0;
    LONG top_ = 0;
    LONG right_ = 0;
    LONG bottom_ = 0;
    Mode* mode_ = nullptr;
    Settings* settings_ = nullptr;
    MemoStore* store_ = nullptr;
    MemoDocument* document_ = nullptr;
    WNDPROC previousProc_ = nullptr;  // only for panes with a procedure of their own
};
