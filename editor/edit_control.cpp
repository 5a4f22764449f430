/*
 * Reads and changes the text and selection of a native edit control through window calls and
 * messages. No copy of either is kept, so each call works on the control's present state, and the
 * window must be set first.
 */
#include "editor/edit_control.h"

#include <vector>

#include "config/device_limits.h"

std::u16string EditControl::text() const {
    // One place beyond the limit holds the terminating zero.
    std::vector<WCHAR> buffer(kMemoTextLimit + 1, 0);
    GetWindowTextW(window_, buffer.data(), kMemoTextLimit + 1);
    return std::u16string(buffer.data());
}

void EditControl::setText(const WCHAR* text) {
    SetWindowTextW(window_, text);
}

TextRange EditControl::selection() const {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(window_, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return TextRange{static_cast<std::int32_t>(start), static_cast<std::int32_t>(end)};
}

void EditControl::select(TextRange range) {
    SendMessageW(window_, EM_SETSEL, static_cast<WPARAM>(range.start), range.end);
}

void EditControl::show(TextRange range) {
    select(range);
    SendMessageW(window_, EM_SCROLLCARET, 0, 0);
}

void EditControl::replaceSelection(std::u16string_view text) {
    // A view need not end in a zero, which the message's string must.
    std::u16string copy(text);
    SendMessageW(window_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(copy.c_str()));
}

void EditControl::undo() {
    SendMessageW(window_, EM_UNDO, 0, 0);
}
