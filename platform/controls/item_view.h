// What the tree view and the list view share: the label edit box, the scroll bar over their
// rows, the drawing of a label, and notifications that carry more than a header.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/api/controls.h"
#include "platform/api/gdi.h"
#include "platform/api/window.h"
#include "platform/core/window_text.h"

namespace platform {

constexpr int kLabelEditLimit = MAX_PATH - 1;
// A second tap on the selected item starts editing its label once no double tap followed.
constexpr UINT_PTR kLabelEditTimer = 0x7E02;
constexpr UINT kLabelEditDelayMs = 500;

// Called by the edit box when its label edit ends: saved by Enter or by the focus leaving,
// cancelled by Escape.
using LabelEditEnd = void (*)(HWND owner, bool cancelled);

// A child edit box over the label holding the text, all of it selected, hidden until
// showLabelEdit; it gives the owner's end function its Enter, Escape and loss of focus.
HWND createLabelEdit(HWND owner, RECT label, std::u16string_view text, HFONT font,
                     LabelEditEnd end);
void showLabelEdit(HWND edit);
// A label for a notification: cut to the edit limit and always terminated, with room for the
// handler to write up to the limit.
std::vector<WCHAR> labelBuffer(std::u16string_view text);

// Sends WM_NOTIFY with the header at the front of a larger record; the header is filled here.
LRESULT sendNotify(HWND control, int code, NMHDR& header);

// The taller of the text and a 16-pixel image, with room around it.
int itemRowHeight(HFONT font);
int textWidth(HFONT font, std::u16string_view text);
int fullRows(HWND hwnd, int rowHeight);  // rows that fit whole in the client area, at least 1

// Shows the vertical bar only while the rows do not fit; gives top kept in range.
int placeRows(HWND hwnd, int rows, int page, int top);
// The top row a WM_VSCROLL request asks for.
int scrolledTop(HWND hwnd, WPARAM wp, int top, int rows, int page);
// Shows the horizontal bar while the rows are wider than the client area; gives the bar's
// position kept in range, which is how far the rows are drawn to the left.
int placeColumns(HWND hwnd, int width);
// Answers WM_HSCROLL: moves the bar and redraws; the label edit box is the caller's to end.
void scrollSideways(HWND hwnd, WPARAM wp);
int scrolledX(HWND hwnd);  // how far the rows are scrolled to the left
// The nearest top row at which row is in view.
int topShowing(int row, int top, int page);

// The label's text in its box; highlighted when selected, grey when the control lacks focus.
void paintLabel(HDC hdc, RECT box, std::u16string_view text, bool selected, bool focused,
                COLORREF ink);

}  // namespace platform
