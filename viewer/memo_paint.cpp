// MemoViewer::paint: lays the document out when its boxes are not valid, then draws the runs
// in view, headings on their bands and list items with their markers.
#include <climits>

#include "config/settings.h"
#include "viewer/memo_viewer.h"
#include "wiki/layout.h"
#include "wiki/memo_document.h"
#include "wiki/text_style.h"

namespace {
// Where a paint draws: the window's context or an off-screen bitmap of the pane's size.
struct Surface {
    HDC target = nullptr;
    // Null when drawing goes straight to the target; hdc and closeSurface tell the two modes apart
    // by it.
    HDC memory = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ oldBitmap = nullptr;
    int width = 0;
    int height = 0;

    HDC hdc() const { return memory ? memory : target; }
};

Surface openSurface(HDC hdc, bool buffering, int width, int height) {
    Surface s{hdc, nullptr, nullptr, nullptr, width, height};
    if (!buffering) return s;
    s.memory = CreateCompatibleDC(hdc);
    s.bitmap = CreateCompatibleBitmap(hdc, width, height);
    s.oldBitmap = SelectObject(s.memory, s.bitmap);
    BitBlt(s.memory, 0, 0, width, height, nullptr, 0, 0, WHITENESS);
    // Only what the window's context lets through reaches the screen; the rest need not be
    // drawn, which keeps the strip of a scroll cheap.
    RECT clip{};
    if (GetClipBox(hdc, &clip) != NULLREGION)
        IntersectClipRect(s.memory, clip.left, clip.top, clip.right, clip.bottom);
    return s;
}

void closeSurface(Surface& s) {
    if (!s.memory) return;
    BitBlt(s.target, 0, 0, s.width, s.height, s.memory, 0, 0, SRCCOPY);
    // A bitmap cannot be deleted while it is selected into a context, so the old one goes back
    // first.
    SelectObject(s.memory, s.oldBitmap);
    DeleteDC(s.memory);
    DeleteObject(s.bitmap);
}

Indents indentsOf(const Settings& settings, HDC hdc) {
    int dpi = GetDeviceCaps(hdc, LOGPIXELSX);
    // The settings are in points, 72 to the inch: 18 at 96 dpi becomes 24 pixels.
    return Indents{MulDiv(settings.indentHead, dpi, 72), MulDiv(settings.indentNumberGap, dpi, 72),
                   MulDiv(settings.indentGap, dpi, 72)};
}

SCROLLINFO scrollInfo(HWND hwnd) {
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(hwnd, SB_VERT, &si);
    return si;
}

void setScroll(HWND hwnd, UINT mask, int min, int max, int pos) {
    SCROLLINFO si{sizeof(SCROLLINFO), mask, min, max, 0, pos, 0};
    SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
}

void drawHeadingBand(HDC hdc, COLORREF bg, const RECT& draw, int right) {
    HBRUSH brush = CreateSolidBrush(bg);
    // The band spans the client's whole width, however short the text is.
    RECT band{0, draw.top, right, draw.bottom};
    FillRect(hdc, &band, brush);
    DeleteObject(brush);
}

// A search's match, black on yellow, as a marker pen leaves it.
constexpr COLORREF kMatchBack = RGB(255, 232, 64);
constexpr COLORREF kMatchText = RGB(0, 0, 0);

struct PaintPass {
    const Settings& settings;
    HDC hdc;
    const RunLayout& layout;
    int pos;
    std::int32_t matchStart;
    std::int32_t matchEnd;
};

void drawMatch(const PaintPass& p, const TextRun* run, const RECT& draw) {
    if (p.matchStart >= p.matchEnd) return;
    if (p.matchEnd <= run->textStart || p.matchStart > run->textEnd) return;
    COLORREF oldText = SetTextColor(p.hdc, kMatchText);
    COLORREF oldBk = SetBkColor(p.hdc, kMatchBack);
    drawRunPart(p.hdc, p.layout.text, run, draw, p.matchStart, p.matchEnd);
    SetTextColor(p.hdc, oldText);
    SetBkColor(p.hdc, oldBk);
}

void paintRun(PaintPass& p, TextRun* run) {
    HGDIOBJ oldFont = run->style ? SelectObject(p.hdc, run->style->font) : nullptr;
    RECT draw = storedBox(run);
    OffsetRect(&draw, 0, -p.pos);
    int headPx = p.layout.indents.headPx;
    if (run == run->blockHead && run->kind == NumberedItem)
        drawListNumber(p.hdc, run, draw, headPx);
    if (run == run->blockHead && run->kind == BulletItem) drawBullet(p.hdc, run, draw, headPx);
    COLORREF oldText = 0, oldBk = 0;
    bool heading = run->kind == Heading;
    if (heading) {
        int level = run->level >= 1 && run->level <= 5 ? run->level : 5;
        COLORREF bg = p.settings.fontBgColor[level - 1];
        oldText = SetTextColor(p.hdc, p.settings.fontFgColor[level - 1]);
        oldBk = SetBkColor(p.hdc, bg);
        drawHeadingBand(p.hdc, bg, draw, p.layout.clientWidth);
    }
    drawRun(p.hdc, p.layout.text, run, draw);
    drawMatch(p, run, draw);
    if (heading) {
        SetTextColor(p.hdc, oldText);
        SetBkColor(p.hdc, oldBk);
    }
    if (oldFont) SelectObject(p.hdc, oldFont);
}
}  // namespace

int MemoViewer::paint(HDC hdc, UINT, WPARAM, LPARAM) {
    if (!text_ || !document_ || !settings_ || !document_->text) return 0;
    Surface surface =
        openSurface(hdc, settings_->scrollBuffering != 0, right_ - left_, bottom_ - top_);
    Indents indents = indentsOf(*settings_, surface.hdc());
    // A layout under way whose runs were parsed again or laid out by another viewer since.
    if (pass_ && document_->layoutGeneration() != laidOutGeneration_) dropLayoutUnderWay();
    bool fresh = contentHeight_ == 0 && !pass_;
    if (fresh) setScroll(window_, SIF_POS, 0, 0, 0);
    int pos = scrollInfo(window_).nPos;
    text_ = document_->text;
    GetClientRect(window_, &clientRect_);
    if (fresh) startLayout(indents);
    // What the pane shows and a screen more, so that the first steps of a scroll find it; all of
    // it where a new width keeps the line at the top, so that the pane opens there.
    int limit = keptSource_ >= 0 ? INT_MAX : pos + 2 * clientRect_.bottom;
    if (pass_) layOutTo(surface.hdc(), limit);
    RunLayout layout{clientRect_.right, text_, indents};
    PaintPass pass{*settings_, surface.hdc(), layout, pos, highlightStart_, highlightEnd_};
    for (TextRun* run = document_->firstRun.get(); run && run != nextRun_; run = run->next.get()) {
        if (run->boxBottom < pos) continue;
        if (run->boxTop > pos + bottom_) break;
        paintRun(pass, run);
    }
    closeSurface(surface);
    // The range after the drawing, as the bar then draws over what the text drew in its place.
    if (pass_ && !nextRun_) finishLayout();
    keepPositionInRange(pos);
    return 0;
}

void MemoViewer::startLayout(const Indents& indents) {
    pass_.emplace(RunLayout{clientRect_.right, text_, indents});
    nextRun_ = document_->firstRun.get();
    laidOutGeneration_ = document_->markLaidOut();
    PostAfterFrameMessageW(window_, kFinishLayoutMessage, 0, 0);
}

// Lays out runs until one starts below limit or none is left, each in its own font.
void MemoViewer::layOutTo(HDC hdc, int limit) {
    while (nextRun_) {
        TextRun* run = nextRun_;
        HGDIOBJ oldFont = run->style ? SelectObject(hdc, run->style->font) : nullptr;
        RECT box = pass_->layoutRun(hdc, run);
        if (oldFont) SelectObject(hdc, oldFont);
        // Read after the layout, which may have split the run.
        nextRun_ = run->next.get();
        if (box.top > limit) return;
    }
}

// The boxes are all made: the scroll range follows from the last one.
void MemoViewer::finishLayout() {
    pass_.reset();
    const TextRun* last = document_->firstRun.get();
    while (last && last->next) last = last->next.get();
    int pos = scrollInfo(window_).nPos;
    int h = last ? last->boxBottom + 5 - (bottom_ - top_) + pos : 0;
    contentHeight_ = h > 0 ? h : 0;
    laidOutBottom_ = clientRect_.bottom;
    setScroll(window_, SIF_RANGE, 0, contentHeight_, 0);
    if (keptSource_ >= 0) scrollToLineOf(keptSource_);
    keptSource_ = -1;
}

void MemoViewer::keepPositionInRange(int pos) {
    SCROLLINFO si = scrollInfo(window_);
    if (pos > si.nMax) {
        setScroll(window_, SIF_POS, 0, 0, si.nMax);
        scrollContent(pos, si.nMax);
    }
}
