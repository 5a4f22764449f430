/*
 * Keeps the found memos in a vector and mirrors each as one item of an owner-drawn list view, with
 * a status line above it. The list's item index is the index into rows_, so add only appends and
 * clear empties both sides together. The list stores the names, but what appears on screen is
 * painted by draw from rows_, so a line that arrives later through setLine needs only a repaint.
 * The window procedure of the parent has to pass the list's measure and draw requests on to
 * measure and draw. Before create has made the list, the methods that need it return early.
 */
#include "browser/find_all_pane.h"

#include <algorithm>

namespace {
// A match in a row, black on yellow like the preview's, also on a selected row.
constexpr COLORREF kMatchBack = RGB(255, 232, 64);
constexpr COLORREF kMatchText = RGB(0, 0, 0);
constexpr int kGap = 4;

int lineHeight(HDC hdc) {
    TEXTMETRICW tm{};
    GetTextMetricsW(hdc, &tm);
    return tm.tmHeight + tm.tmExternalLeading;
}

// The width in pixels under the font now selected into hdc, so it fits only text drawn with that
// same font.
int widthOf(HDC hdc, std::u16string_view text) {
    SIZE size{};
    GetTextExtentPoint32W(hdc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// Draws text from x in the row's colours, its match marked; gives the x after it.
int drawMarked(HDC hdc, RECT line, std::u16string_view text, std::optional<TextRange> match) {
    // Draws characters from up to, not including, to, then moves line.left past them, so the next
    // piece starts where this one ended. An empty piece, or one that would start beyond the right
    // edge, is skipped.
    auto piece = [&](size_t from, size_t to, bool marked) {
        if (from >= to || line.left >= line.right) return;
        COLORREF oldText = 0, oldBk = 0;
        if (marked) {
            oldText = SetTextColor(hdc, kMatchText);
            oldBk = SetBkColor(hdc, kMatchBack);
        }
        std::u16string_view part = text.substr(from, to - from);
        // Only OPAQUE paints the background colour behind the letters. Unmarked text is
        // TRANSPARENT, so the row's own fill shows through.
        int mode = SetBkMode(hdc, marked ? OPAQUE : TRANSPARENT);
        DrawTextW(hdc, part.data(), static_cast<int>(part.size()), &line,
                  DT_SINGLELINE | DT_NOPREFIX);
        SetBkMode(hdc, mode);
        if (marked) {
            SetTextColor(hdc, oldText);
            SetBkColor(hdc, oldBk);
        }
        line.left += widthOf(hdc, part);
    };
    // The range is held inside the text: with 8 characters, a match 5 to 20 becomes 5 to 8.
    // Without a match both ends are 0, so the last piece draws the whole text.
    size_t start = match ? std::min<size_t>(static_cast<size_t>(match->start), text.size()) : 0;
    size_t end =
        match ? std::clamp<size_t>(static_cast<size_t>(match->end), start, text.size()) : 0;
    piece(0, start, false);
    piece(start, end, true);
    piece(end, text.size(), false);
    return line.left;
}

void fill(HDC hdc, const RECT& r, int colour) {
    FillRect(hdc, &r, GetSysColorBrush(colour));
}
}  // namespace

// Both windows start without WS_VISIBLE and with no size; show places them. LVS_OWNERDRAWFIXED
// makes the list ask modeWindow for the row height and for each row's drawing.
void FindAllPane::create(HINSTANCE instance, HWND modeWindow) {
    status_ = CreateWindowExW(0, WC_STATICW, u"", WS_CHILD | SS_LEFTNOWORDWRAP, 0, 0, 0, 0,
                              modeWindow, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kStatusId)),
                              instance, nullptr);
    DWORD style = WS_CHILD | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL |
                  LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER | LVS_OWNERDRAWFIXED;
    list_ =
        CreateWindowExW(0, WC_LISTVIEWW, u"", style, 0, 0, 0, 0, modeWindow,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), instance, nullptr);
}

void FindAllPane::show(const RECT& rect) {
    if (!list_) return;
    HDC hdc = GetDC(status_);
    // The height must be measured in the status line's own font, not the default one of a fresh
    // device context.
    SelectObject(hdc, reinterpret_cast<HGDIOBJ>(SendMessageW(status_, WM_GETFONT, 0, 0)));
    int statusHeight = lineHeight(hdc) + kGap;
    ReleaseDC(status_, hdc);
    int width = rect.right - rect.left;
    // In a very low rect the status line takes all the height, so the list's height comes to 0
    // rather than below it. With a line height of 16 and a rect from 0 to 300, the status area
    // ends at 20 and the list gets 280.
    int statusBottom = std::min<int>(rect.bottom, rect.top + statusHeight);
    SetWindowPos(status_, HWND_TOP, rect.left + kGap / 2, rect.top + kGap / 2, width - kGap,
                 statusBottom - rect.top - kGap / 2, 0);
    SetWindowPos(list_, HWND_TOP, rect.left, statusBottom, width, rect.bottom - statusBottom, 0);
    ShowWindow(status_, SW_SHOW);
    ShowWindow(list_, SW_SHOW);
    shown_ = true;
}

void FindAllPane::hide() {
    if (!list_) return;
    ShowWindow(status_, SW_HIDE);
    ShowWindow(list_, SW_HIDE);
    shown_ = false;
}

void FindAllPane::focus() {
    if (!list_) return;
    SetFocus(list_);
    // The keys go to a row: the first, where none is chosen yet.
    if (!rows_.empty() &&
        SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED) < 0) {
        LVITEMW state{};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = state.stateMask;
        SendMessageW(list_, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
    }
}

// The rows go first; a paint request in between finds no row in rowAt and draws nothing.
void FindAllPane::clear() {
    rows_.clear();
    if (list_) SendMessageW(list_, LVM_DELETEALLITEMS, 0, 0);
}

// The row is stored before the item is inserted, so a draw request for the new item already finds
// it. The third memo gets index 2 in both places.
void FindAllPane::add(const FoundMemo& found) {
    rows_.push_back(found);
    if (!list_) return;
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = static_cast<int>(rows_.size() - 1);
    item.pszText = rows_.back().name.data();
    item.lParam = static_cast<LPARAM>(rows_.size() - 1);
    SendMessageW(list_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

void FindAllPane::setLine(size_t row, const LineExcerpt& line) {
    if (row >= rows_.size()) return;
    rows_[row].line = line;
    // No erase is asked for, since draw fills the background of each row itself.
    if (list_) InvalidateRect(list_, nullptr, FALSE);
}

void FindAllPane::setStatus(const std::u16string& text) {
    if (status_) SetWindowTextW(status_, text.c_str());
}

// Gives null for an index out of range, including the -1 the list returns for "none". The pointer
// goes into rows_, so it holds only until the next add or clear.
const FoundMemo* FindAllPane::rowAt(int index) const {
    return index >= 0 && static_cast<size_t>(index) < rows_.size()
               ? &rows_[static_cast<size_t>(index)]
               : nullptr;
}

const FoundMemo* FindAllPane::selected() const {
    if (!list_) return nullptr;
    auto index = static_cast<int>(
        SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    return rowAt(index);
}

// Doubles the height already in the struct, say 17 to 34, so it must run once for each request.
void FindAllPane::measure(MEASUREITEMSTRUCT& item) const {
    // Two lines a row, each as tall as a plain row's: the name and folder, then the line that
    // matched.
    item.itemHeight *= 2;
}

void FindAllPane::draw(const DRAWITEMSTRUCT& item) const {
    const FoundMemo* row = rowAt(static_cast<int>(item.itemID));
    if (!row) return;
    HDC hdc = item.hDC;
    bool selected = (item.itemState & ODS_SELECTED) != 0;
    fill(hdc, item.rcItem, selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    COLORREF oldText =
        SetTextColor(hdc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    int h = lineHeight(hdc);
    RECT first{item.rcItem.left + kGap, item.rcItem.top + kGap / 2, item.rcItem.right,
               item.rcItem.top + kGap / 2 + h};
    // The folder follows the name on the same line, 8 pixels after it. A name that fills the row
    // pushes left past the right edge, and the folder is then not drawn.
    first.left = drawMarked(hdc, first, row->name, row->nameMatch) + 2 * kGap;
    if (!selected) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    drawMarked(hdc, first, row->folder, std::nullopt);
    SetTextColor(hdc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    // A row found by its name alone has no line yet, or never gets one; its lower half stays
    // blank.
    if (row->line) {
        RECT second{item.rcItem.left + 3 * kGap, first.bottom, item.rcItem.right, first.bottom + h};
        drawMarked(hdc, second, row->line->text, row->line->match);
    }
    SetTextColor(hdc, oldText);
    // Rows part with a faint line.
    fill(hdc, RECT{item.rcItem.left, item.rcItem.bottom - 1, item.rcItem.right, item.rcItem.bottom},
         COLOR_BTNFACE);
}
