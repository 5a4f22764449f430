// The clipboard: one block of local memory per format, owned by the clipboard once set.
#include "platform/core/clipboard.h"

#include <cstring>
#include <map>
#include <new>
#include <unordered_map>

#include "platform/api/clipboard.h"
#include "platform/core/window_manager.h"

namespace {
std::unordered_map<void*, SIZE_T>& blocks() {
    // Never destroyed, so what is still open at exit stays reachable.
    static auto* live = new std::unordered_map<void*, SIZE_T>;
    return *live;
}

struct Clipboard {
    bool open = false;
    HWND owner = nullptr;
    std::map<UINT, HANDLE> data;
};

Clipboard& clipboard() {
    static Clipboard c;
    return c;
}

bool isBlock(HLOCAL memory) {
    return memory && blocks().count(memory) != 0;
}

void freeData() {
    for (auto& [format, block] : clipboard().data) LocalFree(block);
    clipboard().data.clear();
}
}  // namespace

HLOCAL LocalAlloc(UINT flags, SIZE_T bytes) {
    auto* block = new (std::nothrow) unsigned char[bytes ? bytes : 1];
    if (!block) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (flags & LMEM_ZEROINIT) std::memset(block, 0, bytes ? bytes : 1);
    blocks()[block] = bytes;
    return block;
}

HLOCAL LocalFree(HLOCAL memory) {
    if (!memory) return nullptr;
    if (!isBlock(memory)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return memory;
    }
    blocks().erase(memory);
    delete[] static_cast<unsigned char*>(memory);
    return nullptr;
}

SIZE_T LocalSize(HLOCAL memory) {
    auto it = blocks().find(memory);
    return it == blocks().end() ? 0 : it->second;
}

LPVOID LocalLock(HLOCAL memory) {
    return isBlock(memory) ? memory : nullptr;
}

BOOL LocalUnlock(HLOCAL memory) {
    // Fixed blocks never move, so there is no lock count: the answer is always "unlocked".
    SetLastError(isBlock(memory) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE);
    return FALSE;
}

BOOL OpenClipboard(HWND owner) {
    Clipboard& c = clipboard();
    if (c.open) return FALSE;
    c.open = true;
    c.owner = owner;
    return TRUE;
}

BOOL CloseClipboard() {
    Clipboard& c = clipboard();
    if (!c.open) return FALSE;
    c.open = false;
    c.owner = nullptr;
    return TRUE;
}

BOOL EmptyClipboard() {
    if (!clipboard().open) return FALSE;
    freeData();
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
    Clipboard& c = clipboard();
    if (!c.open || !isBlock(data)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto it = c.data.find(format);
    if (it != c.data.end() && it->second != data) LocalFree(it->second);
    c.data[format] = data;
    return data;
}

HANDLE GetClipboardData(UINT format) {
    Clipboard& c = clipboard();
    if (!c.open) return nullptr;
    auto it = c.data.find(format);
    return it == c.data.end() ? nullptr : it->second;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    return clipboard().data.count(format) ? TRUE : FALSE;
}

namespace platform {

std::optional<std::u16string> clipboardText() {
    if (!OpenClipboard(nullptr)) return std::nullopt;
    HANDLE block = GetClipboardData(CF_TEXT);
    std::optional<std::u16string> text;
    if (block) {
        const auto* units = static_cast<const char16_t*>(LocalLock(block));
        size_t capacity = LocalSize(block) / sizeof(char16_t);
        size_t length = 0;
        while (length < capacity && units[length]) ++length;
        text = std::u16string(units, length);
        LocalUnlock(block);
    }
    CloseClipboard();
    return text;
}

bool setClipboardText(std::u16string_view text, HWND owner) {
    if (!OpenClipboard(owner)) return false;
    EmptyClipboard();
    HLOCAL block = LocalAlloc(LPTR, (text.size() + 1) * sizeof(char16_t));
    bool ok = block != nullptr;
    if (ok) {
        std::memcpy(block, text.data(), text.size() * sizeof(char16_t));
        ok = SetClipboardData(CF_TEXT, block) != nullptr;
        if (!ok) LocalFree(block);
    }
    CloseClipboard();
    return ok;
}

void resetClipboard() {
    freeData();
    clipboard() = Clipboard{};
}

}  // namespace platform
