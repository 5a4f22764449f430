// The editor's two views in one place: the edit control and the rendered MemoViewer, with
// their rectangles inside the borders of the settings and "Smart"'s switch between them.
#pragma once

#include <cstdint>

#include "editor/edit_control.h"
#include "editor/editor_find.h"
#include "viewer/memo_viewer.h"

class EditGesture;
class Mode;
class MemoDocument;
class MemoStore;
class Settings;

class EditorViews : public FindRoom {
  public:
    // The view that "Smart" switches to; None until a memo is opened.
    enum class View : std::uint8_t { None = 0, Edit = 1, Rendered = 2 };

    // Makes both views in the mode's window; until a memo is opened the edit control is the one
    // seen, so typed text is not hidden. Showing the rendered view ends the gesture's hold.
    void create(HINSTANCE instance, HWND mainWindow, Mode& mode, Settings& settings,
                MemoStore& store, MemoDocument& document, EditGesture& gesture);
    // Fits both views to the mode window's client area.
    void fit();
    // The view that suits the document's text: rendered when it holds any.
    void showFor(const WCHAR* text);
    void switchView();

    void moveViewBottoms(int by) override;
    bool renderedViewShown() const override { return nextView_ == View::Edit; }
    void focusShownView() override;
    void markMatch(TextRange match) override;

    EditControl& edit() { return edit_; }
    const EditControl& edit() const { return edit_; }
    MemoViewer& viewer() { return viewer_; }
    View nextView() const { return nextView_; }

  private:
    void createEditControl(HINSTANCE instance);
    void computeLayout();
    void placeControls();
    void showEditView();
    void showRenderedView();

    HWND window_ = nullptr;
    const Settings* settings_ = nullptr;
    MemoDocument* document_ = nullptr;
    EditGesture* gesture_ = nullptr;
    EditControl edit_;
    MemoViewer viewer_;
    RECT editRect_{-1, -1, -1, -1};
    RECT viewRect_{-1, -1, -1, -1};
    View nextView_ = View::None;
};
