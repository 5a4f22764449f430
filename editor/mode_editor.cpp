// The editor mode's window, its two views and their places.
#include "editor/mode_editor.h"

#include "config/options_dialog.h"
#include "config/settings.h"
#include "editor/editor_procedure.h"
#include "frame/control_ids.h"
#include "frame/messages.h"
#include "store/open_memo.h"
#include "wiki/memo_document.h"

namespace {
constexpr DWORD kEditStyle =
    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_AUTOVSCROLL | ES_MULTILINE;
}  // namespace

void ModeEditor::create(HINSTANCE instance, HWND parent) {
    createModeWindow(instance, parent, u"ModeEditor", kModeEditorId, editorModeProc);
}

void ModeEditor::attach(Settings& settings, MemoStore& store, MemoDocument& document,
                        OpenMemo& open) {
    Mode::attach(settings, store, document, open);
    computeLayout();
    createEditControl();
    session_.attach(window_, store, document, open, edit_);
    editing_.attach(settings, edit_, session_);
    find_.attach(instance_, window_, edit_, *this);
    gesture_.install(instance_, window_, edit_, settings, *this);
    viewer_.create(instance_, parent_, window_, viewRect_.left, viewRect_.top, viewRect_.right,
                   viewRect_.bottom);
    viewer_.attach(*this, settings, store, document);
    // Until a memo is opened the edit control is the one seen, so typed text is not hidden.
    if (viewer_.window()) ShowWindow(viewer_.window(), SW_HIDE);
}

void ModeEditor::createEditControl() {
    const RECT& r = editRect_;
    edit_.setWindow(CreateWindowExW(
        0, u"edit", u"", kEditStyle, r.left, r.top, r.right - r.left, r.bottom - r.top, window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditControlId)), instance_, nullptr));
    // A memo buffer holds this much; more could not be saved whole.
    if (edit_.window()) SendMessageW(edit_.window(), EM_LIMITTEXT, kMemoTextLimit, 0);
}

void ModeEditor::show(int flag) {
    Mode::show(flag);
    if (!flag) {
        gesture_.cancel();
        return;
    }
    focusShownView();
}

void ModeEditor::focusShownView() {
    if (renderedViewShown())
        viewer_.focus();
    else if (edit_.window())
        SetFocus(edit_.window());
}

int ModeEditor::layout(UINT, WPARAM, LPARAM) {
    // The find bar's show and hide adjust the rectangles themselves.
    if (find_.bar().shown()) return 0;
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
    if (edit_.window())
        SetWindowPos(edit_.window(), nullptr, e.left, e.top, e.right - e.left, e.bottom - e.top, 0);
    const RECT& v = viewRect_;
    viewer_.moveToSize(v.left, v.top, v.right - v.left, v.bottom - v.top);
}

void ModeEditor::moveViewBottoms(int by) {
    editRect_.bottom += by;
    viewRect_.bottom += by;
    placeControls();
}

int ModeEditor::notify(UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header || header->idFrom != kMemoViewerId) return 0;
    return viewer_.notify(msg, wParam, lParam);
}

int ModeEditor::editNotify(UINT, WPARAM wParam, LPARAM) {
    if (HIWORD(wParam) == EN_UPDATE) session_.textChanged();
    return 0;
}

void ModeEditor::openMemo() {
    session_.load(document_->text ? document_->text : u"");
    if (document_->text && document_->text[0])
        showRenderedView();
    else
        showEditView();
    if (std::optional<std::u16string> handed = open_->takeSearch()) find_.selectFirstMatch(*handed);
}

void ModeEditor::showEditView() {
    ShowWindow(viewer_.window(), SW_HIDE);
    ShowWindow(edit_.window(), SW_SHOW);
    InvalidateRect(window_, nullptr, TRUE);
    SetFocus(edit_.window());
    nextView_ = View::Rendered;
}

void ModeEditor::showRenderedView() {
    document_->setText(edit_.text().c_str());
    document_->parse();
    ShowWindow(edit_.window(), SW_HIDE);
    gesture_.cancel();
    ShowWindow(viewer_.window(), SW_SHOW);
    viewer_.invalidateContent();
    viewer_.focus();
    nextView_ = View::Edit;
}

void ModeEditor::switchView() {
    if (nextView_ == View::Edit)
        showEditView();
    else if (nextView_ == View::Rendered)
        showRenderedView();
}

void ModeEditor::leave(bool exitProgram) {
    if (!session_.confirmLeave()) return;
    if (!exitProgram) {
        close();
        return;
    }
    // The changes were saved or dropped on purpose: the main window need not ask again.
    session_.dropChanges();
    SendMessageW(parent_, WM_CLOSE, 0, 0);
}

void ModeEditor::close() {
    find_.hideFindBar();
    session_.dropChanges();
    SendMessageW(parent_, WM_SHOWBROWSER, 0, 0);
}

void ModeEditor::openOptions() {
    showOptionsDialog(instance_, parent_, *settings_);
}
