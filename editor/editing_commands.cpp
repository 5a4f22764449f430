// The editing commands: the clipboard, the inserts of date, time and macros, and Save macro.
#include "editor/editing_commands.h"

#include <algorithm>

#include "editor/editor_session.h"
#include "platform/api/clipboard.h"
#include "resources/resource_ids.h"
#include "store/memo_node.h"
#include "store/pattern_expander.h"

namespace {
// The text of a clipboard block, read no further than the block holds.
std::u16string blockText(HANDLE data) {
    auto* chars = static_cast<const WCHAR*>(LocalLock(data));
    if (!chars) return {};
    // The size is in bytes: a block of 6 has room for 3 characters, and the scan stops there even
    // when it has met no zero.
    std::size_t room = LocalSize(data) / sizeof(WCHAR);
    std::size_t length = 0;
    while (length < room && chars[length]) ++length;
    std::u16string text(chars, length);
    LocalUnlock(data);
    return text;
}
}  // namespace

void EditingCommands::attach(const Settings& settings, EditControl& edit, EditorSession& session) {
    settings_ = &settings;
    edit_ = &edit;
    session_ = &session;
    // These are copies: Save macro changes them and leaves the settings as they are.
    for (int i = 0; i < Settings::kMacroCount; ++i) macros_[i] = std::u16string(settings.macros[i]);
}

// An id's distance from the first of its block is the macro's index, so kCmdSaveMacro1 + 2 saves
// into macros_[2].
bool EditingCommands::runMacroCommand(int id) {
    if (id >= kCmdInsertMacro1 && id < kCmdInsertMacro1 + Settings::kMacroCount) {
        insertMacro(id - kCmdInsertMacro1);
        return true;
    }
    if (id >= kCmdSaveMacro1 && id < kCmdSaveMacro1 + Settings::kMacroCount) {
        saveMacro(id - kCmdSaveMacro1);
        return true;
    }
    return false;
}

void EditingCommands::copy() {
    TextRange sel = edit_->selection();
    std::u16string text = edit_->text();
    auto size = static_cast<std::int32_t>(text.size());
    // Both ends are clamped to the text just read: with 10 characters, a selection of 4 to 12
    // copies the 6 from 4 to 10.
    std::int32_t start = std::min(sel.start, size);
    std::int32_t end = std::min(std::max(sel.end, start), size);
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    auto count = static_cast<std::size_t>(end - start);
    // LPTR zeroes the block, so the extra character is already the terminator.
    HLOCAL block = LocalAlloc(LPTR, (count + 1) * sizeof(WCHAR));
    if (block) {
        text.copy(static_cast<WCHAR*>(LocalLock(block)), count, static_cast<std::size_t>(start));
        LocalUnlock(block);
        // Once the clipboard takes the block it owns it; only a refused one is freed here.
        if (!SetClipboardData(CF_TEXT, block)) LocalFree(block);
    }
    CloseClipboard();
}

void EditingCommands::cut() {
    // Copying comes first, as erasing removes the selection it reads.
    copy();
    erase();
}

void EditingCommands::erase() {
    edit_->replaceSelection(u"");
    session_->markModified();
}

void EditingCommands::paste() {
    if (!OpenClipboard(nullptr)) return;
    HANDLE data = GetClipboardData(CF_TEXT);
    // The data belongs to the clipboard, so its text is copied out before closing.
    std::u16string text = data ? blockText(data) : std::u16string();
    CloseClipboard();
    // With nothing to paste, the selection stays and the memo is not marked modified.
    if (text.empty()) return;
    // The edit control cuts what passes its limit, without splitting a pair.
    edit_->replaceSelection(text);
    session_->markModified();
}

void EditingCommands::insertPattern(const WCHAR* pattern) {
    if (!expander_) return;
    WCHAR expanded[kInsertCapacity] = {};
    const MemoNode* memo = session_->memo();
    // The folder name comes from the memo's parent; with no memo open there is none to give.
    if (memo && memo->parent)
        expander_->expandWithFolder(pattern, memo->parent->name.c_str(), expanded, kInsertCapacity);
    else
        expander_->expand(pattern, expanded, kInsertCapacity);
    edit_->replaceSelection(expanded);
    session_->markModified();
}

void EditingCommands::insertMacro(int index) {
    if (!macros_[index]) return;
    insertPattern(macros_[index]->c_str());
}

void EditingCommands::saveMacro(int index) {
    // Cleared first, so saving with nothing selected empties the macro, and inserting it then does
    // nothing.
    macros_[index].reset();
    TextRange sel = edit_->selection();
    if (sel.start == sel.end) return;
    std::u16string text = edit_->text();
    auto size = static_cast<std::int32_t>(text.size());
    std::int32_t start = std::min(std::min(sel.start, sel.end), size);
    std::int32_t end = std::min(std::max(sel.start, sel.end), size);
    macros_[index] =
        text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}
