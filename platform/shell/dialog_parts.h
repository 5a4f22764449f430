// What the shell's dialogs share: the dialog class, its state and the modal loop.
#pragma once

#include <string>
#include <vector>

#include "platform/api/controls.h"
#include "platform/api/shell.h"
#include "platform/core/window_manager.h"

namespace platform {

inline constexpr char16_t kDialogClass[] = u"#32770";

struct DialogState : ControlState {
    ~DialogState() override;
    bool modal = false;
    bool ended = false;
    INT_PTR result = 0;
    HFONT font = nullptr;
    bool ownsFont = false;
    SIZE baseUnits{4, 8};
    WORD defaultId = IDOK;
    WORD escapeId = IDCANCEL;
    bool escapeNeedsButton = true;  // Escape acts only where that button exists
    HWND savedFocus = nullptr;
    HWND menuBar = nullptr;
};

// Registers the dialog class and every control class the dialogs make.
void registerShellClasses();

DialogState* dialogStateOf(HWND dialog);
// Notes which control of a dialog has the focus before a modal window over it takes the focus,
// so that the dialog gives it back to that control when it is active again.
void keepFocusOf(HWND owner);
// Runs the modal loop of a dialog already created, with its owner disabled while it runs; gives
// the EndDialog result and destroys the dialog.
// focusBefore is the focus when the dialog was asked for; it gets the focus back at the end
// when it is still there, inside the owner, so typing goes on where it was.
INT_PTR runModalDialog(HWND dialog, HWND owner, HWND focusBefore);
// The base units of a font: average letter width and line height in pixels.
SIZE baseUnitsOf(HFONT font);
HFONT createDialogFont(LPCWSTR face, WORD points);
// Controls in the order Tab visits them (creation order).
std::vector<HWND> tabOrderOf(HWND dialog);

}  // namespace platform
