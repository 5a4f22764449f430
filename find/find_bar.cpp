// The find bar's window: made from the find dialog template, its dialog procedure, and the keys of
// its controls (Enter finds next, Shift+Enter previous, Escape cancels, Tab moves on).
#include "find/find_bar.h"

#include "find/text_search.h"
#include "resources/program_strings.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"

namespace {
// Runs a modeless dialog as a search bar and turns its clicks, keys, timers and posted messages
// into calls on a FindBarClient, which does the searching. show or prepare makes the window on
// first use; WM_INITDIALOG then stores the FindBar in the dialog's user data, where the procedures
// look it up. The controls are subclassed, so keys pass through controlProc before the control's
// own procedure. show and hide return the height taken or given back, so that the owner can move
// its views by it.
constexpr INT_PTR kClosedResult = 16;
// Also the list that subclassControls walks: a control left out gets neither the Tab order nor the
// bar's keys.
constexpr int kTabOrder[] = {kFindTextId, kFindCaseId, kFindPrevId, kFindNextId, kFindCancelId};
constexpr int kTabCount = sizeof(kTabOrder) / sizeof(kTabOrder[0]);

// Null until WM_INITDIALOG has stored the pointer, so callers test it.
FindBar* barOf(HWND dialog) {
    return reinterpret_cast<FindBar*>(GetWindowLongW(dialog, GWL_USERDATA));
}

bool shiftHeld() {
    // The high bit says that the key is down; the low bit is only its toggle state.
    return (GetKeyState(VK_SHIFT) & 0x8000) != 0;
}

// The first shown control from the order's index from on, one step at a time; none past its end.
// The hidden ones are passed over: the case box shows only for a search of every memo.
HWND shownFrom(HWND dialog, int from, int step) {
    // Both ends are tested because step may be 1 or -1, and from may already lie outside the
    // order.
    for (int at = from; at >= 0 && at < kTabCount; at += step) {
        HWND control = GetDlgItem(dialog, kTabOrder[at]);
        if (IsWindowVisible(control)) return control;
    }
    return nullptr;
}

// With the case box hidden, Tab in the text box (index 0) passes index 1 and lands on Prev at 2.
// Shift+Tab there starts at -1 and finds nothing, so the client is asked, and if it declines the
// search starts again at index 4, Cancel.
void focusNeighbour(HWND control, FindBarClient& client) {
    HWND dialog = GetParent(control);
    int id = GetDlgCtrlID(control);
    int at = 0;
    while (at < kTabCount && kTabOrder[at] != id) ++at;
    bool backward = shiftHeld();
    int step = backward ? -1 : 1;
    HWND next = shownFrom(dialog, at + step, step);
    // Past the bar's last shown control the client may take the keys; else they go round.
    if (!next && client.tabOutOfBar(backward)) return;
    if (!next) next = shownFrom(dialog, backward ? kTabCount - 1 : 0, step);
    if (next) SetFocus(next);
}

// Gives whether the key was the bar's: then the control does not see it.
bool onBarKey(HWND control, FindBarClient& client, WPARAM key) {
    switch (key) {
        case VK_TAB:
            focusNeighbour(control, client);
            return true;
        case VK_ESCAPE:
            client.hideFindBar();
            return true;
        case VK_RETURN:
            // On a button Enter is not taken here, so the key goes on to the button's own
            // procedure.
            if (GetDlgCtrlID(control) != kFindTextId) return false;
            if (shiftHeld())
                client.findPrev();
            else
                client.findNext();
            return true;
    }
    return false;
}

// Taking the WM_KEYDOWN does not stop the WM_CHAR that TranslateMessage makes of the same key, so
// these characters are held back from the control separately.
bool isBarCharacter(WPARAM character) {
    return character == u'\t' || character == u'\x1b' || character == u'\r';
}

LRESULT CALLBACK controlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    FindBar* bar = barOf(GetParent(hwnd));
    // Without the bar the control's own procedure is not known.
    if (!bar) return DefWindowProcW(hwnd, msg, wParam, lParam);
    WNDPROC own = GetDlgCtrlID(hwnd) == kFindTextId ? bar->editProcedure() : bar->buttonProcedure();
    if (msg == WM_KEYDOWN && bar->client() && onBarKey(hwnd, *bar->client(), wParam)) return 0;
    if (msg == WM_CHAR && isBarCharacter(wParam)) return 0;
    return CallWindowProcW(own, hwnd, msg, wParam, lParam);
}

INT_PTR onCommand(HWND dialog, WPARAM wParam) {
    FindBar* bar = barOf(dialog);
    if (!bar || !bar->client()) return 0;
    // An EN_CHANGE ends at the next test, since its code is not BN_CLICKED; only clicks reach the
    // switch.
    if (LOWORD(wParam) == kFindTextId && HIWORD(wParam) == EN_CHANGE)
        bar->client()->searchTextChanged();
    if (HIWORD(wParam) != BN_CLICKED) return 0;
    switch (LOWORD(wParam)) {
        case kFindCaseId:
            bar->client()->searchTextChanged();
            break;
        case kFindNextId:
            bar->client()->findNext();
            break;
        case kFindPrevId:
            bar->client()->findPrev();
            break;
        case kFindCancelId:
            bar->client()->hideFindBar();
            break;
    }
    return 0;
}

// The 0 tells the dialog manager that the message was not handled, so its default processing still
// follows.
INT_PTR onBarMessage(HWND dialog, UINT msg, WPARAM wParam) {
    FindBar* bar = barOf(dialog);
    if (bar && bar->client()) bar->client()->barMessage(msg, wParam);
    return 0;
}

INT_PTR CALLBACK findBarProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Takes WM_USER + 20 to WM_USER + 23; WM_USER + 24 is already outside.
    if (msg >= kFindBarWorkMessage && msg < kFindBarWorkMessage + kFindBarWorkMessages)
        return onBarMessage(dialog, msg, wParam);
    switch (msg) {
        case WM_INITDIALOG:
            // lParam is the FindBar that create passed in; from here on barOf finds it.
            SetWindowLongW(dialog, GWL_USERDATA, lParam);
            SetWindowTextW(dialog, u"Search");
            return TRUE;
        case WM_COMMAND:
            return onCommand(dialog, wParam);
        case WM_CLOSE:
            EndDialog(dialog, kClosedResult);
            return TRUE;
        case WM_TIMER:
        case WM_DESTROY:
            return onBarMessage(dialog, msg, wParam);
    }
    return 0;
}
}  // namespace

// The box is modal to owner, and leaving it by Cancel or Escape gives false.
bool askToWrap(HWND owner, bool forward) {
    std::u16string question(programString(forward ? kFindWrapToStartString : kFindWrapToEndString));
    return MessageBoxW(owner, question.c_str(), u"Search", MB_OKCANCEL | MB_ICONINFORMATION) ==
           IDOK;
}

// The result is relative to the parent's client area: a client of 240 by 268 and a bar of 40 give
// {0, 228, 240, 268}. In a parent lower than the bar the top turns negative.
RECT findBarPlace(RECT parentClient, int barHeight) {
    LONG width = parentClient.right - parentClient.left;
    LONG height = parentClient.bottom - parentClient.top;
    return RECT{0, height - barHeight, width, height};
}

int FindBar::show(HINSTANCE instance, HWND parent, FindBarClient& client,
                  std::optional<std::u16string_view> text) {
    // Set before the window is made or its text changed, so that notifications sent meanwhile
    // reach this client.
    client_ = &client;
    if (!window_ && !create(instance, parent)) return 0;
    HWND box = GetDlgItem(window_, kFindTextId);
    if (text) SetWindowTextW(box, std::u16string(*text).c_str());
    // The 0 keeps the owner from making room twice for a bar that already has it.
    if (shown_) {
        SetFocus(box);
        return 0;
    }
    RECT area{};
    // Measured at each showing, since the parent may have changed size while the bar was hidden.
    GetClientRect(parent, &area);
    int h = height();
    RECT place = findBarPlace(area, h);
    SetWindowPos(window_, nullptr, place.left, place.top, place.right - place.left, h,
                 SWP_NOZORDER);
    ShowWindow(window_, SW_SHOW);
    SetFocus(box);
    shown_ = true;
    return h;
}

bool FindBar::prepare(HINSTANCE instance, HWND parent, FindBarClient& client,
                      std::u16string_view text) {
    client_ = &client;
    if (!window_ && !create(instance, parent)) return false;
    SetWindowTextW(GetDlgItem(window_, kFindTextId), std::u16string(text).c_str());
    return true;
}

// The window and its text are kept for the next show. A second call gives 0, so the room is given
// back only once.
int FindBar::hide() {
    if (!shown_) return 0;
    ShowWindow(window_, SW_HIDE);
    shown_ = false;
    return height();
}

int FindBar::height() const {
    if (!window_) return 0;
    RECT r{};
    GetWindowRect(window_, &r);
    return r.bottom - r.top;
}

std::u16string FindBar::text() const {
    if (!window_) return {};
    // One more than the limit, for the terminator; GetWindowTextW cuts longer text to fit.
    WCHAR buffer[kSearchTextLimit + 1] = {};
    GetWindowTextW(GetDlgItem(window_, kFindTextId), buffer, kSearchTextLimit + 1);
    return buffer;
}

bool FindBar::caseChecked() const {
    if (!window_) return false;
    return SendMessageW(GetDlgItem(window_, kFindCaseId), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void FindBar::showCaseBox(bool shown) {
    if (!window_) return;
    HWND box = GetDlgItem(window_, kFindCaseId);
    if (shown) {
        // In the place of Prev and Next, which a search of every memo has no use for.
        RECT place{6, 25, 76, 37};
        // Converts dialog units to pixels in place, so the differences taken below are pixel
        // sizes.
        MapDialogRect(window_, &place);
        SetWindowPos(box, nullptr, place.left, place.top, place.right - place.left,
                     place.bottom - place.top, SWP_NOZORDER);
    }
    // Visibility also steers the keyboard, since shownFrom passes over hidden controls.
    ShowWindow(box, shown ? SW_SHOW : SW_HIDE);
    for (int id : {kFindPrevId, kFindNextId})
        ShowWindow(GetDlgItem(window_, id), shown ? SW_HIDE : SW_SHOW);
}

void FindBar::showProgress(std::u16string_view text) {
    if (!window_) return;
    if (!progress_) {
        // Between Next and Cancel, in dialog units as the template places its controls.
        RECT place{80, 26, 112, 36};
        MapDialogRect(window_, &place);
        progress_ = CreateWindowExW(0, WC_STATICW, u"", WS_CHILD | SS_CENTER, place.left, place.top,
                                    place.right - place.left, place.bottom - place.top, window_,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFindProgressId)),
                                    nullptr, nullptr);
        // A new control starts with the system font, so it is given the bar's.
        SendMessageW(progress_, WM_SETFONT, SendMessageW(window_, WM_GETFONT, 0, 0), FALSE);
    }
    SetWindowTextW(progress_, std::u16string(text).c_str());
    ShowWindow(progress_, SW_SHOW);
}

void FindBar::hideProgress() {
    if (progress_) ShowWindow(progress_, SW_HIDE);
}

bool FindBar::create(HINSTANCE instance, HWND parent) {
    // A failure at any of these steps passes a null on to the next, so the one test of
    // dialogTemplate covers them all.
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(kFindDialog), RT_DIALOG);
    auto* dialogTemplate =
        static_cast<LPCDLGTEMPLATEW>(LockResource(LoadResource(instance, found)));
    if (!dialogTemplate) return false;
    // The window keeps this address, so the FindBar must stay where it is while the window lives;
    // its copying is deleted.
    window_ = CreateDialogIndirectParamW(instance, dialogTemplate, parent, findBarProc,
                                         reinterpret_cast<LPARAM>(this));
    if (!window_) return false;
    subclassControls();
    return true;
}

// Must run once for each window: a second pass would store controlProc as the previous procedure,
// and it would then call itself without end. The controls other than the text box share
// buttonProc_, which holds the last one read, so they need to be of one window class.
void FindBar::subclassControls() {
    for (int id : kTabOrder) {
        HWND control = GetDlgItem(window_, id);
        auto previous = reinterpret_cast<WNDPROC>(
            SetWindowLongW(control, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(controlProc)));
        if (id == kFindTextId)
            editProc_ = previous;
        else
            buttonProc_ = previous;
    }
}
