/*
 * Keeps one process-wide list of the input messages that reach any window of the class "Recorder",
 * so a test can compare what arrived, and in what order, with values built by key() and chr(). The
 * list outlives the windows, so a test clears it after its own set-up messages have run. The same
 * window procedure can end a message loop when one chosen window is activated.
 */
#include "tests/backend/recording_window.h"

namespace backend_tests {

namespace {
std::vector<Seen> seen;
// Null means that no activation quits the loop.
HWND quitOnActivation = nullptr;

bool isInputMessage(UINT m) {
    return m == WM_KEYDOWN || m == WM_KEYUP || m == WM_CHAR || m == WM_LBUTTONDOWN ||
           m == WM_LBUTTONUP || m == WM_MOUSEMOVE || m == WM_CLOSE || m == WM_SIZE ||
           m == WM_IME_STARTCOMPOSITION || m == WM_IME_COMPOSITION || m == WM_IME_ENDCOMPOSITION;
}

LRESULT CALLBACK recordingProc(HWND hwnd, UINT m, WPARAM wp, LPARAM lp) {
    if (isInputMessage(m)) {
        LPARAM kept = (m == WM_KEYDOWN || m == WM_KEYUP) ? 0 : lp;
        seen.push_back(Seen{m, wp, kept});
    }
    if (m == WM_ACTIVATE && LOWORD(wp) == WA_ACTIVE && hwnd == quitOnActivation) {
        PostQuitMessage(0);
    }
    if (m == WM_CLOSE) return 0;  // stays open, so a test sees where the close went
    return DefWindowProcW(hwnd, m, wp, lp);
}
}  // namespace

std::vector<Seen>& seenMessages() {
    return seen;
}

HWND createRecordingWindow(LPCWSTR title) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = recordingProc;
    wc.lpszClassName = u"Recorder";
    RegisterClassW(&wc);  // fails harmlessly when it exists already
    return CreateWindowExW(0, u"Recorder", title, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
}

void quitWhenActivated(HWND hwnd) {
    quitOnActivation = hwnd;
}

Seen key(UINT message, UINT vk) {
    return Seen{message, vk, 0};
}

// The lParam of 1 is the repeat count of a single key stroke.
Seen chr(char16_t ch) {
    return Seen{WM_CHAR, ch, 1};
}

}  // namespace backend_tests
