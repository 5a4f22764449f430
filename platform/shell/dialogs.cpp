// Dialogs from templates: creation, the modal loop, keyboard navigation and the full-screen
// dialogs of the handheld shell.
#include <algorithm>
#include <memory>

#include "platform/api/menus.h"
#include "platform/api/messages.h"
#include "platform/base/text.h"
#include "platform/controls/control_support.h"
#include "platform/core/screen.h"
#include "platform/shell/dialog_parts.h"
#include "platform/shell/top_bar.h"

using namespace platform;

namespace {
// For these messages the dialog procedure's return value is itself the answer: the focus choice
// for WM_INITDIALOG, a brush for the WM_CTLCOLOR messages. For other messages it says just whether
// the message was handled, and DefDlgProcW takes the answer from DWL_MSGRESULT.
bool answersDirectly(UINT msg) {
    return msg == WM_INITDIALOG || (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC);
}

// Reads the control's own style bits rather than asking IsWindowVisible, which also looks at the
// parents: createFromTemplate picks the first control while the dialog is still hidden.
bool canTakeFocus(HWND hwnd) {
    Window* w = windowOf(hwnd);
    return w && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED) && (w->style & WS_TABSTOP);
}

HWND firstTabStop(HWND dialog) {
    for (HWND h : tabOrderOf(dialog)) {
        if (canTakeFocus(h)) return h;
    }
    return nullptr;
}

// Walks the Tab order as a ring, starting after `from` and trying `from` itself last, so a lone
// tab stop gets the focus again. With three controls and `from` at index 2, the candidates are 0,
// 1, 2.
HWND nextTabStop(HWND dialog, HWND from, bool backwards) {
    std::vector<HWND> order = tabOrderOf(dialog);
    if (backwards) std::reverse(order.begin(), order.end());
    auto at = std::find(order.begin(), order.end(), from);
    // An unknown or null `from` counts as the last place, so step 1 lands on index 0, or on the
    // last control when the order is reversed. With no controls the loop below does not run, so
    // the wrapped index is never used.
    size_t start = at == order.end() ? order.size() - 1 : static_cast<size_t>(at - order.begin());
    for (size_t step = 1; step <= order.size(); ++step) {
        HWND candidate = order[(start + step) % order.size()];
        if (canTakeFocus(candidate)) return candidate;
    }
    return nullptr;
}

// The dialog's child that holds the focus, or the dialog's own direct child above it.
HWND controlOf(HWND dialog, HWND hwnd) {
    // Climbs from a nested window, such as a part inside a compound control, to the level that
    // tabOrderOf lists. It gives nullptr when the chain of parents ends without meeting the
    // dialog; Tab then starts from the beginning.
    while (hwnd && GetParent(hwnd) != dialog) {
        Window* w = windowOf(hwnd);
        if (!w || !w->parent) return nullptr;
        hwnd = w->parent;
    }
    return hwnd;
}

void focusControl(HWND control) {
    SetFocus(control);
    LRESULT code = SendMessageW(control, WM_GETDLGCODE, 0, 0);
    // A text field reached from the keyboard has its whole text selected (0 to -1), so typing
    // replaces it.
    if (code & DLGC_HASSETSEL) SendMessageW(control, EM_SETSEL, 0, -1);
}

// Looks like a click to the dialog procedure, even when no control has this id; lParam is then
// null.
void sendCommand(HWND dialog, WORD id) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// The key counts as used even when no control can take the focus, so Tab does not reach the
// focused control as input.
bool onTab(HWND dialog, HWND focus) {
    HWND next = nextTabStop(dialog, controlOf(dialog, focus), GetKeyState(VK_SHIFT) & 0x8000);
    if (next) focusControl(next);
    return true;
}

bool onEnter(HWND dialog, HWND focus, LRESULT code) {
    DialogState* s = dialogStateOf(dialog);
    WORD id = s ? s->defaultId : IDOK;
    // A focused push button is pressed in place of the default one.
    if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))
        id = static_cast<WORD>(GetDlgCtrlID(focus));
    HWND button = GetDlgItem(dialog, id);
    // A disabled button swallows the key. A missing button does not: the command is still sent, so
    // a dialog without an OK button can act on Enter.
    if (button && !IsWindowEnabled(button)) return true;
    sendCommand(dialog, id);
    return true;
}

bool onEscape(HWND dialog) {
    DialogState* s = dialogStateOf(dialog);
    WORD id = s ? s->escapeId : IDCANCEL;
    bool needsButton = s ? s->escapeNeedsButton : true;
    HWND button = GetDlgItem(dialog, id);
    // Unlike Enter, Escape does nothing when its button is missing, unless the dialog has cleared
    // escapeNeedsButton.
    if (needsButton && !button) return true;
    if (button && !IsWindowEnabled(button)) return true;
    sendCommand(dialog, id);
    return true;
}

// Gives true when the key has been used up. On false, IsDialogMessageW translates and dispatches
// it to the control like other input.
bool handleNavigationKey(HWND dialog, const MSG& msg) {
    HWND focus = GetFocus();
    MSG copy = msg;
    // The focused control is asked first, with the message itself, so its answer can depend on the
    // key. It gets a copy because the parameter is not const.
    LRESULT code =
        focus ? SendMessageW(focus, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&copy)) : 0;
    if (code & DLGC_WANTALLKEYS) return false;
    switch (msg.wParam) {
        case VK_TAB:
            return (code & DLGC_WANTTAB) ? false : onTab(dialog, focus);
        case VK_RETURN:
            return onEnter(dialog, focus, code);
        case VK_ESCAPE:
            return onEscape(dialog);
    }
    return false;
}

// A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
// height. With base units of 6 by 13, (50, 14) becomes 50*6/4 = 75 and 14*13/8 = 22.75, which
// MulDiv rounds to 23.
POINT dialogUnitsToPixels(const DialogState& s, int x, int y) {
    return POINT{MulDiv(x, s.baseUnits.cx, 4), MulDiv(y, s.baseUnits.cy, 8)};
}

// The result is in the parent's client coordinates for a child dialog and in screen coordinates
// otherwise. DS_CENTER overrides the template's position: a 180 pixel wide dialog in a work area
// from 0 to 240 starts at 30.
RECT dialogRect(const DialogTemplate& t, const DialogState& s, HWND parent) {
    POINT size = dialogUnitsToPixels(s, t.cx, t.cy);
    POINT at = dialogUnitsToPixels(s, t.x, t.y);
    if (t.style & WS_CHILD) return RECT{at.x, at.y, at.x + size.x, at.y + size.y};
    RECT area = screen().workArea();
    if (t.style & DS_CENTER) {
        at.x = area.left + (area.right - area.left - size.x) / 2;
        at.y = area.top + (area.bottom - area.top - size.y) / 2;
    } else if (parent) {
        ClientToScreen(parent, &at);
    } else {
        at.x += area.left;
        at.y += area.top;
    }
    return RECT{at.x, at.y, at.x + size.x, at.y + size.y};
}

// Stops at the first control that cannot be created; the caller then destroys the dialog together
// with the controls already made.
bool createItems(HWND dialog, HINSTANCE instance, const DialogTemplate& t, const DialogState& s) {
    for (int i = 0; i < t.itemCount; ++i) {
        const DialogItemTemplate& item = t.items[i];
        POINT at = dialogUnitsToPixels(s, item.x, item.y);
        POINT size = dialogUnitsToPixels(s, item.cx, item.cy);
        HWND control = CreateWindowExW(item.exStyle, item.className, item.text,
                                       item.style | WS_CHILD, at.x, at.y, size.x, size.y, dialog,
                                       reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)),
                                       instance, nullptr);
        if (!control) return false;
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(s.font), FALSE);
        // The class must be checked too, because the low style bits mean other things elsewhere:
        // the value of BS_DEFPUSHBUTTON is SS_CENTER on a static. If several buttons carry the
        // style, the last one becomes the default.
        if ((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON &&
            equalsIgnoreCase(viewOf(item.className), u"button")) {
            dialogStateOf(dialog)->defaultId = item.id;
        }
    }
    return true;
}

// Builds the dialog hidden, in a fixed order: font and base units, size, window, state, controls,
// procedure, WM_INITDIALOG, focus, display. Each step relies on the ones before it; sizes, for
// instance, need the font's base units. Gives nullptr on failure, and also when the program
// destroys the dialog during WM_INITDIALOG.
HWND createFromTemplate(HINSTANCE instance, const DialogTemplate* t, HWND parent, DLGPROC proc,
                        LPARAM param, bool modal) {
    if (!t || (t->itemCount > 0 && !t->items)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    registerShellClasses();
    auto state = std::make_unique<DialogState>();
    state->modal = modal;
    state->font = t->fontFace ? createDialogFont(t->fontFace, t->fontPoints) : nullptr;
    // Must be settled before the fallback to the default font, which is not the dialog's to
    // delete.
    state->ownsFont = state->font != nullptr;
    state->font = fontOrDefault(state->font);
    state->baseUnits = baseUnitsOf(state->font);
    RECT r = dialogRect(*t, *state, parent);
    // Kept hidden until the controls exist and WM_INITDIALOG has run, so no half-built dialog
    // appears.
    DWORD style = t->style & ~WS_VISIBLE;
    // A modal dialog has to be a top-level window: its owner is disabled while it runs, and a
    // child would be disabled along with it.
    if (modal) style &= ~WS_CHILD;
    HWND dialog = CreateWindowExW(t->exStyle | WS_EX_CONTROLPARENT, kDialogClass, t->caption, style,
                                  r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                                  nullptr, instance, nullptr);
    if (!dialog) {
        if (state->ownsFont) DeleteObject(state->font);
        return nullptr;
    }
    // Stays valid after the move, since the window now holds the same object. Until setState runs,
    // dialogStateOf gives nullptr and DefDlgProcW treats the window as an ordinary one.
    DialogState& s = *state;
    setState(dialog, std::move(state));
    if (!createItems(dialog, instance, *t, s)) {
        DestroyWindow(dialog);
        return nullptr;
    }
    // Set after the controls are made, so the program's procedure does not see messages from their
    // creation. The first one sent to it from here is WM_SETFONT, ahead of WM_INITDIALOG.
    SetWindowLongW(dialog, DWL_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(s.font), FALSE);
    HWND first = firstTabStop(dialog);
    bool focusFirst = SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    // The procedure may have destroyed the dialog while initialising, so the state is looked up
    // again and `s` is not used past this point.
    DialogState* after = dialogStateOf(dialog);
    if (!after) return nullptr;
    // A hidden modeless dialog must not take the focus from its parent; it gets it when shown.
    if (focusFirst && windowOf(first)) {
        if (modal || (t->style & WS_VISIBLE))
            focusControl(first);
        else
            after->savedFocus = first;
    }
    if (t->style & WS_VISIBLE) ShowWindow(dialog, SW_SHOW);
    return dialog;
}

// When the focus is outside the dialog, the control noted earlier is kept.
void saveFocus(HWND dialog, DialogState& s) {
    HWND focus = GetFocus();
    if (focus && IsChild(dialog, focus)) s.savedFocus = focus;
}

// Leaves the focus alone if it is already inside the dialog. Otherwise it goes to the noted
// control, or to the first tab stop if that control is gone or was never noted.
void restoreFocus(HWND dialog, DialogState& s) {
    HWND focus = GetFocus();
    if (focus && IsChild(dialog, focus)) return;
    HWND target = windowOf(s.savedFocus) && IsChild(dialog, s.savedFocus) ? s.savedFocus
                                                                          : firstTabStop(dialog);
    if (target) SetFocus(target);
}

LRESULT onActivate(HWND dialog, WPARAM wp) {
    DialogState* s = dialogStateOf(dialog);
    if (!s) return 0;
    if (LOWORD(wp) == WA_INACTIVE)
        saveFocus(dialog, *s);
    else
        restoreFocus(dialog, *s);
    return 0;
}

LRESULT onEraseBackground(HWND dialog, HDC hdc) {
    RECT c;
    GetClientRect(dialog, &c);
    // The dialog asks itself for the brush, so the program's procedure can choose the background
    // by answering WM_CTLCOLORDLG.
    HBRUSH brush = reinterpret_cast<HBRUSH>(SendMessageW(
        dialog, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(dialog)));
    FillRect(hdc, &c, brush ? brush : GetSysColorBrush(COLOR_WINDOW));
    return 1;
}

// Closing is turned into a Cancel command and destroys nothing here; the dialog procedure decides
// whether to end. A disabled Cancel button blocks it, a missing one does not.
LRESULT onClose(HWND dialog) {
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    if (cancel && !IsWindowEnabled(cancel)) return 0;
    sendCommand(dialog, IDCANCEL);
    return 0;
}

LRESULT onSetDefId(HWND dialog, WPARAM id) {
    if (DialogState* s = dialogStateOf(dialog)) s->defaultId = static_cast<WORD>(id);
    return TRUE;
}

LRESULT onGetDefId(HWND dialog) {
    DialogState* s = dialogStateOf(dialog);
    // The high word DC_HASDEFID tells the caller that the low word holds an id.
    return s ? MAKELRESULT(s->defaultId, DC_HASDEFID) : 0;
}

// Runs when the dialog procedure is absent or has declined the message. DefDlgProcW has checked by
// then that the state exists, so the cases below use it without testing.
LRESULT defaultDialogHandling(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_ERASEBKGND:
            return onEraseBackground(dialog, reinterpret_cast<HDC>(wp));
        case WM_ACTIVATE:
            return onActivate(dialog, wp);
        case WM_SETFOCUS:
            // The dialog window does not keep the focus for itself but passes it to a control, so
            // that typing has a target.
            restoreFocus(dialog, *dialogStateOf(dialog));
            return 0;
        case WM_CLOSE:
            return onClose(dialog);
        case DM_GETDEFID:
            return onGetDefId(dialog);
        case DM_SETDEFID:
            return onSetDefId(dialog, wp);
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(dialogStateOf(dialog)->font);
        case WM_SETFONT:
        case WM_INITDIALOG:
        case WM_COMMAND:
        case WM_NOTIFY:
            return 0;
    }
    return DefWindowProcW(dialog, msg, wp, lp);
}

// The dialog's own empty soft-key bar covers its owner's, so the owner's soft keys do nothing
// while it is up; the bar goes with the dialog that owns it.
void showEmptyMenuBar(HWND dialog, DialogState& s) {
    // A repeated SHInitDialog keeps the bar that is already up; a bar since destroyed is replaced.
    if (windowOf(s.menuBar)) return;
    SHMENUBARINFO info{};
    info.cbSize = sizeof(SHMENUBARINFO);
    info.hwndParent = dialog;
    info.dwFlags = SHCMBF_EMPTYBAR;
    if (SHCreateMenuBar(&info)) s.menuBar = info.hwndMB;
}
}  // namespace

namespace platform {

DialogState::~DialogState() {
    if (ownsFont && font) DeleteObject(font);
}

// createFromTemplate calls this itself, so template dialogs work without an earlier
// SHInitExtraControls.
void registerShellClasses() {
    registerControlClasses();
    registerBuiltInClass(kDialogClass, DefDlgProcW, CS_DBLCLKS);
}

// The class check is what makes the cast valid, as windows of other classes hold other kinds of
// state. The result is also nullptr for a dialog whose state is not attached yet, so callers must
// test it.
DialogState* dialogStateOf(HWND dialog) {
    Window* w = windowOf(dialog);
    if (!w || !w->cls || w->cls->name != kDialogClass) return nullptr;
    return static_cast<DialogState*>(w->state.get());
}

HFONT createDialogFont(LPCWSTR face, WORD points) {
    LOGFONTW lf{};
    // A negative height asks for the character height rather than the line height. 8 points at 96
    // dpi give 8*96/72 = 10.67, so -11; zero points count as 8.
    lf.lfHeight = -MulDiv(points ? points : 8, screen().dpi(), 72);
    lf.lfWeight = FW_NORMAL;
    copyToBuffer(viewOf(face), lf.lfFaceName, LF_FACESIZE);
    return CreateFontIndirectW(&lf);
}

SIZE baseUnitsOf(HFONT font) {
    static const char16_t letters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    HDC hdc = CreateCompatibleDC(nullptr);
    SelectObject(hdc, font);
    SIZE extent{};
    GetTextExtentPoint32W(hdc, letters, 52, &extent);
    TEXTMETRICW tm{};
    GetTextMetricsW(hdc, &tm);
    DeleteDC(hdc);
    // The 52 letters' total width is averaged and rounded to the nearest pixel: 340 gives 340/26 =
    // 13, then (13+1)/2 = 7, for a true average of 6.54. The minimum of 1 keeps a failed
    // measurement from shrinking every control to nothing.
    return SIZE{std::max<LONG>(1, (extent.cx / 26 + 1) / 2), std::max<LONG>(1, tm.tmHeight)};
}

std::vector<HWND> tabOrderOf(HWND dialog) {
    return childrenInCreationOrder(dialog);
}

void keepFocusOf(HWND owner) {
    if (DialogState* s = dialogStateOf(owner)) saveFocus(owner, *s);
}

INT_PTR runModalDialog(HWND dialog, HWND owner, HWND focusBefore) {
    // An owner that was disabled beforehand, say by an outer modal dialog, must still be disabled
    // when this one ends.
    bool reenable = owner && IsWindowEnabled(owner);
    if (reenable) EnableWindow(owner, FALSE);
    // A disabled window cannot hold the stylus: the taps must reach the dialog.
    HWND capture = GetCapture();
    if (owner && (capture == owner || IsChild(owner, capture))) ReleaseCapture();
    // Shows a dialog whose template lacked WS_VISIBLE; without this the owner would be disabled
    // with nothing on screen to answer.
    if (windowOf(dialog)) ShowWindow(dialog, SW_SHOW);
    MSG msg{};
    // The state is fetched anew each round because a dispatched message can destroy the dialog.
    // EndDialog just sets `ended`, so the loop stops once the current message is finished.
    for (DialogState* s = dialogStateOf(dialog); s && !s->ended; s = dialogStateOf(dialog)) {
        if (!GetMessageW(&msg, nullptr, 0, 0)) {
            // The program is ending: leave the dialog and let the outer loop see the quit.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!IsDialogMessageW(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    DialogState* s = dialogStateOf(dialog);
    // A dialog that was destroyed, or left because the program is quitting, gives 0.
    INT_PTR result = (s && s->ended) ? s->result : 0;
    // The owner is enabled before the dialog goes; while still disabled it could not be activated,
    // and another window might come to the front.
    if (reenable && windowOf(owner)) EnableWindow(owner, TRUE);
    if (windowOf(dialog)) DestroyWindow(dialog);
    if (owner && IsWindowVisible(owner)) SetForegroundWindow(owner);
    bool focusStays = windowOf(focusBefore) && IsWindowVisible(focusBefore) &&
                      IsWindowEnabled(focusBefore) && (owner && IsChild(owner, focusBefore));
    // Comes after the owner is brought forward, since activation can itself move the focus.
    if (focusStays) SetFocus(focusBefore);
    return result;
}

}  // namespace platform

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND owner,
                                DLGPROC dialogProc, LPARAM initParam) {
    // The owner may be given as a control; the whole top-level window around it is what gets
    // disabled.
    HWND top = owner ? topLevelOf(owner) : nullptr;
    // Read before the dialog is created, because creation can already move the focus into it.
    HWND focus = GetFocus();
    keepFocusOf(top);
    HWND dialog = createFromTemplate(instance, dialogTemplate, top, dialogProc, initParam, true);
    if (!dialog) return -1;
    return runModalDialog(dialog, top, focus);
}

HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent,
                                DLGPROC dialogProc, LPARAM initParam) {
    return createFromTemplate(instance, dialogTemplate, parent, dialogProc, initParam, false);
}

// Records the result and returns at once; runModalDialog destroys a modal dialog later. A second
// call before that replaces the result. A modeless dialog is hidden but still exists until the
// program destroys it.
BOOL EndDialog(HWND dialog, INT_PTR result) {
    DialogState* s = dialogStateOf(dialog);
    if (!s) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    s->ended = true;
    s->result = result;
    if (!s->modal) ShowWindow(dialog, SW_HIDE);
    return TRUE;
}

// TRUE means the message has been dealt with, and the caller must not dispatch it again. Messages
// for windows outside the dialog give FALSE and are left to the caller.
BOOL IsDialogMessageW(HWND dialog, LPMSG msg) {
    if (!msg || !dialogStateOf(dialog) || !msg->hwnd) return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
    // A key used for navigation is not translated, so no WM_CHAR follows it into a control.
    if (msg->message == WM_KEYDOWN && handleNavigationKey(dialog, *msg)) return TRUE;
    TranslateMessage(msg);
    DispatchMessageW(msg);
    return TRUE;
}

LRESULT DefDlgProcW(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
    if (!dialogStateOf(dialog)) return DefWindowProcW(dialog, msg, wp, lp);
    auto proc = reinterpret_cast<DLGPROC>(GetWindowLongW(dialog, DWL_DLGPROC));
    if (proc) {
        // Cleared first, so a procedure that handles the message without setting a result answers
        // 0, not the value left by an earlier message.
        SetWindowLongW(dialog, DWL_MSGRESULT, 0);
        INT_PTR handled = proc(dialog, msg, wp, lp);
        // The procedure may have destroyed the dialog; nothing of it may be touched after that.
        if (!dialogStateOf(dialog)) return handled;
        if (handled) return answersDirectly(msg) ? handled : GetWindowLongW(dialog, DWL_MSGRESULT);
    }
    return defaultDialogHandling(dialog, msg, wp, lp);
}

// Converts the two corners separately, in place. For a size, pass a rectangle starting at 0, 0,
// and right and bottom come back as width and height.
BOOL MapDialogRect(HWND dialog, LPRECT rect) {
    DialogState* s = dialogStateOf(dialog);
    if (!s || !rect) return FALSE;
    POINT a = dialogUnitsToPixels(*s, rect->left, rect->top);
    POINT b = dialogUnitsToPixels(*s, rect->right, rect->bottom);
    *rect = RECT{a.x, a.y, b.x, b.y};
    return TRUE;
}

LONG GetDialogBaseUnits() {
    SIZE units = baseUnitsOf(fontOrDefault(nullptr));
    // Width in the low word, height in the high word, measured from the default font.
    return static_cast<LONG>(MAKELONG(static_cast<WORD>(units.cx), static_cast<WORD>(units.cy)));
}

BOOL SHInitDialog(PSHINITDLGINFO info) {
    if (!info || !(info->dwMask & SHIDIM_FLAGS)) return FALSE;
    HWND dialog = info->hDlg;
    DialogState* s = dialogStateOf(dialog);
    if (!s) return FALSE;
    RECT area = screen().workArea();
    // Leaves the soft-key strip free: a work area from 26 to 320 with a 26 pixel bar ends at 294.
    // The result matters just for the sizing flags below.
    if (!(info->dwFlags & SHIDIF_FULLSCREENNOMENUBAR)) area.bottom -= screen().softKeyBarHeight();
    if (info->dwFlags & (SHIDIF_SIZEDLG | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_FULLSCREENNOMENUBAR)) {
        // The top bar shows the caption; a frame along the screen's edges would only take room
        // from a client area that the dialog lays out as the whole screen.
        SetWindowLongW(dialog, GWL_STYLE, GetWindowLongW(dialog, GWL_STYLE) & ~WS_CAPTION);
        SetWindowPos(dialog, nullptr, area.left, area.top, area.right - area.left,
                     area.bottom - area.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The Done button and the empty bar do not depend on the sizing flags; a dialog that keeps its
    // own size can ask for them.
    if (info->dwFlags & SHIDIF_DONEBUTTON) requestDoneButton(dialog);
    if (info->dwFlags & SHIDIF_EMPTYMENU) showEmptyMenuBar(dialog, *s);
    return TRUE;
}

// Lets a program create the controls in its own windows before it has made any dialog.
BOOL SHInitExtraControls() {
    registerShellClasses();
    return TRUE;
}
