// MemoViewer::paint: lays the document out when its boxes are not valid, then draws the runs
// in view, headings on their bands and list items with their markers.
#include "config/settings.h"
#include "viewer/memo_viewer.h"
#include "wiki/layout.h"
#include "wiki/memo_document.h"
#include "wiki/text_style.h"

namespace {
// Where a paint draws: the window's context or an off-screen bitmap of the pane's size.
struct Surface {
    HDC target = nullptr;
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
    SelectObject(s.memory, s.oldBitmap);
    DeleteDC(s.memory);
    DeleteObject(s.bitmap);
}

Indents indentsOf(const Settings& settings, HDC hdc) {
    int dpi = GetDeviceCaps(hdc, LOGPIXELSX);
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
    RECT band{0, draw.top, right, draw.bottom};
    FillRect(hdc, &band, brush);
    DeleteObject(brush);
}

struct PaintPass {
    const Settings& settings;
    HDC hdc;
    LayoutPass lines;
    bool fullLayout;  // the boxes are being made by this paint
    int pos;
};

void paintRun(PaintPass& p, TextRun* run) {
    HGDIOBJ oldFont = run->style ? SelectObject(p.hdc, run->style->font) : nullptr;
    RECT draw = p.fullLayout ? p.lines.layoutRun(p.hdc, run) : storedBox(run);
    if (!p.fullLayout) OffsetRect(&draw, 0, -p.pos);
    int headPx = p.lines.layout().indents.headPx;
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
        drawHeadingBand(p.hdc, bg, draw, p.lines.layout().clientWidth);
    }
    drawRun(p.hdc, p.lines.layout().text, run, draw);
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
    if (contentHeight_ == 0) setScroll(window_, SIF_POS, 0, 0, 0);
    int pos = scrollInfo(window_).nPos;
    text_ = document_->text;
    GetClientRect(window_, &clientRect_);
    PaintPass pass{*settings_, surface.hdc(),
                   LayoutPass(RunLayout{clientRect_.right, text_, indents}), contentHeight_ == 0,
                   pos};
    for (TextRun* run = document_->firstRun.get(); run; run = run->next.get()) {
        if (contentHeight_ != 0 && run->boxBottom < pos) continue;
        if (contentHeight_ != 0 && run->boxTop > pos + bottom_) break;
        paintRun(pass, run);
    }
    closeSurface(surface);
    finishLayout(pos);
    return 0;
}

void MemoViewer::finishLayout(int pos) {
    if (contentHeight_ == 0) {
        const TextRun* last = document_->firstRun.get();
        while (last && last->next) last = last->next.get();
        int h = last ? last->boxBottom + 5 - (bottom_ - top_) + pos : 0;
        contentHeight_ = h > 0 ? h : 0;
        laidOutGeneration_ = document_->markLaidOut();
        laidOutBottom_ = clientRect_.bottom;
        setScroll(window_, SIF_RANGE, 0, contentHeight_, 0);
        if (keptSource_ >= 0) scrollToLineOf(keptSource_);
        keptSource_ = -1;
        return;
    }
    SCROLLINFO si = scrollInfo(window_);
    if (pos > si.nMax) {
        setScroll(window_, SIF_POS, 0, 0, si.nMax);
        scrollContent(pos, si.nMax);
    }
}
