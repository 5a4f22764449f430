// The gesture procedure on the edit control: tap-and-hold opens the Edit menu at the tap, and
// a press on a selection is held back so the menu finds the selection still there.
#include "editor/edit_gesture.h"

#include "config/settings.h"
#include "editor/editor_find.h"
#include "frame/mode.h"
#include "resources/resource_ids.h"

namespace {
constexpr int kMenuPosition = 1;  // "Menu" in the bar, and "Edit" within it

std::uint16_t lowOf(LPARAM point) {
    return static_cast<std::uint16_t>(point & 0xFFFF);
}
std::uint16_t highOf(LPARAM point) {
    return static_cast<std::uint16_t>((point >> 16) & 0xFFFF);
}

LRESULT CALLBACK gestureProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* gesture = reinterpret_cast<EditGesture*>(GetWindowLongW(hwnd, GWL_USERDATA));
    if (!gesture) return DefWindowProcW(hwnd, msg, wParam, lParam);
    return gesture->handle(msg, wParam, lParam);
}
}  // namespace

void EditGesture::install(HINSTANCE instance, HWND modeWindow, EditControl& edit,
                          const Settings& settings, Mode& mode, EditorFind& find) {
    instance_ = instance;
    modeWindow_ = modeWindow;
    edit_ = edit.window();
    control_ = &edit;
    settings_ = &settings;
    mode_ = &mode;
    find_ = &find;
    if (!edit_) return;
    editProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongW(edit_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(gestureProc)));
    SetWindowLongW(edit_, GWL_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

LRESULT EditGesture::handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_LBUTTONDOWN:
            return onHoldEvent(HoldEvent::Press, msg, wParam, lParam);
        case WM_MOUSEMOVE:
            return onHoldEvent(HoldEvent::Move, msg, wParam, lParam);
        case WM_LBUTTONUP:
            return onHoldEvent(HoldEvent::Release, msg, wParam, lParam);
        case WM_TIMER:
            return onHoldEvent(HoldEvent::Tick, msg, wParam, lParam);
        case WM_CONTEXTMENU:
            openEditMenu(lParam);
            return 0;
        case WM_KEYDOWN:
            // Escape in the memo leaves the find bar, as it does in the bar.
            if (wParam != VK_ESCAPE || !find_->bar().shown()) break;
            find_->hideFindBar();
            return 0;
        case WM_COMMAND:
            mode_->command(WM_COMMAND, wParam, lParam);
            return 0;
    }
    return passOn(msg, wParam, lParam);
}

LRESULT EditGesture::onHoldEvent(HoldEvent event, UINT msg, WPARAM wParam, LPARAM lParam) {
    TextRange sel = control_->selection();
    HoldInput input{event, lowOf(lParam), highOf(lParam), GetTickCount(), sel.start != sel.end};
    if (event == HoldEvent::Tick) input.x = input.y = 0;
    HoldAnswer answer = holdStep(hold_, input);
    if (answer.stopTimer) KillTimer(edit_, kHoldTimerId);
    if (answer.startTimer) SetTimer(edit_, kHoldTimerId, holdInterval(), nullptr);
    if (answer.openPopup)
        PostMessageW(edit_, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(modeWindow_),
                     MAKELPARAM(hold_.pressX, hold_.pressY));
    if (answer.replayPress) passOn(WM_LBUTTONDOWN, wParam, lParam);
    if (event != HoldEvent::Press || answer.passPress) passOn(msg, wParam, lParam);
    return 0;
}

void EditGesture::cancel() {
    hold_ = HoldState{};
    if (edit_) KillTimer(edit_, kHoldTimerId);
}

UINT EditGesture::holdInterval() const {
    return holdTimerInterval(settings_ ? settings_->scrollTimeMillies : 0);
}

// The menu opens at the tap point whatever the screen's dpi: the edit control's client
// point is turned into a screen point rather than offset by a fixed bar height.
void EditGesture::openEditMenu(LPARAM point) {
    HMENU menu = LoadMenuW(instance_, MAKEINTRESOURCEW(kEditorMenu));
    HMENU edit = GetSubMenu(GetSubMenu(menu, kMenuPosition), kMenuPosition);
    if (!edit) {
        if (menu) DestroyMenu(menu);
        return;
    }
    POINT at{static_cast<std::int16_t>(lowOf(point)), static_cast<std::int16_t>(highOf(point))};
    ClientToScreen(edit_, &at);
    TrackPopupMenuEx(edit, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, at.x, at.y, edit_,
                     nullptr);
    DestroyMenu(menu);
}

LRESULT EditGesture::passOn(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!editProc_) return DefWindowProcW(edit_, msg, wParam, lParam);
    return CallWindowProcW(editProc_, edit_, msg, wParam, lParam);
}
