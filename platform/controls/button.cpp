// "button": push buttons, check boxes and group boxes.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/controls/control_support.h"
#include "platform/core/screen.h"
#include "platform/core/window_manager.h"
#include "platform/core/window_text.h"

using namespace platform;

namespace {
// One per button window, created at WM_CREATE. The button's kind is not kept here but read from
// the window style when needed, since BM_SETSTYLE can change it.
struct ButtonState : ControlState {
    // Set by WM_SETFONT and never deleted here; it stays the caller's.
    HFONT font = nullptr;
    UINT checked = BST_UNCHECKED;
    bool pressed = false;  // the stylus is down on it
    // True from the press until the release or the loss of capture. Meanwhile pressed goes off and
    // on as the stylus leaves and re-enters the button.
    bool tracking = false;

    void dumpFields(std::string& json) const override {
        json += ",\"checked\":";
        // An indeterminate box is reported as false.
        json += checked == BST_CHECKED ? "true" : "false";
    }
};

// The kinds are numbers within the masked bits, not flags, so they are compared with == and not
// tested bit by bit.
DWORD kindOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)) & BS_TYPEMASK;
}

bool isCheckKind(DWORD kind) {
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE ||
           kind == BS_AUTO3STATE || kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

bool isPushKind(DWORD kind) {
    return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON;
}

bool inside(HWND hwnd, POINT p) {
    RECT c;
    GetClientRect(hwnd, &c);
    return PtInRect(&c, p) != FALSE;
}

// The radio buttons of one group: from the sibling that starts it (WS_GROUP) to the next one.
std::vector<HWND> radioGroupOf(HWND hwnd) {
    HWND parent = GetParent(hwnd);
    if (!parent) return {hwnd};
    std::vector<HWND> order = childrenInCreationOrder(parent);
    auto at = std::find(order.begin(), order.end(), hwnd);
    // Walks back to the nearest button or other sibling with WS_GROUP, itself included, or to the
    // first child. For A(group) B C D(group), B gives A, B and C.
    auto first = at;
    while (first != order.begin() && !(GetWindowLongW(*first, GWL_STYLE) & WS_GROUP)) --first;
    // Starts after hwnd, so a WS_GROUP on hwnd itself does not end its own group.
    auto last = at + 1;
    while (last != order.end() && !(GetWindowLongW(*last, GWL_STYLE) & WS_GROUP)) ++last;
    return std::vector<HWND>(first, last);
}

// The others are cleared by message because each keeps its state in its own window. BM_SETCHECK
// sends no BN_CLICKED, so the parent hears only of the button that was clicked.
void checkRadio(HWND hwnd, ButtonState& s) {
    for (HWND other : radioGroupOf(hwnd)) {
        if (other == hwnd || kindOf(other) != BS_AUTORADIOBUTTON) continue;
        SendMessageW(other, BM_SETCHECK, BST_UNCHECKED, 0);
    }
    s.checked = BST_CHECKED;
}

// Kinds without AUTO stay as they are; their parent changes the mark in answer to BN_CLICKED.
void toggleIfAuto(HWND hwnd, ButtonState& s) {
    DWORD kind = kindOf(hwnd);
    if (kind == BS_AUTOCHECKBOX) s.checked = s.checked == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
    // Cycles unchecked 0, checked 1, indeterminate 2 and back to 0.
    if (kind == BS_AUTO3STATE) s.checked = (s.checked + 1) % 3;
    if (kind == BS_AUTORADIOBUTTON) checkRadio(hwnd, s);
}

void click(HWND hwnd, ButtonState& s) {
    toggleIfAuto(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
    // Comes last: a parent that asks for BM_GETCHECK in its handler gets the new state, and one
    // that destroys the button there is not followed by another use of s.
    notifyParent(hwnd, BN_CLICKED);
}

LRESULT onLButtonDown(HWND hwnd, ButtonState& s) {
    if (kindOf(hwnd) == BS_GROUPBOX) return 0;
    s.pressed = s.tracking = true;
    // With the capture, moves and the release arrive even when the stylus has slid off the button.
    SetCapture(hwnd);
    // A button on a bar that never activates (the top bar's OK) leaves the focus where it is.
    HWND top = topLevelOf(hwnd);
    if (GetFocus() != hwnd && top && !(GetWindowLongW(top, GWL_EXSTYLE) & WS_EX_NOACTIVATE))
        SetFocus(hwnd);
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT onMouseMove(HWND hwnd, ButtonState& s, POINT p) {
    if (!s.tracking) return 0;
    bool now = inside(hwnd, p);
    // Repaints only when the stylus crosses the button's edge, not on every move.
    if (now == s.pressed) return 0;
    s.pressed = now;
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT onLButtonUp(HWND hwnd, ButtonState& s, POINT p) {
    if (!s.tracking) return 0;
    // The release point is tested again, as it may lie outside without a move having reported it.
    bool wasPressed = s.pressed && inside(hwnd, p);
    // Cleared before the capture is released, so a WM_CAPTURECHANGED that this causes finds
    // tracking off and does nothing.
    s.pressed = s.tracking = false;
    if (GetCapture() == hwnd) ReleaseCapture();
    InvalidateRect(hwnd, nullptr, TRUE);
    if (wasPressed) click(hwnd, s);
    return 0;
}

// Losing the capture in mid-press cancels it: the button springs back and no click is sent.
LRESULT onCaptureChanged(HWND hwnd, ButtonState& s) {
    if (!s.tracking) return 0;
    s.pressed = s.tracking = false;
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT onKeyDown(HWND hwnd, ButtonState& s, WPARAM key) {
    // Space clicks at once on key down, without passing through the pressed state.
    if (key == VK_SPACE && kindOf(hwnd) != BS_GROUPBOX) click(hwnd, s);
    return 0;
}

LRESULT onSetCheck(HWND hwnd, ButtonState& s, WPARAM state) {
    if (!isCheckKind(kindOf(hwnd))) return 0;
    // Values above 2 are cut to indeterminate, so 5 is stored as 2.
    s.checked = static_cast<UINT>(std::min<WPARAM>(state, BST_INDETERMINATE));
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT onGetState(HWND hwnd, const ButtonState& s) {
    // The check state takes the low two bits and the flags lie above it: checked, pushed and
    // focused is 1 | 4 | 8 = 13.
    return s.checked | (s.pressed ? BST_PUSHED : 0) | (GetFocus() == hwnd ? BST_FOCUS : 0);
}

// Dialog keyboard handling uses these codes to find the default push button and to tell radio
// buttons apart; a group box answers as static text, so it is not taken for a button.
LRESULT onGetDlgCode(HWND hwnd) {
    DWORD kind = kindOf(hwnd);
    if (kind == BS_GROUPBOX) return DLGC_STATIC;
    if (kind == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (kind == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    if (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON) return DLGC_BUTTON | DLGC_RADIOBUTTON;
    return DLGC_BUTTON;
}

std::u16string textOf(HWND hwnd) {
    return windowText(hwnd);
}

void drawLabel(HWND hwnd, HDC hdc, RECT r, UINT format) {
    // The reference keeps the returned temporary string alive until the end of the function.
    const std::u16string& text = textOf(hwnd);
    SetBkMode(hdc, TRANSPARENT);
    // DT_NOPREFIX draws an '&' as it is instead of underlining the next letter.
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_NOPREFIX);
}

void paintPush(HWND hwnd, HDC hdc, const ButtonState& s) {
    RECT c;
    GetClientRect(hwnd, &c);
    bool down = s.pressed;
    fillSolid(hdc, c, GetSysColor(down ? COLOR_BTNSHADOW : COLOR_BTNFACE));
    frameRect(hdc, c, GetSysColor(COLOR_WINDOWFRAME));
    if (kindOf(hwnd) == BS_DEFPUSHBUTTON || GetFocus() == hwnd) {
        RECT inner = c;
        InflateRect(&inner, -1, -1);
        frameRect(hdc, inner, GetSysColor(COLOR_WINDOWFRAME));
    }
    // Disabled wins over pressed when the text color is chosen.
    SetTextColor(hdc, isDisabled(hwnd) ? GetSysColor(COLOR_GRAYTEXT)
                                       : GetSysColor(down ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
    drawLabel(hwnd, hdc, c, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void drawCheckMark(HDC hdc, RECT box, COLORREF color) {
    HPEN pen = CreatePen(PS_SOLID, std::max(1, screen().scaled(2)), color);
    HGDIOBJ old = SelectObject(hdc, pen);
    int w = box.right - box.left;
    // In a 20 pixel box at the origin the stroke runs (4,10), (8,15), (16,4). The box is square,
    // so its width serves for heights too.
    MoveToEx(hdc, box.left + w / 5, box.top + w / 2, nullptr);
    LineTo(hdc, box.left + w * 2 / 5, box.bottom - w / 4);
    LineTo(hdc, box.right - w / 5, box.top + w / 5);
    // A pen must not be deleted while it is selected, so the old one goes back first.
    SelectObject(hdc, old);
    DeleteObject(pen);
}

void paintCheck(HWND hwnd, HDC hdc, const ButtonState& s) {
    RECT c;
    GetClientRect(hwnd, &c);
    paintControlBackground(hwnd, hdc, WM_CTLCOLORBTN);
    // The box is never taller than the control, and is then centered: 20 in a height of 30 starts
    // at 5.
    int size = std::min<int>(screen().scaled(13), c.bottom - c.top);
    int top = (c.top + c.bottom - size) / 2;
    RECT box{c.left, top, c.left + size, top + size};
    fillSolid(hdc, box, GetSysColor(s.pressed ? COLOR_BTNFACE : COLOR_WINDOW));
    COLORREF ink = textColorFor(hwnd);
    frameRect(hdc, box, ink);
    if (s.checked == BST_CHECKED) drawCheckMark(hdc, box, ink);
    if (s.checked == BST_INDETERMINATE) {
        RECT mark = box;
        InflateRect(&mark, -size / 4, -size / 4);
        fillSolid(hdc, mark, GetSysColor(COLOR_GRAYTEXT));
    }
    RECT label{box.right + screen().scaled(4), c.top, c.right, c.bottom};
    SetTextColor(hdc, ink);
    drawLabel(hwnd, hdc, label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

void paintGroup(HWND hwnd, HDC hdc) {
    RECT c;
    GetClientRect(hwnd, &c);
    // The box has a surface of its own: what lies inside it is the dialog's background.
    paintControlBackground(hwnd, hdc, WM_CTLCOLORSTATIC);
    TEXTMETRICW tm;
    GetTextMetricsW(hdc, &tm);
    // The top edge starts half a text line down, so it runs through the middle of the caption.
    RECT frame{c.left, c.top + tm.tmHeight / 2, c.right, c.bottom};
    frameRect(hdc, frame, GetSysColor(COLOR_BTNSHADOW));
    const std::u16string& text = textOf(hwnd);
    if (text.empty()) return;
    SIZE extent{};
    GetTextExtentPoint32W(hdc, text.c_str(), static_cast<int>(text.size()), &extent);
    int pad = screen().scaled(3);
    // Covers the frame behind the caption, with room on both sides: for pad 3 and a text 40 wide
    // it spans 6 to 52, and the text starts at 9.
    RECT label{c.left + 2 * pad, c.top, c.left + 3 * pad + extent.cx + pad, c.top + tm.tmHeight};
    fillSolid(hdc, label, GetSysColor(COLOR_WINDOW));
    SetTextColor(hdc, textColorFor(hwnd));
    label.left += pad;
    drawLabel(hwnd, hdc, label, DT_LEFT | DT_SINGLELINE);
}

// A kind that none of the three painters handles draws nothing, but BeginPaint and EndPaint still
// run; without them the window would stay invalid and WM_PAINT would keep coming.
LRESULT onPaint(HWND hwnd, ButtonState& s) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    SelectObject(hdc, fontOrDefault(s.font));
    DWORD kind = kindOf(hwnd);
    if (isPushKind(kind)) paintPush(hwnd, hdc, s);
    if (isCheckKind(kind)) paintCheck(hwnd, hdc, s);
    if (kind == BS_GROUPBOX) paintGroup(hwnd, hdc);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT onSetFont(HWND hwnd, ButtonState& s, HFONT font, bool redraw) {
    s.font = font;
    if (redraw) InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT onSetStyle(HWND hwnd, WPARAM style, bool redraw) {
    DWORD current = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    // Replaces the kind bits only, so WS_GROUP and the other styles survive. The check state is
    // kept as well.
    SetWindowLongW(hwnd, GWL_STYLE, (current & ~BS_TYPEMASK) | (style & BS_TYPEMASK));
    if (redraw) InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT onSetText(HWND hwnd, WPARAM wp, LPARAM lp) {
    // The default procedure handles the new text first; the repaint then shows it.
    LRESULT r = DefWindowProcW(hwnd, WM_SETTEXT, wp, lp);
    InvalidateRect(hwnd, nullptr, TRUE);
    return r;
}

LRESULT onFocusChange(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT CALLBACK buttonProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CREATE) {
        setState(hwnd, std::make_unique<ButtonState>());
        return 0;
    }
    ButtonState* s = stateOf<ButtonState>(hwnd);
    // Messages that arrive before WM_CREATE has made the state get default handling.
    if (!s) return DefWindowProcW(hwnd, msg, wp, lp);
    switch (msg) {
        case WM_PAINT:
            return onPaint(hwnd, *s);
        case WM_ERASEBKGND:
            // Claims the background as erased, since WM_PAINT fills it; erasing here too would
            // flicker.
            return 1;
        case WM_LBUTTONDOWN:
        // The second press of a quick pair comes as a double click; left out, that tap would be
        // lost.
        case WM_LBUTTONDBLCLK:
            return onLButtonDown(hwnd, *s);
        case WM_MOUSEMOVE:
            return onMouseMove(hwnd, *s, pointFrom(lp));
        case WM_LBUTTONUP:
            return onLButtonUp(hwnd, *s, pointFrom(lp));
        case WM_CAPTURECHANGED:
            return onCaptureChanged(hwnd, *s);
        case WM_KEYDOWN:
            return onKeyDown(hwnd, *s, wp);
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_ENABLE:
            return onFocusChange(hwnd);
        case BM_GETCHECK:
            return s->checked;
        case BM_SETCHECK:
            return onSetCheck(hwnd, *s, wp);
        case BM_GETSTATE:
            return onGetState(hwnd, *s);
        case BM_SETSTYLE:
            return onSetStyle(hwnd, wp, lp != 0);
        case BM_CLICK:
            // Goes straight to the click, without capture, focus change or pressed look.
            click(hwnd, *s);
            return 0;
        case WM_GETDLGCODE:
            return onGetDlgCode(hwnd);
        case WM_SETFONT:
            return onSetFont(hwnd, *s, reinterpret_cast<HFONT>(wp), lp != 0);
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(s->font);
        case WM_SETTEXT:
            return onSetText(hwnd, wp, lp);
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}
}  // namespace

namespace platform {

void registerButtonClass() {
    registerBuiltInClass(WC_BUTTONW, buttonProc, 0);
}

}  // namespace platform
