// The base of the two modes: an object that owns a child window of the main window and turns
// its messages into calls of the virtual operations below (kept in this order).
#pragma once

#include "platform/api/platform.h"

class Settings;
class MemoStore;
class MemoDocument;
class OpenMemo;

class Mode {
  public:
    Mode() = default;
    virtual ~Mode() = default;
    Mode(const Mode&) = delete;
    Mode& operator=(const Mode&) = delete;

    virtual void create(HINSTANCE instance, HWND parent) = 0;
    // open is the open memo's record, which the application owns.
    virtual void attach(Settings& settings, MemoStore& store, MemoDocument& document,
                        OpenMemo& open);
    virtual void show(int flag);
    virtual int paint(HDC hdc, UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    virtual int layout(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    // 0 or more: handled, the caller stops; negative: the caller may go on with its own.
    virtual int command(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    virtual int notify(UINT msg, WPARAM wParam, LPARAM lParam) = 0;

    HWND window() const { return window_; }

  protected:
    // The common part of create: a visible child window over the parent's client area, with
    // procedure installed and this object in its user-data slot. Gives the window or nullptr.
    HWND createModeWindow(HINSTANCE instance, HWND parent, LPCWSTR className, int id,
                          WNDPROC procedure);

    HINSTANCE instance_ = nullptr;
    HWND parent_ = nullptr;
    HWND window_ = nullptr;
    Settings* settings_ = nullptr;
    MemoStore* store_ = nullptr;
    MemoDocument* document_ = nullptr;
    OpenMemo* open_ = nullptr;
    WNDPROC previousProc_ = nullptr;
};

// A mode whose window holds the edit control: its notifications have their own operation.
class EditingMode : public Mode {
  public:
    virtual int editNotify(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
};
