// The editing commands: the clipboard, the inserts of date, time and macros, and Save macro.
#include <algorithm>

#include "config/settings.h"
#include "editor/mode_editor.h"
#include "platform/api/clipboard.h"
#include "store/memo_store.h"
#include "store/pattern_expander.h"

namespace {
// The text of a clipboard block, read no further than the block holds.
std::u16string blockText(HANDLE data) {
    // The block is movable to this code: its characters may be read only between LocalLock and
    // LocalUnlock, so they are copied into a string first.
    auto* chars = static_cast<const WCHAR*>(LocalLock(data));
    if (!chars) return {};
    // LocalSize counts bytes, so a 10-byte block has room for 5 characters. The scan ends at a
    // null or at that room, and a block without a terminator still gives its text.
    std::size_t room = LocalSize(data) / sizeof(WCHAR);
    std::size_t length = 0;
    while (length < room && chars[length]) ++length;
    std::u16string text(chars, length);
    LocalUnlock(data);
    return text;
}
}  // namespace

void ModeEditor::copy() {
    TextRange sel = selection();
    std::u16string text = editText();
    auto size = static_cast<std::int32_t>(text.size());
    // Selection and text come from separate calls, so both ends are held within the text: with 10
    // characters, a selection of 8 to 15 becomes 8 to 10, and the count cannot be negative.
    std::int32_t start = std::min(sel.start, size);
    std::int32_t end = std::min(std::max(sel.end, start), size);
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    auto count = static_cast<std::size_t>(end - start);
    // LPTR zeroes the block, so the extra character is already the terminator that text.copy does
    // not write.
    HLOCAL block = LocalAlloc(LPTR, (count + 1) * sizeof(WCHAR));
    if (block) {
        text.copy(static_cast<WCHAR*>(LocalLock(block)), count, static_cast<std::size_t>(start));
        LocalUnlock(block);
        // Once SetClipboardData succeeds the system owns the block; it is freed here only on
        // failure.
        if (!SetClipboardData(CF_TEXT, block)) LocalFree(block);
    }
    CloseClipboard();
}

// The copy comes first because erase removes the selection it reads.
void ModeEditor::cut() {
    copy();
    erase();
}

void ModeEditor::erase() {
    replaceSelection(u"");
    markModified();
}

void ModeEditor::paste() {
    if (!OpenClipboard(nullptr)) return;
    HANDLE data = GetClipboardData(CF_TEXT);
    // The handle belongs to the clipboard, so its text is copied out before the clipboard is
    // closed.
    std::u16string text = data ? blockText(data) : std::u16string();
    CloseClipboard();
    if (text.empty()) return;
    // The edit control cuts what passes its limit, without splitting a pair.
    replaceSelection(text);
    markModified();
}

void ModeEditor::insertPattern(const WCHAR* pattern) {
    if (!expander_) return;
    WCHAR expanded[kInsertCapacity] = {};
    bool inFolder = hasMemo() && store_->current->parent;
    if (inFolder)
        expander_->expandWithFolder(pattern, store_->current->parent->name.c_str(), expanded,
                                    kInsertCapacity);
    else
        expander_->expand(pattern, expanded, kInsertCapacity);
    replaceSelection(expanded);
    markModified();
}

void ModeEditor::insertMacro(int index) {
    if (!macros_[index]) return;
    insertPattern(macros_[index]->c_str());
}

void ModeEditor::saveMacro(int index) {
    // Clearing first means that saving with nothing selected empties the slot, after which
    // insertMacro does nothing for it.
    macros_[index].reset();
    TextRange sel = selection();
    if (sel.start == sel.end) return;
    std::u16string text = editText();
    auto size = static_cast<std::int32_t>(text.size());
    std::int32_t start = std::min(std::min(sel.start, sel.end), size);
    std::int32_t end = std::min(std::max(sel.start, sel.end), size);
    macros_[index] =
        text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}
