// Greedy layout of runs into lines, run by run, and the markers of list items.
#include "wiki/layout.h"

#include <algorithm>
#include <climits>

namespace {
RECT storeBox(TextRun* run, RECT box) {
    run->boxLeft = box.left;
    run->boxTop = box.top;
    run->boxRight = box.right;
    run->boxBottom = box.bottom;
    return box;
}

int indentOf(const TextRun* run, const Indents& in) {
    int depth = run->level - 1;
    if (run->kind == NumberedItem) return in.headPx * depth + in.numberGapPx;
    if (run->kind == BulletItem) return in.headPx * depth + in.gapPx;
    return 0;
}

// The units of the run's first code point.
int oneCodePoint(const WCHAR* text, const TextRun* run, int count) {
    const WCHAR* first = text + run->textStart;
    return (count > 1 && IS_SURROGATE_PAIR(first[0], first[1])) ? 2 : 1;
}

bool onlySpacesFrom(const WCHAR* text, const TextRun* run, int at) {
    for (int i = at; i <= run->textEnd; ++i) {
        if (text[i] != u' ') return false;
    }
    return true;
}

// The run's box before its text: at the line's indent on a new line, else one pixel after
// the run before it.
RECT emptyBoxOf(const TextRun* run, bool startsLine, const Indents& indents, int height) {
    RECT box{};
    if (startsLine) {
        box.top = run->prev ? run->prev->boxBottom + 1 : 0;
        box.left = indentOf(run, indents);
    } else {
        box.top = run->prev->boxTop;
        box.left = run->prev->boxRight + 1;
    }
    box.right = box.left;
    box.bottom = box.top + height;
    return box;
}

void format(WCHAR* out, int value, WCHAR suffix) {
    WCHAR digits[4];
    int n = 0;
    do {
        digits[n++] = static_cast<WCHAR>(u'0' + value % 10);
        value /= 10;
    } while (value && n < 3);
    int k = 0;
    while (n) out[k++] = digits[--n];
    out[k++] = suffix;
    out[k] = 0;
}

// A tab takes the room of four spaces of the run's font, as in the edit control.
int tabWidth(HDC hdc) {
    SIZE size{};
    GetTextExtentPoint32W(hdc, u"    ", 4, &size);
    return size.cx;
}

// What GetTextExtentExPointW gives, with each tab as wide as tabWidth: the number of units
// that fit in maxExtent and, when they all do, the width of them all. Measuring stops at the
// first cluster past the edge, so fitting a line costs that line, not the rest of the run.
int measureWithTabs(HDC hdc, std::u16string_view text, int maxExtent, SIZE* size) {
    int tab = tabWidth(hdc), x = 0;
    size_t from = 0;
    for (;;) {
        size_t end = std::min(text.find(u'\t', from), text.size());
        auto length = static_cast<int>(end - from);
        int pieceFit = 0;
        GetTextExtentExPointW(hdc, text.data() + from, length, maxExtent - x, &pieceFit, nullptr,
                              nullptr);
        if (pieceFit < length) return static_cast<int>(from) + pieceFit;
        GetTextExtentPoint32W(hdc, text.data() + from, length, size);
        x += size->cx;
        if (end == text.size()) break;
        x += tab;
        if (x > maxExtent) return static_cast<int>(end);
        from = end + 1;
    }
    size->cx = x;
    return static_cast<int>(text.size());
}

RECT markerRect(const RECT& draw, const TextRun* head, int headPx) {
    RECT r = draw;
    r.left = headPx * (head->level - 1);
    return r;
}
}  // namespace

RECT storedBox(const TextRun* run) {
    return RECT{run->boxLeft, run->boxTop, run->boxRight, run->boxBottom};
}

// Puts a run that must be cut at fit characters on the line ending at rightLimit. Spaces that
// do not fit hang at the line's end: a piece of nothing but them would take a line of its own
// and, at every later layout, be split off again.
RECT LayoutPass::placeCut(TextRun* run, int fit, RECT box, int rightLimit) {
    breakPending = true;
    if (!onlySpacesFrom(layout_.text, run, run->textStart + fit))
        splitRun(layout_.text, run, run->textStart + fit);
    box.right = rightLimit > box.left ? rightLimit : box.left;
    return box;
}

// Not one character fits even at the start of a line: one code point is placed, clipped at
// the right edge, so that layout always ends.
RECT LayoutPass::placeOneCodePoint(TextRun* run, int count, RECT box, int rightLimit) {
    int one = oneCodePoint(layout_.text, run, count);
    if (one < count) return placeCut(run, one, box, rightLimit);
    breakPending = true;
    box.right = rightLimit > box.left ? rightLimit : box.left;
    return box;
}

RECT LayoutPass::layoutRun(HDC hdc, TextRun* run) {
    TEXTMETRICW tm{};
    GetTextMetricsW(hdc, &tm);
    // A run that shows nothing never needs a line of its own: it stays at the end of the
    // line before, and a break pending there waits for the next run that shows something.
    bool showsNothing = shownText(layout_.text, run).empty();
    bool startsLine = run == run->blockHead || (breakPending && !showsNothing) || !run->prev;
    RECT box = emptyBoxOf(run, startsLine, layout_.indents, tm.tmHeight + tm.tmExternalLeading);
    if (startsLine) breakPending = false;
    if (showsNothing) return storeBox(run, box);
    int count = run->textEnd - run->textStart + 1;
    SIZE size{};
    int rightLimit = layout_.clientWidth;
    int fit = measureWithTabs(hdc, std::u16string_view(layout_.text + run->textStart, count),
                              rightLimit - box.left, &size);
    if (fit == 0 && !startsLine) {
        breakPending = true;
        return layoutRun(hdc, run);
    }
    if (fit == 0) return storeBox(run, placeOneCodePoint(run, count, box, rightLimit));
    if (fit < count) return storeBox(run, placeCut(run, fit, box, rightLimit));
    box.right = box.left + size.cx;
    return storeBox(run, box);
}

namespace {
// The text between tabs is drawn piece by piece, each tab leaving its room blank.
void drawShown(HDC hdc, std::u16string_view shown, const RECT& draw) {
    RECT r = draw;
    size_t from = 0;
    while (from < shown.size()) {
        size_t end = std::min(shown.find(u'\t', from), shown.size());
        auto length = static_cast<int>(end - from);
        if (length > 0) DrawTextW(hdc, shown.data() + from, length, &r, DT_SINGLELINE);
        if (end == shown.size()) return;
        SIZE size{};
        GetTextExtentPoint32W(hdc, shown.data() + from, length, &size);
        r.left += size.cx + tabWidth(hdc);
        from = end + 1;
    }
}
}  // namespace

void drawRun(HDC hdc, const WCHAR* text, const TextRun* run, const RECT& draw) {
    drawShown(hdc, shownText(text, run), draw);
}

void drawRunPart(HDC hdc, const WCHAR* text, const TextRun* run, const RECT& draw,
                 std::int32_t from, std::int32_t to) {
    std::int32_t start = std::max(from, run->textStart);
    std::int32_t end = std::min(to, run->textEnd + 1);
    if (start >= end || shownText(text, run).empty()) return;
    SIZE before{};
    measureWithTabs(hdc, std::u16string_view(text + run->textStart, start - run->textStart),
                    INT_MAX / 2, &before);
    RECT at = draw;
    at.left += before.cx;
    drawShown(hdc, std::u16string_view(text + start, end - start), at);
}

bool splitRun(const WCHAR* text, TextRun* run, int at) {
    std::unique_ptr<TextRun> n = newTextRun(run->kind, 0);
    if (!n) return false;
    n->style = run->style;
    n->level = run->level;
    n->number = run->number;
    n->srcEnd = run->srcEnd;
    n->textEnd = run->textEnd;
    n->blockHead = run->blockHead;
    n->prevBlock = run->prevBlock;
    n->nextBlock = run->nextBlock;
    n->srcStart = at;
    int first = at;
    while (first <= run->textEnd && text[first] == u' ') ++first;
    n->textStart = first;
    run->srcEnd = run->textEnd = first - 1;
    n->prev = run;
    if (run->next) run->next->prev = n.get();
    n->next = std::move(run->next);
    run->next = std::move(n);
    return true;
}

void drawListNumber(HDC hdc, const TextRun* head, const RECT& draw, int headPx) {
    WCHAR label[6] = {};
    int depth = head->level, n = head->number;
    switch (depth % 4) {
        case 1:
            format(label, n, u'.');
            break;
        case 2:
            label[0] = static_cast<WCHAR>(64 + n);
            label[1] = u'.';
            break;
        case 3:
            format(label, n, u')');
            break;
        default:
            label[0] = static_cast<WCHAR>(96 + n);
            label[1] = u')';
            break;
    }
    RECT r = markerRect(draw, head, headPx);
    DrawTextW(hdc, label, -1, &r, 0);
}

void drawBullet(HDC hdc, const TextRun* head, const RECT& draw, int headPx) {
    WCHAR bullet[2] = {static_cast<WCHAR>(head->level % 2 ? 0x25CF : 0x25CB), 0};
    RECT r = markerRect(draw, head, headPx);
    DrawTextW(hdc, bullet, 1, &r, 0);
}
