// The pane that shows the memo document rendered, scrolled by its scroll bar, the cursor keys
// and stylus drags with momentum.
#pragma once

#include <cstdint>
#include <optional>

#include "frame/pane.h"
#include "platform/api/platform.h"
#include "wiki/layout.h"

class MemoViewer : public Pane {
  public:
    static constexpr UINT_PTR kScrollTimerId = 506;
    static constexpr DWORD kHoldMs = 1000;
    static constexpr int kLineStep = 10;
    static constexpr UINT kDefaultIntervalMs = 33;
    // Lays out what the first paint left, once the frame is shown.
    static constexpr UINT kFinishLayoutMessage = WM_USER + 0x510;

    void create(HINSTANCE instance, HWND mainWindow, HWND modeWindow, int left, int top, int right,
                int bottom) override;
    int paint(HDC hdc, UINT msg, WPARAM wParam, LPARAM lParam) override;
    int notify(UINT, WPARAM, LPARAM) override { return 0; }

    // The document's text is shown anew from its top at the next paint.
    void invalidateContent();
    // Tab may bring the keys here; the border then shows when they are.
    void takePartInTabs();
    // Lays the document out now and scrolls so that the line holding the character at
    // position (an index into the document's text) is at the top, or as near as scrolling goes.
    void scrollToSource(std::int32_t position);

    // Marks the document's text from start to end (one past the last) as a search's match, or
    // nothing where start == end.
    void setHighlight(std::int32_t start, std::int32_t end);
    std::int32_t highlightStart() const { return highlightStart_; }
    std::int32_t highlightEnd() const { return highlightEnd_; }

    const MemoDocument* document() const { return document_; }
    const Settings* settings() const { return settings_; }
    // Handles one message of the viewer's window.
    LRESULT handle(UINT msg, WPARAM wParam, LPARAM lParam);
    // The height by which the laid-out document overflows the pane; 0 while no layout holds.
    std::int32_t contentHeight() const { return contentHeight_; }

  private:
    LRESULT onSize();
    LRESULT onPaint();
    LRESULT onKeyDown(WPARAM key);
    LRESULT onFocusChange();
    LRESULT onTimer();
    LRESULT onVScroll(WPARAM request);
    LRESULT onMouseMove(LPARAM point);
    LRESULT onLButtonDown(LPARAM point);
    LRESULT onLButtonUp();
    LRESULT onMouseWheel(WPARAM wParam);
    bool heldStill() const;
    void coast();
    void scrollBy(int velocityNow);
    void scrollContent(int oldPos, int newPos);
    void scrollToLineOf(std::int32_t position);
    std::int32_t sourceAtTop() const;
    UINT timerInterval() const;
    void dropStaleLayout();
    void dropLayoutUnderWay();
    void startLayout(const Indents& indents);
    void layOutTo(HDC hdc, int limit);
    void completeLayout();
    void finishLayout();
    void keepPositionInRange(int pos);

    const WCHAR* text_ = nullptr;
    std::int32_t contentHeight_ = 0;
    RECT clientRect_{};
    // The stylus drag: the press, where the stylus is and was at the last tick, the momentum.
    bool dragging_ = false;
    DWORD pressTick_ = 0;
    std::int32_t curX_ = 0;
    std::int32_t curY_ = 0;
    std::int32_t lastX_ = 0;
    std::int32_t lastY_ = 0;
    std::int32_t velocity_ = 0;
    // The wheel's turns not yet scrolled, in WHEEL_DELTA units times pixels: a touchpad's fine
    // turns scroll a pixel at a time.
    std::int32_t wheelRest_ = 0;
    // The text at the top before a new width, scrolled to once the new layout is made.
    std::int32_t keptSource_ = -1;
    std::uint32_t laidOutGeneration_ = 0;  // the document's count at this viewer's layout
    std::int32_t laidOutBottom_ = 0;       // the client's bottom at this viewer's layout
    std::int32_t highlightStart_ = 0;
    std::int32_t highlightEnd_ = 0;
    // The layout under way: a first paint lays out what it shows and a screen more, the rest
    // comes after the frame or as soon as something needs it whole (a scroll, a jump).
    std::optional<LayoutPass> pass_;
    TextRun* nextRun_ = nullptr;  // the first run the pass has not laid out
};
