// Saving and leaving: Save with its questions and failures, the unsaved-changes question of
// Close and Exit, and the memo that Save makes when none was open.
#include "editor/editor_session.h"

#include <algorithm>
#include <vector>

#include "editor/editor_title.h"
#include "resources/program_strings.h"
#include "resources/string_ids.h"
#include "store/memo_store.h"
#include "store/open_memo.h"
#include "wiki/memo_document.h"

namespace {
// The memo's text as its file holds it now; none when it cannot be read as a memo.
std::optional<std::u16string> textOnDisk(std::u16string_view path) {
    std::vector<WCHAR> buffer(kMemoCapacity, 0);
    if (MemoStore::readMemo(std::u16string(path).c_str(), buffer.data()) != 0) return std::nullopt;
    buffer.back() = 0;
    return std::u16string(buffer.data());
}

int ask(HWND owner, StringId question, UINT buttons) {
    return MessageBoxW(owner, std::u16string(programString(question)).c_str(), u"Warning", buttons);
}
}  // namespace

void EditorSession::attach(HWND window, MemoStore& store, MemoDocument& document, OpenMemo& open,
                           EditControl& edit) {
    window_ = window;
    store_ = &store;
    document_ = &document;
    open_ = &open;
    edit_ = &edit;
}

void EditorSession::load(const WCHAR* text) {
    loading_ = true;
    edit_->setText(text);
    loading_ = false;
    modified_ = false;
    rememberDiskText();
}

void EditorSession::textChanged() {
    if (!loading_) markModified();
}

void EditorSession::markModified() {
    modified_ = true;
    setTitle();
}

void EditorSession::setTitle() {
    const MemoNode* node = memo();
    SetWindowTextW(
        GetParent(window_),
        editorTitle(node ? node->name.view() : std::u16string_view(), modified_).c_str());
}

const MemoNode* EditorSession::memo() const {
    const MemoNode* node = open_ ? open_->node() : nullptr;
    return node && !node->isFolder() ? node : nullptr;
}

bool EditorSession::fileChanged() {
    if (!memo()) return false;
    std::optional<std::u16string> text = textOnDisk(open_->path());
    // A file that cannot be read as a memo now keeps the text as it was read.
    if (!text || text == open_->diskText()) return false;
    if (!modified_) reload(*text);
    return true;
}

void EditorSession::reload(const std::u16string& text) {
    TextRange caret = edit_->selection();
    HWND edit = edit_->window();
    auto top = static_cast<int>(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0));
    document_->setPath(std::u16string(open_->path()).c_str());
    document_->setText(text.c_str());
    document_->parse();
    load(text.c_str());
    auto size = static_cast<std::int32_t>(text.size());
    edit_->select({std::min(caret.start, size), std::min(caret.end, size)});
    auto shown = static_cast<int>(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0));
    SendMessageW(edit, EM_LINESCROLL, 0, top - shown);
}

void EditorSession::followMove() {
    if (!memo()) return;
    document_->setPath(std::u16string(open_->path()).c_str());
    setTitle();
}

bool EditorSession::save() {
    if (!memo() && !makeMemoForText()) return false;
    std::u16string text = edit_->text();
    if (!writeAllowed()) return false;
    if (MemoStore::writeMemo(open_->path().c_str(), text.c_str()) != 0) {
        reportSaveFailure();
        return false;
    }
    rememberDiskText();
    modified_ = false;
    setTitle();
    return true;
}

void EditorSession::reportSaveFailure() {
    MessageBoxW(window_, std::u16string(programString(kSaveFailedString)).c_str(), u"Error",
                MB_OK | MB_ICONERROR);
}

// Another program may have changed the file since it was read (memo folders are often kept
// in step between machines); overwriting that is the user's choice.
bool EditorSession::writeAllowed() {
    if (textOnDisk(open_->path()) == open_->diskText()) return true;
    return ask(window_, kChangedOnDiskString, MB_YESNO | MB_ICONWARNING) == IDYES;
}

void EditorSession::rememberDiskText() {
    open_->setDiskText(textOnDisk(open_->path()));
}

// Text typed with no memo open goes into a new memo in the memo root, never nowhere.
bool EditorSession::makeMemoForText() {
    MemoNode* node = store_->root ? store_->createFile(store_->root) : nullptr;
    if (!node) {
        reportSaveFailure();
        return false;
    }
    open_->select(node);
    document_->setPath(node->path().c_str());
    rememberDiskText();
    if (newMemoListener_) newMemoListener_(node);
    return true;
}

bool EditorSession::confirmLeave() {
    if (!modified_) return true;
    int answer = ask(window_, kUnsavedQuestionString, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDYES) return save();
    return answer == IDNO;
}
