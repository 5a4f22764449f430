// "edit": single-line and multiline text boxes over the EditText model and the EditLayout
// view, with selection, clipboard, undo, composition and a blinking caret.

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/api/imm.h"
#include "platform/base/text.h"
#include "platform/controls/control_support.h"
#include "platform/controls/edit_layout.h"
#include "platform/controls/edit_text.h"
#include "platform/core/clipboard.h"
#include "platform/core/input.h"
#include "platform/core/primary_selection.h"
#include "platform/core/screen.h"
#include "platform/core/window_manager.h"
#include "platform/gdi/clusters.h"

using namespace platform;

namespace {
constexpr UINT_PTR kCaretTimer = 0x7E01;  // apart from the ids the program sets on the control
constexpr UINT kBlinkMs = 500;

// Advances of clusters, measured once per font with the GDI's text calls.
class GdiMeasure : public TextMeasure {
  public:
    // The DC exists only once setFont has run.
    ~GdiMeasure() override {
        if (dc_) DeleteDC(dc_);
    }
    // Must run before advance, which measures with this DC. Both caches hold widths of the old
    // font and are emptied, so a layout built from them has to be rebuilt too, as applyFont does.
    void setFont(HFONT font) {
        if (!dc_) dc_ = CreateCompatibleDC(nullptr);
        SelectObject(dc_, font);
        cache_.clear();
        clusterCache_.clear();
    }
    // The cluster must not be empty. A cluster of a single code point is cached by that code
    // point; a longer one, such as a letter with a combining mark, is cached by its whole text.
    // Line breaks take no width.
    int advance(std::u16string_view cluster) override {
        char16_t u = cluster[0];
        if (u == u'\r' || u == u'\n') return 0;
        size_t units = 1;
        char32_t key = codePointAt(cluster, 0, units);
        if (units < cluster.size()) return clusterAdvance(cluster);
        auto it = cache_.find(key);
        if (it != cache_.end()) return it->second;
        // A tab is as wide as four spaces wherever it stands; there are no tab stops.
        int w = measure(u == u'\t' ? std::u16string_view(u"    ") : cluster);
        cache_[key] = w;
        return w;
    }
    HDC dc() const { return dc_; }

  private:
    int clusterAdvance(std::u16string_view cluster) {
        std::u16string key(cluster);
        auto it = clusterCache_.find(key);
        if (it != clusterCache_.end()) return it->second;
        int w = measure(cluster);
        clusterCache_.emplace(std::move(key), w);
        return w;
    }
    int measure(std::u16string_view units) {
        SIZE size{};
        GetTextExtentPoint32W(dc_, units.data(), static_cast<int>(units.size()), &size);
        return size.cx;
    }
    HDC dc_ = nullptr;
    std::unordered_map<char32_t, int> cache_;
    std::unordered_map<std::u16string, int> clusterCache_;
};

// While composing, the text as the commit will leave it: the preedit in place of the
// selection, laid out from the document's layout.
struct Composed {
    std::u16string text;
    EditLayout layout;
    // The preedit's range within text, end excluded.
    size_t start = 0;
    size_t end = 0;
};

// The state of one edit window, made in onCreate. doc holds the committed text and selection, and
// layout must describe exactly that text, so a change to doc is followed by layout.update or
// layoutAll. composed counts only while preedit is not empty and depends on doc, layout and the
// selection alike; recompose rebuilds it after any of them changes.
struct EditState : ControlState {
    WheelSteps wheel;
    EditText doc;
    EditLayout layout;
    GdiMeasure measure;
    HFONT font = nullptr;
    // Stands only until applyFont takes the height from the font.
    int lineHeight = 12;
    // The line at the top of the box. Multiline boxes scroll to the caret by changing this,
    // single-line ones by changing scrollX, which is in pixels.
    size_t firstLine = 0;
    int scrollX = 0;
    bool focused = false;
    bool caretShown = false;
    bool dragging = false;
    bool modified = false;
    // A caret at a wrap point shows at the end of the line before, where End or a tap past
    // that line's end put it, rather than at the start of the next.
    bool caretAtLineEnd = false;
    char16_t pendingHigh = 0;  // the first half of a pair typed, waiting for its second
    std::u16string preedit;
    Composed composed;
    RECT paintedCaret{};  // where the caret was last drawn, to wipe it
    size_t leftOut = 0;   // what the limit cut from the last text put in, for EM_GETLEFTOUT

    void dumpFields(std::string& json) const override {
        // The fragment starts with a comma because it is appended to an object that already has
        // fields.
        json += ",\"sel\":[" + std::to_string(doc.selectionStart()) + "," +
                std::to_string(doc.selectionEnd()) + "]";
    }
};

// What is shown: the document, or while composing the text the commit will give.
struct Shown {
    // text and layout are references into the EditState, so a Shown must be taken afresh after the
    // document or the preedit changes.
    const std::u16string& text;
    const EditLayout& layout;
    size_t caret;
    size_t selectionStart, selectionEnd;
    size_t preeditStart, preeditEnd;
    bool caretAtLineEnd;
};

// The preedit range is empty, at the caret, which tells paintLine that nothing is being composed.
Shown documentOf(const EditState& s) {
    size_t caret = s.doc.caret();
    return Shown{s.doc.text(),         s.layout, caret, s.doc.selectionStart(),
                 s.doc.selectionEnd(), caret,    caret, s.caretAtLineEnd};
}

// While composing, the caret stands after the preedit and no selection is shown, since the preedit
// has taken its place.
Shown shownOf(const EditState& s) {
    if (s.preedit.empty()) return documentOf(s);
    const Composed& c = s.composed;
    return Shown{c.text, c.layout, c.end, c.end, c.end, c.start, c.end, false};
}

bool isWrapPoint(const EditLayout& layout, size_t line, size_t position) {
    return line + 1 < layout.lineCount() && layout.lineEnd(line) == position &&
           layout.lineStart(line + 1) == position;
}

size_t caretLine(const Shown& v) {
    size_t line = v.layout.lineOf(v.caret);
    // The flag alone does not decide: the position is checked again, so a flag that no longer fits
    // the layout has no effect.
    if (v.caretAtLineEnd && line > 0 && isWrapPoint(v.layout, line - 1, v.caret)) return line - 1;
    return line;
}

// Needs s.layout to match the document already, since it copies that layout and applies the
// preedit as one change. With "abcd", a selection of 1 to 3 and the preedit "X", the text becomes
// "aXd" with start 1 and end 2. The document itself stays as it was.
void recompose(EditState& s) {
    if (s.preedit.empty()) return;
    size_t start = s.doc.selectionStart(), end = s.doc.selectionEnd();
    s.composed.text = s.doc.text();
    s.composed.text.replace(start, end - start, s.preedit);
    s.composed.layout = s.layout;
    s.composed.layout.update(s.composed.text, TextChange{start, end - start, s.preedit.size()});
    s.composed.start = start;
    s.composed.end = start + s.preedit.size();
}

DWORD styleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
}
bool isMultiline(HWND hwnd) {
    return styleOf(hwnd) & ES_MULTILINE;
}
bool isReadOnly(HWND hwnd) {
    return styleOf(hwnd) & ES_READONLY;
}

// The client area less its margins, never of negative size, so that a tiny or unplaced box still
// gives usable numbers.
RECT textRect(HWND hwnd) {
    RECT c;
    GetClientRect(hwnd, &c);
    int margin = screen().scaled(2);
    InflateRect(&c, -margin, -1);
    if (c.right < c.left) c.right = c.left;
    if (c.bottom < c.top) c.bottom = c.top;
    return c;
}

size_t visibleLines(HWND hwnd, const EditState& s) {
    RECT r = textRect(hwnd);
    // Counts whole lines: a height of 50 with lines of 16 gives 3. It is at least 1, so paging
    // moves and the scroll arithmetic stays valid in a very low box.
    return std::max<size_t>(1, static_cast<size_t>((r.bottom - r.top) / std::max(1, s.lineHeight)));
}

// The bar is drawn again only when what it shows changed, not at every keystroke.
void updateScrollBar(HWND hwnd, const EditState& s) {
    if (!(styleOf(hwnd) & WS_VSCROLL)) return;
    SCROLLINFO info{sizeof(SCROLLINFO),
                    SIF_RANGE | SIF_PAGE | SIF_POS,
                    0,
                    static_cast<int>(shownOf(s).layout.lineCount()) - 1,
                    static_cast<UINT>(visibleLines(hwnd, s)),
                    static_cast<int>(s.firstLine),
                    0};
    // What the bar holds now is read back for comparison, so no copy of it has to be kept in the
    // state.
    SCROLLINFO shown{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(hwnd, SB_VERT, &shown);
    bool same = shown.nMin == info.nMin && shown.nMax == info.nMax && shown.nPage == info.nPage &&
                shown.nPos == info.nPos;
    if (!same) SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
}

// Lays out the whole document anew, for a new width, font or text; an ordinary edit goes through
// changed, which updates only what the change touched.
void layoutAll(HWND hwnd, EditState& s) {
    RECT r = textRect(hwnd);
    bool multi = isMultiline(hwnd);
    // A box with a horizontal scroll style keeps its long lines instead of wrapping them.
    bool wraps = multi && !(styleOf(hwnd) & WS_HSCROLL);
    // A box with no width yet (made before it is placed) does not wrap at all.
    s.layout.configure(&s.measure, wraps ? r.right - r.left : 0, !multi);
    s.layout.reset(s.doc.text());
    // A preedit is laid out again with the document, at the new width, font or text.
    recompose(s);
    updateScrollBar(hwnd, s);
}

void applyFont(HWND hwnd, EditState& s, HFONT font) {
    // The handle is kept as given, null included, so WM_GETFONT answers what was set while
    // measuring and painting use the default font.
    s.font = font;
    // The font has to be in the measuring DC before its metrics are read and before layoutAll asks
    // for widths.
    s.measure.setFont(fontOrDefault(font));
    TEXTMETRICW tm{};
    GetTextMetricsW(s.measure.dc(), &tm);
    s.lineHeight = std::max<int>(1, tm.tmHeight);
    layoutAll(hwnd, s);
}

// The first line shown when the last line is at the bottom: the page is never left part empty
// while lines above are hidden.
long long lastFirstLine(HWND hwnd, const EditState& s) {
    long long page = static_cast<long long>(visibleLines(hwnd, s));
    // Signed numbers let a short text come out as 0: 3 lines on a page of 10 give -7, which is
    // raised to 0.
    return std::max<long long>(0, static_cast<long long>(s.layout.lineCount()) - page);
}

// Moves the view as little as needed to show the caret in multiline boxes. It changes only the
// scroll position; the callers see to the repaint.
void scrollToCaret(HWND hwnd, EditState& s) {
    Shown v = shownOf(s);
    if (isMultiline(hwnd)) {
        size_t line = caretLine(v);
        size_t visible = visibleLines(hwnd, s);
        if (line < s.firstLine) s.firstLine = line;
        if (line >= s.firstLine + visible) s.firstLine = line - visible + 1;
        updateScrollBar(hwnd, s);
        return;
    }
    RECT r = textRect(hwnd);
    int width = std::max<int>(1, r.right - r.left);
    int x = v.layout.xOnLine(v.text, 0, v.caret);
    // A single line jumps a quarter of its width further, so that the next few characters do not
    // scroll it again.
    if (x < s.scrollX) s.scrollX = std::max(0, x - width / 4);
    // With a width of 100 and scrollX 100, a caret at 250 gives 175 and so appears 75 pixels from
    // the left.
    if (x > s.scrollX + width - 1) s.scrollX = x - width + width / 4;
}

// Setting the timer again under the same id restarts its interval, so the caret stays solid for a
// full period after a key or tap instead of blinking off at once.
void showCaretNow(HWND hwnd, EditState& s) {
    if (!s.focused) return;
    s.caretShown = true;
    SetTimer(hwnd, kCaretTimer, kBlinkMs, nullptr);
}

// Only the lines that show different text are painted again, unless the view moved.
void invalidateChanged(HWND hwnd, const EditState& s, const ChangedLines& lines,
                       size_t firstLineBefore, int scrollXBefore) {
    // Once the view has moved, pixels of unchanged lines are in the wrong place too. Single-line
    // boxes are simply painted whole.
    if (s.firstLine != firstLineBefore || s.scrollX != scrollXBefore || !isMultiline(hwnd)) {
        InvalidateRect(hwnd, nullptr, TRUE);
        return;
    }
    RECT c;
    GetClientRect(hwnd, &c);
    RECT r = textRect(hwnd);
    long long top =
        r.top +
        (static_cast<long long>(lines.first) - static_cast<long long>(s.firstLine)) * s.lineHeight;
    long long bottom = lines.linesBelowMoved ? c.bottom
                                             : r.top + (static_cast<long long>(lines.last) + 1 -
                                                        static_cast<long long>(s.firstLine)) *
                                                           s.lineHeight;
    // Clamped because the changed lines may lie partly or wholly outside the view; an empty strip
    // paints nothing.
    RECT dirty{c.left, static_cast<LONG>(std::clamp<long long>(top, c.top, c.bottom)), c.right,
               static_cast<LONG>(std::clamp<long long>(bottom, c.top, c.bottom))};
    if (dirty.bottom > dirty.top) InvalidateRect(hwnd, &dirty, TRUE);
}

// A local change had no selection shown before it, so only its own lines and the caret need
// painting again.
void changed(HWND hwnd, EditState& s, const TextChange& change, bool truncated, bool local) {
    // Runs after the model has changed. The old scroll position is noted first, to tell whether
    // the view moved; the layout is brought up to date before recompose and scrollToCaret read it.
    // The parent hears last, because its handler may send messages back that ask for the new text
    // or positions.
    size_t firstLineBefore = s.firstLine;
    int scrollXBefore = s.scrollX;
    ChangedLines lines = s.layout.update(s.doc.text(), change);
    s.modified = true;
    s.caretAtLineEnd = false;
    recompose(s);
    scrollToCaret(hwnd, s);
    if (local) {
        invalidateChanged(hwnd, s, lines, firstLineBefore, scrollXBefore);
        InvalidateRect(hwnd, &s.paintedCaret, TRUE);
    } else {
        // A selection shown before may have covered lines outside the change, so everything is
        // painted.
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    showCaretNow(hwnd, s);
    if (truncated) notifyParent(hwnd, EN_MAXTEXT);
    notifyParent(hwnd, EN_UPDATE);
    notifyParent(hwnd, EN_CHANGE);
}

// Text the user selects becomes the desktop's primary selection, as in its other text fields;
// a drag offers it once, when it ends.
void offerSelection(HWND hwnd, const EditState& s) {
    // Password text is never offered to other programs.
    if (s.dragging || !s.doc.hasSelection() || (styleOf(hwnd) & ES_PASSWORD)) return;
    offerPrimarySelection(s.doc.selectedText());
}

void selectionShown(HWND hwnd, EditState& s) {
    // The preedit stands in for the selection, so moving the selection changes the composed text
    // as well.
    recompose(s);
    scrollToCaret(hwnd, s);
    showCaretNow(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// The user moved the selection, which the desktop is offered; one the program set is only
// shown (EM_SCROLLCARET).
void selectionMoved(HWND hwnd, EditState& s) {
    selectionShown(hwnd, s);
    offerSelection(hwnd, s);
}

// The way in for typed, pasted and program-set replacement text, with an empty text to delete the
// selection. The model may take less than it is given because of its limit; the part cut off is
// kept in leftOut.
void replaceSelection(HWND hwnd, EditState& s, std::u16string_view with, bool canUndo,
                      bool typing) {
    bool truncated = false;
    // Asked before the model changes, since the replacement uses the selection up.
    bool local = !s.doc.hasSelection();
    TextChange change = s.doc.replaceSelection(with, canUndo, typing, truncated);
    // Set before EN_MAXTEXT goes, so that the parent can say how much of a paste was left out.
    s.leftOut = with.size() - change.inserted;
    // Nothing went in or out, for instance when the box is already full, so the parent gets no
    // EN_CHANGE and the modified flag stays as it was.
    if (change.removed == 0 && change.inserted == 0) {
        if (truncated) notifyParent(hwnd, EN_MAXTEXT);
        return;
    }
    changed(hwnd, s, change, truncated, local);
}

// ---- Positions and points --------------------------------------------------------------

size_t lineAtY(HWND hwnd, const EditState& s, int y) {
    RECT r = textRect(hwnd);
    long long line = static_cast<long long>(s.firstLine) + (y - r.top) / std::max(1, s.lineHeight);
    // Integer division rounds towards zero, so a point 5 pixels above the text would count as the
    // first visible line. It is made the line before instead, which lets a drag above the box
    // scroll upwards.
    if (y < r.top) line = static_cast<long long>(s.firstLine) - 1;
    long long last = static_cast<long long>(s.layout.lineCount()) - 1;
    return static_cast<size_t>(std::clamp<long long>(line, 0, std::max<long long>(last, 0)));
}

// A point past the end of a wrapped line puts the caret at that end, on that line.
size_t positionAtPoint(HWND hwnd, const EditState& s, POINT p, bool* atLineEnd = nullptr) {
    // Works on the document's layout, not on the composed one. The scroll offset is added to turn
    // the window's x into the line's.
    RECT r = textRect(hwnd);
    size_t line = isMultiline(hwnd) ? lineAtY(hwnd, s, p.y) : 0;
    size_t at = s.layout.positionAt(s.doc.text(), line, p.x - r.left + s.scrollX);
    if (atLineEnd) *atLineEnd = isWrapPoint(s.layout, line, at);
    return at;
}

POINT pointOnLine(HWND hwnd, const EditState& s, const Shown& v, size_t line, size_t position) {
    RECT r = textRect(hwnd);
    int x = r.left + v.layout.xOnLine(v.text, line, position) - s.scrollX;
    // Signed, as a line above the view gives a negative offset; the result may lie outside the
    // text area.
    int y = r.top + (static_cast<int>(line) - static_cast<int>(s.firstLine)) * s.lineHeight;
    return POINT{x, y};
}

POINT pointOfPosition(HWND hwnd, const EditState& s, size_t position) {
    // Goes by the position alone, so at a wrap point the answer does not depend on caretAtLineEnd,
    // unlike caretPoint.
    return pointOnLine(hwnd, s, documentOf(s), s.layout.lineOf(position), position);
}

POINT caretPoint(HWND hwnd, const EditState& s) {
    Shown v = shownOf(s);
    return pointOnLine(hwnd, s, v, caretLine(v), v.caret);
}

// ---- Painting ------------------------------------------------------------------------------

int measureRun(EditState& s, std::u16string_view text) {
    int w = 0;
    for (size_t i = 0; i < text.size();) {
        size_t next = clusterEnd(text, i);
        w += s.measure.advance(text.substr(i, next - i));
        i = next;
    }
    return w;
}

// Each cluster is drawn where it was measured: within a drawn text a space takes its
// neighbour's font, which a cluster measured alone cannot know, and a tab is blank room.
void drawPlaced(HDC hdc, EditState& s, std::u16string_view text, int x, int y) {
    std::vector<int> dx(text.size(), 0);
    for (size_t i = 0; i < text.size();) {
        size_t next = clusterEnd(text, i);
        // The width sits on the cluster's first unit and the others keep 0: a cluster of two
        // units, 14 wide, gives 14 and 0.
        dx[i] = s.measure.advance(text.substr(i, next - i));
        i = next;
    }
    ExtTextOutW(hdc, x, y, 0, nullptr, text.data(), static_cast<UINT>(text.size()), dx.data());
}

void drawRun(HDC hdc, EditState& s, std::u16string_view text, int x, int y, COLORREF ink,
             const COLORREF* fill, int width) {
    if (text.empty()) return;
    // The background goes first, or it would cover the text. Without a fill the control's
    // background shows through.
    if (fill) fillSolid(hdc, RECT{x, y, x + width, y + s.lineHeight}, *fill);
    SetTextColor(hdc, ink);
    drawPlaced(hdc, s, text, x, y);
}

// A line in three parts: before, inside and after the selection or the preedit, which is
// underlined.
void paintLine(HWND hwnd, HDC hdc, EditState& s, const Shown& v, size_t line, int y) {
    RECT r = textRect(hwnd);
    size_t start = v.layout.lineStart(line), end = v.layout.lineEnd(line);
    std::u16string_view view(v.text);
    COLORREF ink = textColorFor(hwnd);
    int x = r.left - s.scrollX;
    bool composing = v.preeditStart != v.preeditEnd;
    bool showSelection = s.focused || (styleOf(hwnd) & ES_NOHIDESEL);
    size_t from = composing ? v.preeditStart : v.selectionStart;
    size_t to = composing ? v.preeditEnd : v.selectionEnd;
    // Without focus the range collapses to the line's start, so the whole line falls into the
    // third part and is drawn plain.
    if (!composing && !showSelection) from = to = start;
    // Cuts the range to this line. For a line from 10 to 20 and a selection from 5 to 15 the parts
    // are empty, 10 to 15 and 15 to 20; a line outside the range ends up in a single plain part.
    from = std::clamp(from, start, end);
    to = std::clamp(to, start, end);
    COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    std::u16string_view parts[3] = {view.substr(start, from - start), view.substr(from, to - from),
                                    view.substr(to, end - to)};
    for (int i = 0; i < 3; ++i) {
        int w = measureRun(s, parts[i]);
        bool selected = i == 1 && !composing;
        drawRun(hdc, s, parts[i], x, y, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : ink,
                selected ? &highlight : nullptr, w);
        if (i == 1 && composing)
            fillSolid(hdc, RECT{x, y + s.lineHeight - 1, x + w, y + s.lineHeight}, ink);
        x += w;
    }
}

void paintCaret(HWND hwnd, HDC hdc, EditState& s) {
    if (!s.focused || !s.caretShown) return;
    POINT p = caretPoint(hwnd, s);
    int width = std::max(1, screen().scaled(1));
    // Kept so that the next local change can wipe the caret from its old place, which may lie
    // outside the lines that change.
    s.paintedCaret = RECT{p.x, p.y, p.x + width, p.y + s.lineHeight};
    fillSolid(hdc, s.paintedCaret, textColorFor(hwnd));
}

LRESULT onPaint(HWND hwnd, EditState& s) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    // Read-only and disabled boxes ask the parent for colours as static text does.
    UINT colorMessage =
        (isReadOnly(hwnd) || !IsWindowEnabled(hwnd)) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
    paintControlBackground(hwnd, hdc, colorMessage);
    SelectObject(hdc, fontOrDefault(s.font));
    SetBkMode(hdc, TRANSPARENT);
    RECT r = textRect(hwnd);
    // Scrolled text and the partly visible last line must not run over the margins.
    IntersectClipRect(hdc, r.left, r.top, r.right, r.bottom);
    Shown v = shownOf(s);
    // One more than the whole lines, for the line cut off at the bottom.
    size_t last = std::min(v.layout.lineCount(), s.firstLine + visibleLines(hwnd, s) + 1);
    for (size_t line = s.firstLine; line < last; ++line) {
        int y = r.top + static_cast<int>(line - s.firstLine) * s.lineHeight;
        // Lines outside the area to be painted are skipped, which is what makes the narrow strips
        // of invalidateChanged pay off.
        if (y >= ps.rcPaint.bottom || y + s.lineHeight <= ps.rcPaint.top) continue;
        paintLine(hwnd, hdc, s, v, line, y);
    }
    paintCaret(hwnd, hdc, s);
    EndPaint(hwnd, &ps);
    return 0;
}

void invalidateCaret(HWND hwnd, EditState& s) {
    POINT p = caretPoint(hwnd, s);
    // A pixel wider on both sides than the caret.
    RECT r{p.x - 1, p.y, p.x + screen().scaled(1) + 1, p.y + s.lineHeight};
    InvalidateRect(hwnd, &r, FALSE);
}

// ---- Focus, caret and stylus ---------------------------------------------------------------

LRESULT onSetFocus(HWND hwnd, EditState& s) {
    // Must be set first, as showCaretNow does nothing without focus.
    s.focused = true;
    showCaretNow(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
    notifyParent(hwnd, EN_SETFOCUS);
    return 0;
}

LRESULT onKillFocus(HWND hwnd, EditState& s) {
    s.focused = false;
    s.caretShown = false;
    s.dragging = false;
    KillTimer(hwnd, kCaretTimer);
    // The selection disappears along with the focus unless the style keeps it, so the whole box is
    // repainted.
    InvalidateRect(hwnd, nullptr, TRUE);
    notifyParent(hwnd, EN_KILLFOCUS);
    return 0;
}

LRESULT onTimer(HWND hwnd, EditState& s, WPARAM id) {
    // A tick that was already waiting when the focus left is ignored.
    if (id != kCaretTimer || !s.focused) return 0;
    s.caretShown = !s.caretShown;
    invalidateCaret(hwnd, s);
    return 0;
}

LRESULT onLButtonDown(HWND hwnd, EditState& s, WPARAM keys, POINT p) {
    if (GetFocus() != hwnd) SetFocus(hwnd);
    // The syllable being composed is typed where it was composed before the caret moves.
    if (!s.preedit.empty()) commitComposition();
    size_t at = positionAtPoint(hwnd, s, p, &s.caretAtLineEnd);
    // With Shift the old anchor stays and the selection stretches to the tap; otherwise both ends
    // meet there.
    s.doc.select((keys & MK_SHIFT) ? s.doc.anchor() : at, at);
    s.dragging = true;
    // With the capture, moves outside the box still arrive here, so a drag can go on past its
    // edge.
    SetCapture(hwnd);
    selectionMoved(hwnd, s);
    return 0;
}

LRESULT onMouseMove(HWND hwnd, EditState& s, POINT p) {
    if (!s.dragging || GetCapture() != hwnd) return 0;
    bool atLineEnd = false;
    size_t at = positionAtPoint(hwnd, s, p, &atLineEnd);
    // Small moves within one position cost no repaint. The side of a wrap point counts as a move
    // of its own, since the caret changes lines while its position stays.
    if (at == s.doc.caret() && atLineEnd == s.caretAtLineEnd) return 0;
    s.doc.select(s.doc.anchor(), at);
    s.caretAtLineEnd = atLineEnd;
    selectionMoved(hwnd, s);
    return 0;
}

// A drag ends with the button up or with the capture taken by another window.
LRESULT endDrag(HWND hwnd, EditState& s) {
    if (!s.dragging) return 0;
    // Cleared before the offer, since offerSelection refuses during a drag. It also makes a second
    // call harmless: onLButtonUp ends the drag itself and then releases the capture, which may
    // bring WM_CAPTURECHANGED here again.
    s.dragging = false;
    offerSelection(hwnd, s);
    return 0;
}

LRESULT onLButtonUp(HWND hwnd, EditState& s) {
    endDrag(hwnd, s);
    if (GetCapture() == hwnd) ReleaseCapture();
    return 0;
}

LRESULT onDoubleTap(HWND hwnd, EditState& s, POINT p) {
    if (GetFocus() != hwnd) SetFocus(hwnd);
    size_t start = 0, end = 0;
    // Takes the bounds of the word under the tap from the model; no drag is started.
    s.doc.wordAt(positionAtPoint(hwnd, s, p), start, end);
    s.doc.select(start, end);
    s.caretAtLineEnd = false;
    selectionMoved(hwnd, s);
    return 0;
}

// ---- Keys ----------------------------------------------------------------------------------

void copySelection(HWND hwnd, EditState& s) {
    // Text in a password box does not reach the clipboard.
    if (!s.doc.hasSelection() || (styleOf(hwnd) & ES_PASSWORD)) return;
    setClipboardText(s.doc.selectedText(), hwnd);
}

void pasteText(HWND hwnd, EditState& s, const std::optional<std::u16string>& text) {
    // With nothing to paste, the selection is left alone rather than deleted.
    if (!text || text->empty()) return;
    std::u16string_view with(*text);
    // A single line takes the text's first line only.
    if (!isMultiline(hwnd)) with = with.substr(0, with.find_first_of(u"\r\n"));
    replaceSelection(hwnd, s, with, true, false);
}

LRESULT onPaste(HWND hwnd, EditState& s) {
    if (!isReadOnly(hwnd)) pasteText(hwnd, s, clipboardText());
    return 0;
}

// A middle click pastes the primary selection where it clicks, as desktop text fields do.
LRESULT onMiddleClick(HWND hwnd, EditState& s, POINT p) {
    if (isReadOnly(hwnd)) return 0;
    std::optional<std::u16string> text = primarySelectionText();
    // Checked before focus, composition and caret are touched, so a click with nothing to paste
    // changes nothing.
    if (!text || text->empty()) return 0;
    if (GetFocus() != hwnd) SetFocus(hwnd);
    if (!s.preedit.empty()) commitComposition();
    size_t at = positionAtPoint(hwnd, s, p, &s.caretAtLineEnd);
    s.doc.select(at, at);
    pasteText(hwnd, s, text);
    return 0;
}

LRESULT onCut(HWND hwnd, EditState& s) {
    if (isReadOnly(hwnd) || !s.doc.hasSelection()) return 0;
    // The copy has to come first, as the next call removes the selected text.
    copySelection(hwnd, s);
    replaceSelection(hwnd, s, u"", true, false);
    return 0;
}

// Where a key sends the caret, and whether it goes to the end of a wrapped line.
struct Target {
    size_t position = 0;
    bool atLineEnd = false;
};

// Finds the place nearest the caret's present x on the line that many lines away. Beyond the first
// line it gives the start of the text, beyond the last its end. The x is measured afresh at each
// call; no column is remembered between keys.
Target verticalTarget(EditState& s, long long lines) {
    size_t line = caretLine(documentOf(s));
    int x = s.layout.xOnLine(s.doc.text(), line, s.doc.caret());
    long long target = static_cast<long long>(line) + lines;
    long long last = static_cast<long long>(s.layout.lineCount()) - 1;
    if (target < 0) return Target{0};
    if (target > last) return Target{s.doc.length()};
    auto to = static_cast<size_t>(target);
    size_t at = s.layout.positionAt(s.doc.text(), to, x);
    return Target{at, isWrapPoint(s.layout, to, at)};
}

bool isBlankUnit(char16_t u) {
    return u == u' ' || u == u'\t';
}

// For "hello " on a line from 0 to 6, with the next line starting at 6, End goes to 5, before the
// blank. If the wrap splits a word there is no blank, so the caret goes to the wrap point itself
// with atLineEnd set.
Target lineEndForCaret(const EditState& s, size_t line) {
    size_t end = s.layout.lineEnd(line);
    // On a wrapped line the caret stops before the blank at the wrap point.
    if (line + 1 < s.layout.lineCount() && end > s.layout.lineStart(line) &&
        s.layout.lineStart(line + 1) == end && isBlankUnit(s.doc.text()[end - 1]))
        --end;
    return Target{end, isWrapPoint(s.layout, line, end)};
}

// Gives nothing for a key that does not move the caret, which onKeyDown then ignores. Ctrl turns
// Left and Right into word steps, and Home and End into the start and end of the text.
std::optional<Target> caretTarget(HWND hwnd, EditState& s, WPARAM key, bool ctrl) {
    size_t caret = s.doc.caret();
    size_t line = caretLine(documentOf(s));
    long long page = static_cast<long long>(visibleLines(hwnd, s));
    switch (key) {
        case VK_LEFT:
            return Target{ctrl ? s.doc.previousWord(caret) : s.doc.previousCharacter(caret)};
        case VK_RIGHT:
            return Target{ctrl ? s.doc.nextWord(caret) : s.doc.nextCharacter(caret)};
        case VK_UP:
            return verticalTarget(s, -1);
        case VK_DOWN:
            return verticalTarget(s, 1);
        case VK_PRIOR:
            return verticalTarget(s, -page);
        case VK_NEXT:
            return verticalTarget(s, page);
        case VK_HOME:
            return Target{ctrl ? 0 : s.layout.lineStart(line)};
        case VK_END:
            return ctrl ? Target{s.doc.length()} : lineEndForCaret(s, line);
    }
    return std::nullopt;
}

LRESULT onDelete(HWND hwnd, EditState& s) {
    if (isReadOnly(hwnd)) return 0;
    bool local = !s.doc.hasSelection();
    // True deletes after the caret, false before it, as Backspace does. Nothing is removed at the
    // end of the text, and the parent is then told nothing.
    TextChange change = s.doc.deleteCharacter(true);
    if (change.removed) changed(hwnd, s, change, false, local);
    return 0;
}

// Shift+Insert pastes and Ctrl+Insert copies.
LRESULT onInsertKey(HWND hwnd, EditState& s, bool shift, bool ctrl) {
    // Shift is asked first, so Ctrl+Shift+Insert pastes.
    if (shift) return onPaste(hwnd, s);
    if (ctrl) copySelection(hwnd, s);
    return 0;
}

LRESULT onKeyDown(HWND hwnd, EditState& s, WPARAM key) {
    bool shift = GetKeyState(VK_SHIFT) & 0x8000;
    bool ctrl = GetKeyState(VK_CONTROL) & 0x8000;
    if (key == VK_DELETE) return shift ? onCut(hwnd, s) : onDelete(hwnd, s);
    if (key == VK_INSERT) return onInsertKey(hwnd, s, shift, ctrl);
    std::optional<Target> target = caretTarget(hwnd, s, key, ctrl);
    if (!target) return 0;
    bool collapse = !shift && !ctrl && s.doc.hasSelection() && (key == VK_LEFT || key == VK_RIGHT);
    // Left and Right first drop a selection at that side without moving a character further: with
    // 3 to 7 selected, Left goes to 3 and Right to 7.
    if (collapse) target = Target{key == VK_LEFT ? s.doc.selectionStart() : s.doc.selectionEnd()};
    // Shift keeps the anchor and stretches the selection; without it both ends go to the target.
    s.doc.select(shift ? s.doc.anchor() : target->position, target->position);
    s.caretAtLineEnd = target->atLineEnd;
    // The page keys move the view by as much as the caret, so the caret keeps its row on the
    // screen where the text is long enough. selectionMoved then corrects the view if the caret
    // would be outside it.
    if (key == VK_PRIOR || key == VK_NEXT) {
        long long page = static_cast<long long>(visibleLines(hwnd, s));
        long long first = static_cast<long long>(s.firstLine) + (key == VK_NEXT ? page : -page);
        s.firstLine = static_cast<size_t>(std::clamp<long long>(first, 0, lastFirstLine(hwnd, s)));
    }
    selectionMoved(hwnd, s);
    return 0;
}

LRESULT onClear(HWND hwnd, EditState& s) {
    if (isReadOnly(hwnd) || !s.doc.hasSelection()) return 0;
    replaceSelection(hwnd, s, u"", true, false);
    return 0;
}

LRESULT onUndo(HWND hwnd, EditState& s) {
    if (!s.doc.canUndo()) return FALSE;
    // Passed as not local, so the whole box is painted: an undone step is not tied to the lines
    // around the present caret.
    changed(hwnd, s, s.doc.undo(), false, false);
    return TRUE;
}

LRESULT onRedo(HWND hwnd, EditState& s) {
    if (!s.doc.canRedo()) return FALSE;
    changed(hwnd, s, s.doc.redo(), false, false);
    return TRUE;
}

// Only typed characters are converted, and only ASCII letters; pasted text keeps its case.
char16_t typedUnit(HWND hwnd, char16_t ch) {
    DWORD style = styleOf(hwnd);
    if ((style & ES_UPPERCASE) && ch >= u'a' && ch <= u'z') return ch - u'a' + u'A';
    if ((style & ES_LOWERCASE) && ch >= u'A' && ch <= u'Z') return ch - u'A' + u'a';
    return ch;
}

// Ctrl with a letter arrives as that letter's number in the alphabet, so Ctrl+C is 3. The
// shortcuts are handled before the read-only test because selecting and copying must work in a
// read-only box too; onPaste and onCut make that test themselves.
LRESULT onControlCharacter(HWND hwnd, EditState& s, char16_t ch) {
    switch (ch) {
        case 1:  // Ctrl+A
            s.doc.select(0, s.doc.length());
            selectionMoved(hwnd, s);
            return 0;
        case 3:  // Ctrl+C
            copySelection(hwnd, s);
            return 0;
        case 0x16:  // Ctrl+V
            return onPaste(hwnd, s);
        case 0x18:  // Ctrl+X
            return onCut(hwnd, s);
        case 0x1A:  // Ctrl+Z, and with Shift the step undone goes forward again
            return (GetKeyState(VK_SHIFT) & 0x8000) ? onRedo(hwnd, s) : onUndo(hwnd, s);
        case 0x19:  // Ctrl+Y
            return onRedo(hwnd, s);
    }
    if (isReadOnly(hwnd)) return 0;
    if (ch == u'\b') {
        bool local = !s.doc.hasSelection();
        TextChange change = s.doc.deleteCharacter(false);
        if (change.removed) changed(hwnd, s, change, false, local);
        return 0;
    }
    // In a single-line box Enter and Tab are swallowed.
    if (!isMultiline(hwnd)) return 0;
    // A line break is stored as two units, so Enter counts twice towards positions and lengths.
    if (ch == u'\r') replaceSelection(hwnd, s, u"\r\n", true, false);
    if (ch == u'\t') replaceSelection(hwnd, s, u"\t", true, true);
    return 0;
}

LRESULT onChar(HWND hwnd, EditState& s, WPARAM wp) {
    auto ch = static_cast<char16_t>(wp);
    if (ch < 0x20 || ch == 0x7F) {
        // A control character in between breaks up a pair, so the waiting half is dropped.
        s.pendingHigh = 0;
        return onControlCharacter(hwnd, s, ch);
    }
    if (isReadOnly(hwnd)) return 0;
    // Applies to typing; pasted text does not pass through here.
    if ((styleOf(hwnd) & ES_NUMBER) && (ch < u'0' || ch > u'9')) return 0;
    // The committed text takes the preedit's place.
    if (!s.preedit.empty()) {
        s.preedit.clear();
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    // A pair comes as two characters: it goes in whole, as one change, or not at all.
    if (IS_HIGH_SURROGATE(ch)) {
        s.pendingHigh = ch;
        return 0;
    }
    // The waiting half goes first, so 0xD83D followed by 0xDE00 is inserted as one text of two
    // units. When no pair is formed, only the second entry is used.
    char16_t units[2] = {s.pendingHigh, typedUnit(hwnd, ch)};
    bool pair = s.pendingHigh && IS_LOW_SURROGATE(ch);
    s.pendingHigh = 0;
    // A second half without its first is dropped. A first half followed by an ordinary character
    // is lost as well, while that character is typed.
    if (IS_LOW_SURROGATE(ch) && !pair) return 0;
    std::u16string_view typed =
        pair ? std::u16string_view(units, 2) : std::u16string_view(units + 1, 1);
    replaceSelection(hwnd, s, typed, true, true);
    return 0;
}

// ---- Composition ---------------------------------------------------------------------------

LRESULT onComposition(HWND hwnd, EditState& s, LPARAM lp) {
    if (!(lp & GCS_COMPSTR)) return 0;
    HIMC context = ImmGetContext(hwnd);
    // The first call asks only for the size, which is in bytes: 4 bytes make 2 units. Zero or a
    // negative answer leaves the preedit empty, and the document shows again.
    LONG bytes = ImmGetCompositionStringW(context, GCS_COMPSTR, nullptr, 0);
    std::u16string text(bytes > 0 ? static_cast<size_t>(bytes) / sizeof(char16_t) : 0, u'\0');
    if (bytes > 0)
        ImmGetCompositionStringW(context, GCS_COMPSTR, text.data(), static_cast<DWORD>(bytes));
    ImmReleaseContext(hwnd, context);
    s.preedit = text;
    // The composed text has to exist before scrollToCaret, which follows the caret at the
    // preedit's end.
    recompose(s);
    scrollToCaret(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT onEndComposition(HWND hwnd, EditState& s) {
    // From here on shownOf gives the document again, so the view is fitted to the document's
    // caret.
    s.preedit.clear();
    scrollToCaret(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

// ---- Messages of the edit control ----------------------------------------------------------

LRESULT onSetText(HWND hwnd, EditState& s, LPARAM lp) {
    auto* text = reinterpret_cast<LPCWSTR>(lp);
    std::u16string_view view = text ? std::u16string_view(text) : std::u16string_view();
    // The scroll position belonged to the old text and is reset before the new layout goes to the
    // scroll bar. A null pointer empties the box.
    s.doc.setText(view);
    s.firstLine = 0;
    s.scrollX = 0;
    s.modified = false;
    layoutAll(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
    // Loading a multiline text is not an edit: only single-line boxes report it.
    if (!isMultiline(hwnd)) {
        notifyParent(hwnd, EN_UPDATE);
        notifyParent(hwnd, EN_CHANGE);
    }
    return TRUE;
}

LRESULT onGetSel(const EditState& s, WPARAM wp, LPARAM lp) {
    size_t start = s.doc.selectionStart(), end = s.doc.selectionEnd();
    // Either pointer may be null. The full values go through them even when the packed answer
    // cannot hold them and is -1.
    if (auto* p = reinterpret_cast<DWORD*>(wp)) *p = static_cast<DWORD>(start);
    if (auto* p = reinterpret_cast<DWORD*>(lp)) *p = static_cast<DWORD>(end);
    if (start > 0xFFFF || end > 0xFFFF) return -1;
    return MAKELRESULT(static_cast<WORD>(start), static_cast<WORD>(end));
}

// Does not scroll to the caret or offer the text to the desktop; a program that wants the caret in
// view sends EM_SCROLLCARET. The casts to int keep a -1 negative for the model.
LRESULT onSetSel(HWND hwnd, EditState& s, WPARAM wp, LPARAM lp) {
    s.doc.setSelection(static_cast<int>(wp), static_cast<int>(lp));
    s.caretAtLineEnd = false;
    recompose(s);
    showCaretNow(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT onReplaceSel(HWND hwnd, EditState& s, WPARAM canUndo, LPARAM lp) {
    auto* text = reinterpret_cast<LPCWSTR>(lp);
    // A null text deletes the selection. The read-only style is not consulted, so a program can
    // still write into a box the user cannot edit.
    replaceSelection(hwnd, s, text ? std::u16string_view(text) : std::u16string_view(),
                     canUndo != 0, false);
    return 0;
}

LRESULT onLineIndex(const EditState& s, WPARAM wp) {
    // Narrowed to int first, so that -1 is recognised even if it arrives as 0xFFFFFFFF in a wider
    // WPARAM. A negative number means the caret's line; one past the last line gives -1.
    auto line = static_cast<long long>(static_cast<int>(wp));
    if (line < 0) return static_cast<LRESULT>(s.layout.lineStart(caretLine(documentOf(s))));
    if (static_cast<size_t>(line) >= s.layout.lineCount()) return -1;
    return static_cast<LRESULT>(s.layout.lineStart(static_cast<size_t>(line)));
}

LRESULT onLineFromChar(const EditState& s, WPARAM wp) {
    auto index = static_cast<long long>(static_cast<int>(wp));
    if (index < 0) return static_cast<LRESULT>(caretLine(documentOf(s)));
    // A position past the text counts as its end and so gives the last line.
    size_t at = std::min<size_t>(static_cast<size_t>(index), s.doc.length());
    return static_cast<LRESULT>(s.layout.lineOf(at));
}

// Takes a character position, not a line number, and gives the length of the line that holds it. A
// negative value stands for the caret.
LRESULT onLineLength(const EditState& s, WPARAM wp) {
    auto index = static_cast<long long>(static_cast<int>(wp));
    size_t at =
        index < 0 ? s.doc.caret() : std::min<size_t>(static_cast<size_t>(index), s.doc.length());
    size_t line = s.layout.lineOf(at);
    return static_cast<LRESULT>(s.layout.lineEnd(line) - s.layout.lineStart(line));
}

LRESULT onPosFromChar(HWND hwnd, const EditState& s, WPARAM wp) {
    POINT p = pointOfPosition(hwnd, s, std::min<size_t>(wp, s.doc.length()));
    // A position scrolled out of view can have negative coordinates, so the two words must be read
    // as signed.
    return MAKELRESULT(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

LRESULT onCharFromPos(HWND hwnd, const EditState& s, LPARAM lp) {
    size_t at = positionAtPoint(hwnd, s, pointFrom(lp));
    // Position in the low word, line in the high word, both cut to 16 bits.
    return MAKELRESULT(static_cast<WORD>(at), static_cast<WORD>(s.layout.lineOf(at)));
}

LRESULT onGetRect(HWND hwnd, LPARAM lp) {
    if (auto* r = reinterpret_cast<RECT*>(lp)) *r = textRect(hwnd);
    return 0;
}

LRESULT onVScroll(HWND hwnd, EditState& s, WPARAM wp) {
    long long page = static_cast<long long>(visibleLines(hwnd, s));
    long long first = static_cast<long long>(s.firstLine);
    switch (LOWORD(wp)) {
        case SB_LINEUP:
            --first;
            break;
        case SB_LINEDOWN:
            ++first;
            break;
        case SB_PAGEUP:
            first -= page;
            break;
        case SB_PAGEDOWN:
            first += page;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            // The thumb's position travels in the high word of the request, so it has 16 bits.
            first = HIWORD(wp);
            break;
        case SB_TOP:
            first = 0;
            break;
        case SB_BOTTOM:
            first = static_cast<long long>(s.layout.lineCount());
            break;
    }
    // Only the view moves; the caret may end up outside it until the next key or change scrolls
    // back.
    s.firstLine = static_cast<size_t>(std::clamp<long long>(first, 0, lastFirstLine(hwnd, s)));
    updateScrollBar(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT onSetReadOnly(HWND hwnd, WPARAM readOnly) {
    DWORD style = styleOf(hwnd);
    // The window style is the only record of the read-only state; isReadOnly looks it up each
    // time.
    SetWindowLongW(hwnd, GWL_STYLE, readOnly ? (style | ES_READONLY) : (style & ~ES_READONLY));
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT onGetDlgCode(HWND hwnd) {
    // A multiline box asks for all keys, so that Enter and Tab reach it instead of being used by
    // the dialog.
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    return isMultiline(hwnd) ? code | DLGC_WANTALLKEYS : code;
}

LRESULT onCreate(HWND hwnd, LPARAM lp) {
    auto state = std::make_unique<EditState>();
    // The reference stays good after the move below, because only ownership passes on and the
    // object stays where it is.
    EditState& s = *state;
    setState(hwnd, std::move(state));
    auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lp);
    std::u16string_view text = cs && cs->lpszName ? std::u16string_view(cs->lpszName) : u"";
    // Before applyFont, whose layout reads the document. The null font there means the default
    // one.
    s.doc.setText(text);
    applyFont(hwnd, s, nullptr);
    return 0;
}

LRESULT onSize(HWND hwnd, EditState& s) {
    // A new width can wrap the lines differently, so the line count is known only after this; the
    // limit for firstLine depends on it.
    layoutAll(hwnd, s);
    // A taller window shows the lines above rather than keep the old top.
    if (isMultiline(hwnd))
        s.firstLine = std::min(s.firstLine, static_cast<size_t>(lastFirstLine(hwnd, s)));
    scrollToCaret(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

// WM_CREATE makes the state the other handlers need; messages that come before it, or find no
// state, get the default treatment.
LRESULT CALLBACK editProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CREATE) return onCreate(hwnd, lp);
    EditState* s = stateOf<EditState>(hwnd);
    if (!s) return DefWindowProcW(hwnd, msg, wp, lp);
    switch (msg) {
        case WM_PAINT:
            return onPaint(hwnd, *s);
        case WM_ERASEBKGND:
            // Reports the background as erased, since onPaint fills it itself; erasing here as
            // well would only flicker.
            return 1;
        case WM_SIZE:
            return onSize(hwnd, *s);
        case WM_SETFONT:
            applyFont(hwnd, *s, reinterpret_cast<HFONT>(wp));
            if (lp) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(s->font);
        case WM_SETTEXT:
            return onSetText(hwnd, *s, lp);
        case WM_GETTEXT:
            // wp is the buffer's size with the terminator, while WM_GETTEXTLENGTH below counts
            // without it.
            return copyToBuffer(s->doc.text(), reinterpret_cast<LPWSTR>(lp), static_cast<int>(wp));
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(s->doc.text().size());
        case WM_SETFOCUS:
            return onSetFocus(hwnd, *s);
        case WM_KILLFOCUS:
            return onKillFocus(hwnd, *s);
        case WM_ENABLE:
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_TIMER:
            return onTimer(hwnd, *s, wp);
        case WM_LBUTTONDOWN:
            return onLButtonDown(hwnd, *s, wp, pointFrom(lp));
        case WM_LBUTTONDBLCLK:
            return onDoubleTap(hwnd, *s, pointFrom(lp));
        case WM_MOUSEMOVE:
            return onMouseMove(hwnd, *s, pointFrom(lp));
        case WM_LBUTTONUP:
            return onLButtonUp(hwnd, *s);
        case WM_MBUTTONDOWN:
            return onMiddleClick(hwnd, *s, pointFrom(lp));
        case WM_CAPTURECHANGED:
            return endDrag(hwnd, *s);
        case WM_KEYDOWN:
            return onKeyDown(hwnd, *s, wp);
        case WM_CHAR:
            return onChar(hwnd, *s, wp);
        case WM_IME_STARTCOMPOSITION:
            // Nothing is shown until the first composition text arrives. The control draws the
            // preedit in its own text, so the default handling is not wanted.
            return 0;
        case WM_IME_COMPOSITION:
            return onComposition(hwnd, *s, lp);
        case WM_IME_ENDCOMPOSITION:
            return onEndComposition(hwnd, *s);
        case WM_CUT:
            return onCut(hwnd, *s);
        case WM_COPY:
            copySelection(hwnd, *s);
            return 0;
        case WM_PASTE:
            return onPaste(hwnd, *s);
        case WM_CLEAR:
            return onClear(hwnd, *s);
        case WM_UNDO:
        case EM_UNDO:
            return onUndo(hwnd, *s);
        case EM_CANUNDO:
            return s->doc.canUndo() ? TRUE : FALSE;
        case EM_REDO:
            return onRedo(hwnd, *s);
        case EM_CANREDO:
            return s->doc.canRedo() ? TRUE : FALSE;
        case EM_EMPTYUNDOBUFFER:
            s->doc.emptyUndo();
            return 0;
        case EM_GETSEL:
            return onGetSel(*s, wp, lp);
        case EM_SETSEL:
            return onSetSel(hwnd, *s, wp, lp);
        case EM_REPLACESEL:
            return onReplaceSel(hwnd, *s, wp, lp);
        case EM_SCROLLCARET:
            selectionShown(hwnd, *s);
            return TRUE;
        case EM_LIMITTEXT:
            s->doc.setLimit(wp);
            return 0;
        case EM_GETLIMITTEXT:
            return static_cast<LRESULT>(s->doc.limit());
        case EM_GETLEFTOUT:
            return static_cast<LRESULT>(s->leftOut);
        case EM_GETLINECOUNT:
            // A box without text still counts as one line.
            return static_cast<LRESULT>(std::max<size_t>(1, s->layout.lineCount()));
        case EM_LINEINDEX:
            return onLineIndex(*s, wp);
        case EM_LINEFROMCHAR:
            return onLineFromChar(*s, wp);
        case EM_LINELENGTH:
            return onLineLength(*s, wp);
        case EM_GETFIRSTVISIBLELINE:
            return static_cast<LRESULT>(s->firstLine);
        case EM_GETMODIFY:
            return s->modified ? TRUE : FALSE;
        case EM_SETMODIFY:
            s->modified = wp != 0;
            return 0;
        case EM_SETREADONLY:
            return onSetReadOnly(hwnd, wp);
        case EM_POSFROMCHAR:
            return onPosFromChar(hwnd, *s, wp);
        case EM_CHARFROMPOS:
            return onCharFromPos(hwnd, *s, lp);
        case EM_GETRECT:
            return onGetRect(hwnd, lp);
        case WM_MOUSEWHEEL:
            // Comes back to this procedure as WM_VSCROLL line requests, so onVScroll alone limits
            // the movement.
            s->wheel.scroll(hwnd, wp);
            return 0;
        case WM_VSCROLL:
            return onVScroll(hwnd, *s, wp);
        case WM_GETDLGCODE:
            return onGetDlgCode(hwnd);
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}
}  // namespace

namespace platform {

void registerEditClass() {
    // Without CS_DBLCLKS a second tap would arrive as another WM_LBUTTONDOWN, and a double tap
    // could not select a word.
    registerBuiltInClass(WC_EDITW, editProc, CS_DBLCLKS);
}

}  // namespace platform
