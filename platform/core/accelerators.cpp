// Accelerator tables: key combinations that become WM_COMMAND before any window sees the key.
#include <vector>

#include "platform/api/window.h"

namespace {
struct AcceleratorTable {
    std::vector<ACCEL> entries;
};

bool matches(const ACCEL& a, const MSG& msg) {
    bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    if (a.fVirt & FVIRTKEY) {
        if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
        if (msg.wParam != a.key) return false;
        return ctrl == ((a.fVirt & FCONTROL) != 0) && shift == ((a.fVirt & FSHIFT) != 0);
    }
    return msg.message == WM_CHAR && msg.wParam == a.key;
}
}  // namespace

HACCEL CreateAcceleratorTableW(const ACCEL* entries, int count) {
    if (!entries || count <= 0) return nullptr;
    auto* table = new AcceleratorTable{std::vector<ACCEL>(entries, entries + count)};
    return reinterpret_cast<HACCEL>(table);
}

BOOL DestroyAcceleratorTable(HACCEL table) {
    delete reinterpret_cast<AcceleratorTable*>(table);
    return TRUE;
}

int TranslateAcceleratorW(HWND hwnd, HACCEL table, LPMSG msg) {
    if (!hwnd || !table || !msg || !IsWindow(hwnd)) return 0;
    for (const ACCEL& a : reinterpret_cast<AcceleratorTable*>(table)->entries) {
        if (!matches(a, *msg)) continue;
        SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return 1;
    }
    return 0;
}
