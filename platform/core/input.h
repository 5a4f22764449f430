// The raw input queue: what the backends and scripts inject. Raw events become messages only
// when the queue reaches them, so focus and capture are those of that moment, as a person's
// second tap goes where the first one's handling sent the focus.
#pragma once

#include <functional>
#include <string>

#include "platform/api/window.h"

namespace platform {

enum class StylusAction { Down, Move, Up };

void injectStylus(StylusAction action, POINT screenPoint);
void injectMiddleClick(POINT screenPoint);  // the desktop mouse's middle button pressed
// A key press or release; ch is the character it types (0 for none).
void injectKey(UINT virtualKey, bool down, char16_t ch = 0);
// The desktop's right button and wheel at a screen point; delta in WHEEL_DELTA units.
void injectRightButton(bool down, POINT screenPoint);
void injectWheel(POINT screenPoint, int delta);
void injectChar(char16_t ch);                           // committed text, one UTF-16 unit
void injectComposition(const std::u16string& preedit);  // empty text ends the composition
// The input method commits text: WM_CHAR per unit to the focus, then the composition it
// replaces ends.
void injectCommit(const std::u16string& text);
bool hasRawInput();
// Turns the next raw event into a message; false when the event went nowhere or none waits.
bool takeRawInput(MSG& msg, bool& hadInput);

const std::u16string& compositionText();
// The input method composes for the focus window. Where the focus leaves, and before a soft
// key, a menu or an accelerator acts on the text, a composition under way is committed into
// that window (dropped when it is hidden or going) and ends there; the next preedit starts a
// new one at the focus.
void commitComposition();
void windowGoing(HWND hwnd);  // a composition for it ends with nothing to commit into

// The platform ended a composition the input method still holds; the backend makes the input
// method forget it.
using ImeResetHandler = std::function<void()>;
void setImeResetHandler(ImeResetHandler handler);

// The soft-key bar takes F1 and F2 before any window sees them.
using SoftKeyHandler = bool (*)(int key);  // 1 or 2; true when handled
void setSoftKeyHandler(SoftKeyHandler handler);

// A window's own scroll bar takes the stylus before the window does; the drawing part, which
// knows the bar's parts, plugs this in.
using ScrollBarStylusHandler = bool (*)(HWND target, StylusAction action, POINT screenPoint);
void setScrollBarStylusHandler(ScrollBarStylusHandler handler);

void resetInput();

}  // namespace platform
