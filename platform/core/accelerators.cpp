// Accelerator tables: key combinations that become WM_COMMAND before any window sees the key.
#include <algorithm>
#include <iterator>
#include <unordered_set>
#include <vector>

#include "platform/api/messages.h"
#include "platform/api/window.h"
#include "platform/core/input.h"

namespace {
struct AcceleratorTable {
    std::vector<ACCEL> entries;
};

// Never destroyed, so tables alive at exit stay reachable; also tells a live table from a stale
// one.
std::unordered_set<AcceleratorTable*>& liveTables() {
    static auto* tables = new std::unordered_set<AcceleratorTable*>;
    return *tables;
}

AcceleratorTable* tableOf(HACCEL handle) {
    auto* t = reinterpret_cast<AcceleratorTable*>(handle);
    return liveTables().count(t) ? t : nullptr;
}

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

// The letters a text box edits with under Ctrl (select all, copy, paste, cut, redo, undo).
const UINT kTextBoxKeys[] = {'A', 'C', 'V', 'X', 'Y', 'Z'};

// A text box keeps the keys it edits with: there Ctrl+A selects all, whatever a table says.
bool focusKeepsKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN || !(GetKeyState(VK_CONTROL) & 0x8000)) return false;
    if (std::find(std::begin(kTextBoxKeys), std::end(kTextBoxKeys), msg.wParam) ==
        std::end(kTextBoxKeys))
        return false;
    HWND focus = GetFocus();
    if (!focus) return false;
    LRESULT code = SendMessageW(focus, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
    return (code & DLGC_HASSETSEL) != 0;
}
}  // namespace

HACCEL CreateAcceleratorTableW(const ACCEL* entries, int count) {
    if (!entries || count <= 0) return nullptr;
    auto* table = new AcceleratorTable{std::vector<ACCEL>(entries, entries + count)};
    liveTables().insert(table);
    return reinterpret_cast<HACCEL>(table);
}

BOOL DestroyAcceleratorTable(HACCEL table) {
    AcceleratorTable* t = tableOf(table);
    if (!t) return FALSE;
    liveTables().erase(t);
    delete t;
    return TRUE;
}

int TranslateAcceleratorW(HWND hwnd, HACCEL table, LPMSG msg) {
    AcceleratorTable* t = tableOf(table);
    if (!hwnd || !t || !msg || !IsWindow(hwnd)) return 0;
    // A window that a question disables takes no command, however its loop is written.
    if (!IsWindowEnabled(hwnd)) return 0;
    if (focusKeepsKey(*msg)) return 0;
    for (const ACCEL& a : t->entries) {
        if (!matches(a, *msg)) continue;
        // The command acts on the text, which then holds the syllable being composed.
        platform::commitComposition();
        SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return 1;
    }
    return 0;
}
