// What the built-in controls share: their classes, fonts, colours and notifications.
#pragma once

#include <vector>

#include "platform/api/controls.h"
#include "platform/api/gdi.h"
#include "platform/api/window.h"

namespace platform {

// Registers every built-in control class; a class already registered is kept.
void registerControlClasses();
void registerStaticClass();
void registerButtonClass();
void registerEditClass();
void registerComboBoxClass();
void registerTabControlClass();
void registerTreeViewClass();
void registerListViewClass();

// Registers a class of the platform unless it exists already.
void registerBuiltInClass(LPCWSTR name, WNDPROC proc, UINT style);

// The parent's children in the order they were made (the bottom of the z-order first), which is
// a dialog's tab order and the order of a radio group.
std::vector<HWND> childrenInCreationOrder(HWND parent);

HFONT fontOrDefault(HFONT font);
// WM_COMMAND with the control's id and the code to its parent.
void notifyParent(HWND control, WORD code);
// WM_NOTIFY with a bare header to the parent; gives the parent's answer.
LRESULT notifyParentHeader(HWND control, int code);

inline POINT pointFrom(LPARAM lp) {
    return POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
}

// A wheel's turns as line steps: a notch scrolls the system's wheel lines, and a touchpad's finer
// turns add up until they make a line. A turn the other way starts afresh.
class WheelSteps {
  public:
    // Sends the window one WM_VSCROLL line request per line the turn in wp makes.
    void scroll(HWND hwnd, WPARAM wp);

  private:
    int rest_ = 0;  // in WHEEL_DELTA units times the lines a notch scrolls
};

bool isDisabled(HWND hwnd);
COLORREF textColorFor(HWND hwnd);  // grey when the control is disabled
// Fills the client area with the brush the parent gives for WM_CTLCOLOR..., else the window
// colour, and prepares the DC's text and background colours.
void paintControlBackground(HWND hwnd, HDC hdc, UINT ctlColorMessage);
// Frames a rectangle with a one-pixel line of the colour.
void frameRect(HDC hdc, RECT r, COLORREF color);
void fillSolid(HDC hdc, RECT r, COLORREF color);

}  // namespace platform
