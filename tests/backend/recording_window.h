// A top-level window that records the input messages it gets, for tests of the backends.
#pragma once

#include <vector>

#include "platform/api/platform.h"

namespace backend_tests {

struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;  // 0 for keys: only the low half is the platform's, the rest ours
    bool operator==(const Seen&) const = default;
};

// Keys, characters, stylus, composition, WM_CLOSE (kept open) and WM_SIZE, in order.
std::vector<Seen>& seenMessages();
// Registers the class "Recorder" and creates a visible work-area window titled title.
HWND createRecordingWindow(LPCWSTR title);
// Posts the quit message when the window becomes the foreground window.
void quitWhenActivated(HWND hwnd);

Seen key(UINT message, UINT vk);
Seen chr(char16_t ch);

}  // namespace backend_tests
