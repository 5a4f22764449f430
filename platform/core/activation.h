// Foreground, focus and capture: who gets keys and stylus input, and whose title the top bar
// shows.
#pragma once

#include "platform/api/window.h"

namespace platform {

void activateTopLevel(HWND topLevel);  // makes it the foreground window, sending WM_ACTIVATE
void titleChanged(HWND topLevel);      // the top bar follows the foreground title
void forgetWindow(HWND hwnd);          // drops every reference before the record goes
void foregroundHidden(HWND topLevel);  // the next shown top-level window takes over
// A hidden or disabled window, and its children, can take no keys: the focus leaves them.
void focusLeaves(HWND hwnd);
void resetActivation();
// The window that stylus input at a screen point goes to: the capture, else the deepest shown
// window under the point; nullptr when it is disabled or under a disabled top-level window.
HWND stylusTarget(POINT screenPoint);
HWND windowAt(POINT screenPoint);  // deepest shown window, enabled or not

// Whether this process brought a window of another instance to the front.
bool raisedAnotherInstance();

using ForegroundListener = void (*)();
void setForegroundListener(ForegroundListener listener);

}  // namespace platform
