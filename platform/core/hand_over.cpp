#include "platform/core/hand_over.h"

#include <algorithm>
#include <vector>

#include "platform/api/window.h"
#include "platform/base/text.h"

namespace {
HWND target = nullptr;
UINT targetMessage = 0;
std::vector<std::string> pending;  // arrived before the program named its window
bool raisePending = false;
platform::MemoPlacer placer = nullptr;

// The file, in the memo root, as its device path; outside it, as the host path said.
void post(const std::string& hostFile) {
    if (!targetMessage) return;
    auto device = placer ? placer(hostFile) : std::nullopt;
    std::u16string text = device ? *device : platform::fromUtf8(hostFile);
    auto* copy = new WCHAR[text.size() + 1];
    std::copy(text.begin(), text.end(), copy);
    copy[text.size()] = 0;
    WPARAM kind = device ? HANDOVER_MEMO : HANDOVER_OUTSIDE;
    // Deferred: a memo handed over waits for the answer to an open question.
    if (!PostDeferredMessageW(target, targetMessage, kind, reinterpret_cast<LPARAM>(copy)))
        delete[] copy;
}

void deliver() {
    if (!IsWindow(target)) return;
    if (raisePending) SetForegroundWindow(target);
    raisePending = false;
    for (const std::string& file : pending) post(file);
    pending.clear();
}
}  // namespace

namespace platform {

bool receiveHandOver(const std::string& hostFile) {
    raisePending = true;
    if (!hostFile.empty()) pending.push_back(hostFile);
    deliver();
    return true;
}

void setMemoPlacer(MemoPlacer memoPlacer) {
    placer = memoPlacer;
}

void resetHandOver() {
    target = nullptr;
    targetMessage = 0;
    pending.clear();
    raisePending = false;
}

}  // namespace platform

BOOL SetHandOverWindow(HWND window, UINT message) {
    if (!IsWindow(window)) return FALSE;
    target = window;
    targetMessage = message;
    deliver();
    return TRUE;
}

void FreeHandOver(LPARAM text) {
    delete[] reinterpret_cast<WCHAR*>(text);
}
