// Saving and leaving: Save with its questions and failures, the unsaved-changes question of
// Close and Exit, and the memo that Save makes when none was open.
#include <vector>

#include "config/options_dialog.h"
#include "editor/mode_editor.h"
#include "frame/messages.h"
#include "store/memo_store.h"
#include "wiki/memo_document.h"

namespace {
constexpr char16_t kSaveFailed[] = u"파일을 저장하지 못했습니다.";
constexpr char16_t kChangedOnDisk[] = u"다른 프로그램이 파일을 바꾸었습니다. 덮어쓸까요?";
constexpr char16_t kUnsavedQuestion[] = u"저장하지 않았습니다. 저장하고 닫습니까?";

// The memo's text as its file holds it now; none when it cannot be read as a memo.
std::optional<std::u16string> textOnDisk(LPCWSTR path) {
    std::vector<WCHAR> buffer(kMemoCapacity, 0);
    if (MemoStore::readMemo(path, buffer.data()) != 0) return std::nullopt;
    buffer.back() = 0;
    return std::u16string(buffer.data());
}
}  // namespace

bool ModeEditor::save() {
    if (!hasMemo() && !makeMemoForText()) return false;
    std::u16string text = editText();
    if (!writeAllowed()) return false;
    if (MemoStore::writeMemo(document_->path, text.c_str()) != 0) {
        MessageBoxW(window_, kSaveFailed, u"Error", MB_OK | MB_ICONERROR);
        return false;
    }
    rememberDiskText();
    modified_ = false;
    setTitle();
    return true;
}

// Another program may have changed the file since it was read (memo folders are often kept
// in step between machines); overwriting that is the user's choice.
bool ModeEditor::writeAllowed() {
    if (textOnDisk(document_->path) == diskText_) return true;
    return MessageBoxW(window_, kChangedOnDisk, u"Warning", MB_YESNO | MB_ICONWARNING) == IDYES;
}

void ModeEditor::rememberDiskText() {
    diskText_ = textOnDisk(document_->path);
}

// Text typed with no memo open goes into a new memo in the memo root, never nowhere.
bool ModeEditor::makeMemoForText() {
    MemoNode* node = store_->root ? store_->createFile(store_->root) : nullptr;
    if (!node) {
        MessageBoxW(window_, kSaveFailed, u"Error", MB_OK | MB_ICONERROR);
        return false;
    }
    store_->current = node;
    document_->setPath(node->path.c_str());
    rememberDiskText();
    if (newMemoListener_) newMemoListener_(node);
    return true;
}

bool ModeEditor::confirmLeave() {
    if (!modified_) return true;
    int answer =
        MessageBoxW(window_, kUnsavedQuestion, u"Warning", MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDYES) return save();
    return answer == IDNO;
}

void ModeEditor::leave(bool exitProgram) {
    if (!confirmLeave()) return;
    if (!exitProgram) {
        close();
        return;
    }
    // The changes were saved or dropped on purpose: the main window need not ask again.
    modified_ = false;
    SendMessageW(parent_, WM_CLOSE, 0, 0);
}

void ModeEditor::close() {
    hideFindBar();
    modified_ = false;
    SendMessageW(parent_, WM_SHOWBROWSER, 0, 0);
}

void ModeEditor::openOptions() {
    showOptionsDialog(instance_, parent_, *settings_);
}
