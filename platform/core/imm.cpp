// The input method context of a window: what it composes is the platform's preedit text.
#include "platform/api/imm.h"

#include <algorithm>
#include <cstring>

#include "platform/api/messages.h"
#include "platform/core/input.h"
#include "platform/core/window_manager.h"

namespace {
// There is one composition for the focus window; a context is the window's handle in disguise.
HIMC contextOf(HWND hwnd) {
    return reinterpret_cast<HIMC>(hwnd);
}
}  // namespace

HIMC ImmGetContext(HWND hwnd) {
    return platform::windowOf(hwnd) ? contextOf(hwnd) : nullptr;
}

LONG ImmGetCompositionStringW(HIMC context, DWORD index, LPVOID buffer, DWORD bufferBytes) {
    if (!platform::windowOf(reinterpret_cast<HWND>(context))) return -1;
    const std::u16string& text = platform::compositionText();
    if (index != GCS_COMPSTR) return 0;
    auto bytes = static_cast<DWORD>(text.size() * sizeof(char16_t));
    if (!buffer || bufferBytes == 0) return static_cast<LONG>(bytes);
    DWORD copied = std::min(bytes, bufferBytes) / sizeof(char16_t) * sizeof(char16_t);
    std::memcpy(buffer, text.data(), copied);
    return static_cast<LONG>(copied);
}

BOOL ImmReleaseContext(HWND hwnd, HIMC context) {
    return (platform::windowOf(hwnd) && context == contextOf(hwnd)) ? TRUE : FALSE;
}

BOOL ImmNotifyIME(HIMC context, DWORD action, DWORD index, DWORD) {
    if (!platform::windowOf(reinterpret_cast<HWND>(context))) return FALSE;
    if (action != NI_COMPOSITIONSTR || index != CPS_COMPLETE) return FALSE;
    platform::commitComposition();
    return TRUE;
}
