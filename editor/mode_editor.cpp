// The editor mode's window, its two views, the change tracking in the title and the routing of
// the commands of menu 132.
#include "editor/mode_editor.h"

#include <vector>

#include "config/settings.h"
#include "editor/editor_title.h"
#include "find/search_handoff.h"
#include "frame/control_ids.h"
#include "resources/resource_ids.h"
#include "store/memo_store.h"
#include "wiki/memo_document.h"

namespace {
constexpr DWORD kEditStyle =
    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_AUTOVSCROLL | ES_MULTILINE;

LRESULT CALLBACK gestureProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* editor = reinterpret_cast<ModeEditor*>(GetWindowLongW(hwnd, GWL_USERDATA));
    if (!editor) return DefWindowProcW(hwnd, msg, wParam, lParam);
    return editor->handleEditMessage(msg, wParam, lParam);
}
}  // namespace

void ModeEditor::create(HINSTANCE instance, HWND parent) {
    createModeWindow(instance, parent, u"ModeEditor", kModeEditorId, editorModeProc);
}

void ModeEditor::attach(Settings& settings, MemoStore& store, MemoDocument& document) {
    Mode::attach(settings, store, document);
    computeLayout();
    for (int i = 0; i < Settings::kMacroCount; ++i) macros_[i] = std::u16string(settings.macros[i]);
    const RECT& r = editRect_;
    edit_ = CreateWindowExW(
        0, u"edit", u"", kEditStyle, r.left, r.top, r.right - r.left, r.bottom - r.top, window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditControlId)), instance_, nullptr);
    if (edit_) {
        // A memo buffer holds this much; more could not be saved whole.
        SendMessageW(edit_, EM_LIMITTEXT, kMemoTextLimit, 0);
        editProc_ = reinterpret_cast<WNDPROC>(
            SetWindowLongW(edit_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(gestureProc)));
        SetWindowLongW(edit_, GWL_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    viewer_.create(instance_, parent_, window_, viewRect_.left, viewRect_.top, viewRect_.right,
                   viewRect_.bottom);
    viewer_.attach(*this, settings, store, document);
    // Until a memo is opened the edit control is the one seen, so typed text is not hidden.
    if (viewer_.window()) ShowWindow(viewer_.window(), SW_HIDE);
}

void ModeEditor::show(int flag) {
    Mode::show(flag);
    if (!flag) {
        cancelHold();
        return;
    }
    if (renderedViewShown())
        viewer_.focus();
    else if (edit_)
        SetFocus(edit_);
}

int ModeEditor::layout(UINT, WPARAM, LPARAM) {
    // The find bar's show and hide adjust the rectangles themselves.
    if (findBar_.shown()) return 0;
    computeLayout();
    placeControls();
    return 0;
}

void ModeEditor::computeLayout() {
    RECT client{};
    if (window_) GetClientRect(window_, &client);
    LONG left = settings_->editorBorderLeft;
    LONG top = settings_->editorBorderTop;
    LONG right = client.right - settings_->editorBorderRight;
    LONG bottom = client.bottom - settings_->editorBorderBottom;
    editRect_ = RECT{left, top, right, bottom};
    viewRect_ = editRect_;
}

void ModeEditor::placeControls() {
    const RECT& e = editRect_;
    if (edit_) SetWindowPos(edit_, nullptr, e.left, e.top, e.right - e.left, e.bottom - e.top, 0);
    const RECT& v = viewRect_;
    viewer_.moveToSize(v.left, v.top, v.right - v.left, v.bottom - v.top);
}

int ModeEditor::notify(UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header || header->idFrom != kMemoViewerId) return 0;
    return viewer_.notify(msg, wParam, lParam);
}

int ModeEditor::editNotify(UINT, WPARAM wParam, LPARAM) {
    if (HIWORD(wParam) != EN_UPDATE || loading_) return 0;
    markModified();
    return 0;
}

void ModeEditor::markModified() {
    modified_ = true;
    setTitle();
}

void ModeEditor::setTitle() {
    SetWindowTextW(parent_, editorTitle(memoName(), modified_).c_str());
}

bool ModeEditor::hasMemo() const {
    return store_ && store_->current && !store_->current->isFolder();
}

std::u16string ModeEditor::memoName() const {
    return hasMemo() ? store_->current->name : std::u16string();
}

void ModeEditor::openMemo() {
    loading_ = true;
    SetWindowTextW(edit_, document_->text ? document_->text : u"");
    loading_ = false;
    modified_ = false;
    rememberDiskText();
    if (document_->text && document_->text[0])
        showRenderedView();
    else
        showEditView();
    viewer_.setHighlight(0, 0);
    if (std::optional<HandedSearch> handed = takeHandedSearch())
        selectFirstMatch(handed->text, handed->match);
}

void ModeEditor::showEditView() {
    // What is typed there moves the text under a match marked in the rendered view.
    viewer_.setHighlight(0, 0);
    ShowWindow(viewer_.window(), SW_HIDE);
    ShowWindow(edit_, SW_SHOW);
    InvalidateRect(window_, nullptr, TRUE);
    SetFocus(edit_);
    nextView_ = View::Rendered;
}

void ModeEditor::showRenderedView() {
    document_->setText(editText().c_str());
    document_->parse();
    ShowWindow(edit_, SW_HIDE);
    cancelHold();
    ShowWindow(viewer_.window(), SW_SHOW);
    viewer_.invalidateContent();
    viewer_.focus();
    nextView_ = View::Edit;
}

std::u16string ModeEditor::editText() const {
    std::vector<WCHAR> buffer(kMemoTextLimit + 1, 0);
    GetWindowTextW(edit_, buffer.data(), kMemoTextLimit + 1);
    return std::u16string(buffer.data());
}

TextRange ModeEditor::selection() const {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return TextRange{static_cast<std::int32_t>(start), static_cast<std::int32_t>(end)};
}

void ModeEditor::replaceSelection(std::u16string_view text) {
    std::u16string copy(text);
    SendMessageW(edit_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(copy.c_str()));
}

int ModeEditor::command(UINT, WPARAM wParam, LPARAM) {
    int id = LOWORD(wParam);
    if (id >= kCmdInsertMacro1 && id < kCmdInsertMacro1 + Settings::kMacroCount) {
        insertMacro(id - kCmdInsertMacro1);
        return -1;
    }
    if (id >= kCmdSaveMacro1 && id < kCmdSaveMacro1 + Settings::kMacroCount) {
        saveMacro(id - kCmdSaveMacro1);
        return -1;
    }
    switch (id) {
        case kCmdSmart:
            if (nextView_ == View::Edit)
                showEditView();
            else if (nextView_ == View::Rendered)
                showRenderedView();
            break;
        case kCmdSave:
            save();
            break;
        case kCmdClose:
            leave(false);
            break;
        case kCmdSaveClose:
            if (save()) close();
            break;
        case kCmdUndo:
            SendMessageW(edit_, EM_UNDO, 0, 0);
            break;
        case kCmdCut:
            cut();
            break;
        case kCmdCopy:
            copy();
            break;
        case kCmdPaste:
            paste();
            break;
        case kCmdEditDelete:
            erase();
            break;
        case kCmdInsertDate:
            insertPattern(settings_->macroDate);
            break;
        case kCmdInsertTime:
            insertPattern(settings_->macroTime);
            break;
        case kCmdFind:
            showFindBar();
            break;
        case kCmdFindNext:
            findNext();
            break;
        case kCmdFindPrev:
            findPrev();
            break;
        case kCmdEditorOption:
            openOptions();
            break;
        case kCmdEditorExit:
            leave(true);
            break;
    }
    return -1;
}
