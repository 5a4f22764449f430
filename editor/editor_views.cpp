// The editor's two views: their places inside the borders, and the switch between them.
#include "editor/editor_views.h"

#include "config/device_limits.h"
#include "config/settings.h"
#include "editor/edit_gesture.h"
#include "frame/control_ids.h"
#include "frame/mode.h"
#include "wiki/memo_document.h"

namespace {
// Keeps an edit control and a rendered viewer in one place in the mode's window and shows one of
// them at a time. computeLayout turns the client area and the border settings into rectangles, and
// placeControls hands these to both windows. Going to the rendered view copies the edit control's
// text into the document and parses it before the viewer appears. nextView_ names the view that a
// switch would go to, so after a memo is opened it is the opposite of the one on screen. create
// must run first, since the other methods use the pointers it stores.
constexpr DWORD kEditStyle =
    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_AUTOVSCROLL | ES_MULTILINE;
}  // namespace

void EditorViews::create(HINSTANCE instance, HWND mainWindow, Mode& mode, Settings& settings,
                         MemoStore& store, MemoDocument& document, EditGesture& gesture) {
    window_ = mode.window();
    settings_ = &settings;
    document_ = &document;
    gesture_ = &gesture;
    // Needs window_ and settings_ from the lines above, and gives the rectangles that both views
    // are made with.
    computeLayout();
    createEditControl(instance);
    viewer_.create(instance, mainWindow, window_, viewRect_.left, viewRect_.top, viewRect_.right,
                   viewRect_.bottom);
    viewer_.attach(mode, settings, store, document);
    if (viewer_.window()) ShowWindow(viewer_.window(), SW_HIDE);
}

void EditorViews::createEditControl(HINSTANCE instance) {
    const RECT& r = editRect_;
    edit_.setWindow(CreateWindowExW(
        0, u"edit", u"", kEditStyle, r.left, r.top, r.right - r.left, r.bottom - r.top, window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditControlId)), instance, nullptr));
    // A memo buffer holds this much; more could not be saved whole.
    if (edit_.window()) SendMessageW(edit_.window(), EM_LIMITTEXT, kMemoTextLimit, 0);
}

void EditorViews::fit() {
    computeLayout();
    placeControls();
}

// GetClientRect gives left and top as 0, so right and bottom are the client's size: a width of 240
// with borders of 4 gives the edges 4 and 236.
void EditorViews::computeLayout() {
    RECT client{};
    if (window_) GetClientRect(window_, &client);
    LONG left = settings_->editorBorderLeft;
    LONG top = settings_->editorBorderTop;
    LONG right = client.right - settings_->editorBorderRight;
    LONG bottom = client.bottom - settings_->editorBorderBottom;
    editRect_ = RECT{left, top, right, bottom};
    viewRect_ = editRect_;
}

void EditorViews::placeControls() {
    const RECT& e = editRect_;
    if (edit_.window())
        SetWindowPos(edit_.window(), nullptr, e.left, e.top, e.right - e.left, e.bottom - e.top, 0);
    const RECT& v = viewRect_;
    viewer_.moveToSize(v.left, v.top, v.right - v.left, v.bottom - v.top);
}

// Shifts the stored edges instead of computing them anew, so a call with -40 and a later one with
// 40 cancel out unless fit ran in between.
void EditorViews::moveViewBottoms(int by) {
    editRect_.bottom += by;
    viewRect_.bottom += by;
    placeControls();
}

void EditorViews::focusShownView() {
    if (renderedViewShown())
        viewer_.focus();
    else if (edit_.window())
        SetFocus(edit_.window());
}

void EditorViews::showFor(const WCHAR* text) {
    // The offsets of an old match mean nothing in another text.
    viewer_.setHighlight(0, 0);
    if (text && text[0])
        showRenderedView();
    else
        showEditView();
}

void EditorViews::switchView() {
    if (nextView_ == View::Edit)
        showEditView();
    else if (nextView_ == View::Rendered)
        showRenderedView();
}

void EditorViews::showEditView() {
    // What is typed there moves the text under a match marked in the rendered view.
    viewer_.setHighlight(0, 0);
    ShowWindow(viewer_.window(), SW_HIDE);
    ShowWindow(edit_.window(), SW_SHOW);
    InvalidateRect(window_, nullptr, TRUE);
    SetFocus(edit_.window());
    nextView_ = View::Rendered;
}

void EditorViews::markMatch(TextRange match) {
    viewer_.setHighlight(match.start, match.end);
    if (renderedViewShown()) viewer_.scrollToSource(match.start);
}

void EditorViews::showRenderedView() {
    // The text comes from the edit control, so unsaved typing is rendered too; setText goes first
    // so that parse works on that text.
    document_->setText(edit_.text().c_str());
    document_->parse();
    ShowWindow(edit_.window(), SW_HIDE);
    gesture_->cancel();
    ShowWindow(viewer_.window(), SW_SHOW);
    viewer_.invalidateContent();
    viewer_.focus();
    nextView_ = View::Edit;
}
