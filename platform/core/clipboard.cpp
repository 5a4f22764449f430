// The clipboard: one block of local memory per format, owned by the clipboard once set.
#include "platform/core/clipboard.h"

#include <cstring>
#include <map>
#include <new>
#include <unordered_map>

#include "platform/api/clipboard.h"
#include "platform/core/window_manager.h"

namespace {
// Maps the address of each live block to the size asked for. isBlock, LocalSize and LocalFree use
// it to tell real blocks from other pointers without touching the memory.
std::unordered_map<void*, SIZE_T>& blocks() {
    // Never destroyed, so what is still open at exit stays reachable.
    static auto* live = new std::unordered_map<void*, SIZE_T>;
    return *live;
}

struct Clipboard {
    bool open = false;
    HWND owner = nullptr;
    std::map<UINT, HANDLE> data;
    bool textChanged = false;  // since it was opened
};

struct HostState {
    platform::HostClipboard host;
    std::optional<std::u16string> lastSeen;  // the desktop's text as last published or taken
};

HostState& hostState() {
    static HostState state;
    return state;
}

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

// Stops at the first zero unit or at the block's end, so an unterminated block is not read past
// its size. A 6-byte block holding "ab" and a zero gives capacity 3 and length 2; an odd last byte
// is dropped by the division.
std::u16string textOfBlock(HANDLE block) {
    if (!block) return {};
    const auto* units = static_cast<const char16_t*>(block);
    size_t capacity = LocalSize(block) / sizeof(char16_t);
    size_t length = 0;
    while (length < capacity && units[length]) ++length;
    return std::u16string(units, length);
}

// LPTR zeroes the block, so the extra unit serves as the terminator: two units of text take (2 +
// 1) * 2 = 6 bytes. The caller owns the block until SetClipboardData accepts it.
HANDLE blockOfText(std::u16string_view text) {
    HLOCAL block = LocalAlloc(LPTR, (text.size() + 1) * sizeof(char16_t));
    if (block) std::memcpy(block, text.data(), text.size() * sizeof(char16_t));
    return block;
}

// Text copied in another program replaces what the device's clipboard holds.
void takeHostText() {
    HostState& h = hostState();
    if (!h.host.fetch) return;
    std::optional<std::u16string> text = h.host.fetch();
    // Text equal to lastSeen was published from here or taken already; taking it again would
    // needlessly drop the other formats.
    if (!text || text == h.lastSeen) return;
    h.lastSeen = text;
    HANDLE block = blockOfText(*text);
    if (!block) return;
    freeData();
    clipboard().data[CF_TEXT] = block;
}

void publishText() {
    HostState& h = hostState();
    if (!h.host.publish) return;
    auto it = clipboard().data.find(CF_TEXT);
    // With no text entry an empty string is published, so emptying the clipboard reaches the
    // desktop too.
    std::u16string text = textOfBlock(it == clipboard().data.end() ? nullptr : it->second);
    h.host.publish(text);
    // The desktop may give it back changed (its line ends, no lone surrogates): that form is
    // still this copy, which must paste here as it was.
    h.lastSeen = h.host.fetch ? h.host.fetch() : std::optional<std::u16string>(text);
}
}  // namespace

HLOCAL LocalAlloc(UINT flags, SIZE_T bytes) {
    auto* block = new (std::nothrow) unsigned char[bytes ? bytes : 1];
    if (!block) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (flags & LMEM_ZEROINIT) std::memset(block, 0, bytes ? bytes : 1);
    // The size recorded is the one asked for, so LocalSize gives 0 for an empty request although
    // one byte is allocated.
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
    // Taken before the clipboard counts as open, so the data does not change under the opener.
    // textChanged stays false, so the desktop's own text is not published back to it.
    takeHostText();
    c.open = true;
    c.owner = owner;
    c.textChanged = false;
    return TRUE;
}

BOOL CloseClipboard() {
    Clipboard& c = clipboard();
    if (!c.open) return FALSE;
    c.open = false;
    c.owner = nullptr;
    // Publishing waits for the close, so EmptyClipboard followed by SetClipboardData reaches the
    // desktop once, with the final text.
    if (c.textChanged) publishText();
    c.textChanged = false;
    return TRUE;
}

BOOL EmptyClipboard() {
    if (!clipboard().open) return FALSE;
    // This must come before freeData, which removes the entry being counted.
    clipboard().textChanged = clipboard().textChanged || clipboard().data.count(CF_TEXT) != 0;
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
    // Setting the same block again must not free it, or the entry would hold a dead pointer. From
    // here the clipboard owns the block; after the failure return above it is still the caller's.
    if (it != c.data.end() && it->second != data) LocalFree(it->second);
    c.data[format] = data;
    if (format == CF_TEXT) c.textChanged = true;
    return data;
}

// The block returned stays the clipboard's and is freed when the format is replaced or the
// clipboard emptied, so callers copy what they need before closing.
HANDLE GetClipboardData(UINT format) {
    Clipboard& c = clipboard();
    if (!c.open) return nullptr;
    auto it = c.data.find(format);
    return it == c.data.end() ? nullptr : it->second;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    if (!clipboard().open) takeHostText();
    return clipboard().data.count(format) ? TRUE : FALSE;
}

namespace platform {

std::optional<std::u16string> clipboardText() {
    if (!OpenClipboard(nullptr)) return std::nullopt;
    HANDLE block = GetClipboardData(CF_TEXT);
    std::optional<std::u16string> text;
    if (block) text = textOfBlock(block);
    CloseClipboard();
    return text;
}

bool setClipboardText(std::u16string_view text, HWND owner) {
    if (!OpenClipboard(owner)) return false;
    EmptyClipboard();
    HANDLE block = blockOfText(text);
    bool ok = block != nullptr;
    if (ok) {
        ok = SetClipboardData(CF_TEXT, block) != nullptr;
        if (!ok) LocalFree(block);
    }
    CloseClipboard();
    return ok;
}

void resetClipboard() {
    // The map holds bare handles, so assigning a fresh Clipboard without this would leak the
    // blocks.
    freeData();
    clipboard() = Clipboard{};
    hostState() = HostState{};
}

void setHostClipboard(HostClipboard host) {
    // With no last seen text, the first text fetched counts as new and is taken.
    hostState() = HostState{std::move(host), std::nullopt};
}

}  // namespace platform
