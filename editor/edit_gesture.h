// The gesture procedure on the edit control: tap-and-hold opens the Edit menu at the tap, and
// a press on a selection is held back so the menu finds the selection still there.
#pragma once

#include "editor/edit_control.h"
#include "editor/hold_gesture.h"
#include "platform/api/platform.h"

class Mode;
class Settings;

class EditorFind;

class EditGesture {
  public:
    static constexpr UINT_PTR kHoldTimerId = 502;

    // Puts the gesture procedure in front of the edit control's own; the commands of its
    // Edit menu go to mode; Escape in the memo leaves find's bar.
    void install(HINSTANCE instance, HWND modeWindow, EditControl& edit, const Settings& settings,
                 Mode& mode, EditorFind& find);
    // One message of the edit control.
    LRESULT handle(UINT msg, WPARAM wParam, LPARAM lParam);
    // A hidden edit control ends the hold: its popup would act on text no one sees.
    void cancel();

  private:
    LRESULT onHoldEvent(HoldEvent event, UINT msg, WPARAM wParam, LPARAM lParam);
    void openEditMenu(LPARAM point);
    UINT holdInterval() const;
    LRESULT passOn(UINT msg, WPARAM wParam, LPARAM lParam);

    HINSTANCE instance_ = nullptr;
    HWND modeWindow_ = nullptr;
    HWND edit_ = nullptr;
    EditControl* control_ = nullptr;
    const Settings* settings_ = nullptr;
    Mode* mode_ = nullptr;
    EditorFind* find_ = nullptr;
    WNDPROC editProc_ = nullptr;
    HoldState hold_;
};
