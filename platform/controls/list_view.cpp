// "SysListView32" in report view: one column of labels with their pictures, kept sorted when
// asked, single or multiple selection, label editing in a child edit box, and activation by a
// double tap or Enter. Only the rows in view are painted.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/api/files.h"
#include "platform/controls/control_support.h"
#include "platform/controls/item_view.h"
#include "platform/core/json.h"
#include "platform/core/screen.h"
#include "platform/core/window_manager.h"

using namespace platform;

namespace {
// Holds labelled items behind a window and turns list view messages, taps and keys into changes of
// them, scrolling and repaints. listProc finds the ListState and hands messages to handlers;
// changes to the state bits of items already in the list go through changeState, which asks the
// parent first and tells it afterwards. A notification can run parent code that alters the list or
// destroys the window, so handlers remember an item's id, fetch the state again with stateOf and
// look the item up anew. Inserts only mark the width stale; placeBar then settles widths, bars and
// top before painting.
struct ListItem {
    UINT_PTR id = 0;  // never reused, so an item freed during a notification is not mistaken
    std::u16string text;
    LPARAM param = 0;
    int image = 0;
    UINT state = 0;  // LVIS_ bits
};

// Everything one list window remembers between messages. The font and image lists are handles
// given by the parent: they are stored and handed back, and nothing here destroys them.
struct ListState : ControlState {
    WheelSteps wheel;
    bool widthStale = false;  // an item or the font changed since widest was measured
    int widest = 0;           // the right end of the widest label, unscrolled
    // Items are held by pointer so that a sorted insert moves pointers, not labels.
    std::vector<std::unique_ptr<ListItem>> items;
    UINT_PTR nextId = 1;
    // Index of the first row in view. placeBar replaces it with what placeRows returns, so code
    // that sets it must let placeBar run before using it for geometry.
    int top = 0;
    // Only a starting value: onCreate calls applyFont, which measures the real height.
    int rowHeight = 16;
    int columnWidth = 0;  // 0 until a column is inserted: the label takes the width
    bool hasColumn = false;
    std::u16string columnTitle;
    HFONT font = nullptr;
    HIMAGELIST smallImages = nullptr;
    HIMAGELIST normalImages = nullptr;
    bool focused = false;
    // Null when no label is being edited. It is set and cleared together with editing, which holds
    // the id of the item under the box.
    HWND edit = nullptr;
    UINT_PTR editing = 0;
    UINT_PTR tapped = 0;  // the selected item tapped again, waiting to be edited

    // The text begins with a comma because it continues an object that is already open. One
    // selected item "a" at the top gives ,"top":0,"items":[{"text":"a","selected":true}].
    void dumpFields(std::string& json) const override {
        json += ",\"top\":" + std::to_string(top) + ",\"items\":[";
        for (size_t i = 0; i < items.size(); ++i) {
            json += (i ? ",{" : "{") + std::string("\"text\":") + jsonQuote(items[i]->text);
            json += std::string(",\"selected\":") +
                    ((items[i]->state & LVIS_SELECTED) ? "true}" : "false}");
        }
        json += "]";
    }
};

// Read from the window at each call and not cached, so a style changed after creation counts from
// the next use.
DWORD styleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
}

int countOf(const ListState& s) {
    return static_cast<int>(s.items.size());
}

// The index arrives as an unsigned WPARAM but is compared as signed, so -1 from a message or a
// failed lookup is refused and not taken for a huge row number.
bool validIndex(const ListState& s, WPARAM index) {
    return static_cast<INT_PTR>(index) >= 0 && static_cast<INT_PTR>(index) < countOf(s);
}

// A linear search that gives -1 when the item is gone. Ids start at 1, so looking up 0, the value
// of editing and tapped at rest, finds nothing.
int indexOf(const ListState& s, UINT_PTR id) {
    for (int i = 0; i < countOf(s); ++i)
        if (s.items[static_cast<size_t>(i)]->id == id) return i;
    return -1;
}

// ---- Rows and geometry ---------------------------------------------------------------------

int headerHeight(HWND hwnd, const ListState& s) {
    // The header strip is as tall as a row, so it grows with the font. Without an inserted column,
    // or with LVS_NOCOLUMNHEADER, rows start at the top edge.
    return (s.hasColumn && !(styleOf(hwnd) & LVS_NOCOLUMNHEADER)) ? s.rowHeight : 0;
}

// The client area less the header. The top is held at the bottom edge when the window is shorter
// than the header, so the height does not go negative.
RECT rowsArea(HWND hwnd, const ListState& s) {
    RECT c;
    GetClientRect(hwnd, &c);
    c.top = std::min(c.bottom, c.top + headerHeight(hwnd, s));
    return c;
}

// Whole rows that fit: 100 pixels of row area with rows of 16 give 6, and the partly shown seventh
// is not counted. At least 1 is returned, so a tiny window can still scroll.
int page(HWND hwnd, const ListState& s) {
    RECT r = rowsArea(hwnd, s);
    return std::max<int>(1, (r.bottom - r.top) / std::max(1, s.rowHeight));
}

// Unscrolled left edge of a label. With small images it is a margin of 2, a picture of 16 and a
// gap of 3, thus 21 where scaled leaves numbers unchanged; without them it is 2.
int labelLeft(const ListState& s) {
    int x = screen().scaled(2);
    return s.smallImages ? x + screen().scaled(16) + screen().scaled(3) : x;
}

// Measures all labels, which is costly in a long list, so placeBar calls it only when widthStale
// is set. An empty list gives 0 and not the bare margins.
int widestLabel(const ListState& s) {
    int widest = 0;
    for (const auto& item : s.items) widest = std::max(widest, textWidth(s.font, item->text));
    return s.items.empty() ? 0 : labelLeft(s) + widest + screen().scaled(4);
}

// Labels wider than the pane scroll sideways; the bars follow the items and the size.
void placeBar(HWND hwnd, ListState& s) {
    if (s.widthStale) s.widest = widestLabel(s);
    s.widthStale = false;
    // The columns are placed before page is read, so a change this makes to the client height is
    // already counted when the rows are placed.
    placeColumns(hwnd, s.widest);
    s.top = placeRows(hwnd, countOf(s), page(hwnd, s), s.top);
}

// Client rectangle of a row, scrolled both ways. With the row area at y 16, top 3 and rows of 16,
// index 5 starts at 16 + 2 * 16 = 48. With a column of 120, a widest label of 300 and a sideways
// scroll of 50, it runs from -50 to 250. Rows above top get a y above the area.
RECT rowRect(HWND hwnd, const ListState& s, int index) {
    RECT area = rowsArea(hwnd, s);
    int y = area.top + (index - s.top) * s.rowHeight;
    int right = s.columnWidth > 0 ? std::min<int>(area.right, s.columnWidth) : area.right;
    int x = scrolledX(hwnd);
    return RECT{area.left - x, y, std::max<int>(right, s.widest) - x, y + s.rowHeight};
}

RECT labelRect(HWND hwnd, const ListState& s, int index) {
    RECT r = rowRect(hwnd, s, index);
    r.left = labelLeft(s) - scrolledX(hwnd);
    // A column narrower than the label's left edge would turn the rectangle inside out; it becomes
    // empty instead.
    r.right = std::max(r.left, r.right);
    return r;
}

void invalidateItem(HWND hwnd, const ListState& s, int index) {
    RECT r = rowRect(hwnd, s, index);
    RECT c;
    GetClientRect(hwnd, &c);
    // A row can end at the column's width, so the repaint is stretched to the window edge to take
    // in whatever was drawn beyond it.
    r.right = c.right;
    InvalidateRect(hwnd, &r, TRUE);
}

// The wanted top may be out of range: placeBar settles it, and the comparison comes after that, so
// a scroll that ends where it began repaints nothing.
void scrollTo(HWND hwnd, ListState& s, int top) {
    int old = s.top;
    s.top = top;
    placeBar(hwnd, s);
    if (s.top != old) InvalidateRect(hwnd, nullptr, TRUE);
}

// An index that names no row is ignored, which lets callers pass one that a notification may have
// made stale.
void keepInView(HWND hwnd, ListState& s, int index) {
    if (validIndex(s, static_cast<WPARAM>(index)))
        scrollTo(hwnd, s, topShowing(index, s.top, page(hwnd, s)));
}

// Only the height of the point matters, so a tap right of a short label still hits its row. The
// header and the space below the last row give -1.
int hitRow(HWND hwnd, const ListState& s, POINT p) {
    RECT area = rowsArea(hwnd, s);
    if (p.y < area.top) return -1;
    int index = s.top + (p.y - area.top) / std::max(1, s.rowHeight);
    return index < countOf(s) ? index : -1;
}

// ---- State changes -------------------------------------------------------------------------

// Changes one item's state bits, telling the parent before and after.
bool changeState(HWND hwnd, int index, UINT state, UINT mask) {
    ListState* s = stateOf<ListState>(hwnd);
    if (!s || !validIndex(*s, static_cast<WPARAM>(index))) return false;
    ListItem* item = s->items[static_cast<size_t>(index)].get();
    // Only bits in mask change. With focused (1) and selected (2) both set, state 0 and mask 2
    // give (3 & ~2) | 0 = 1: the focus stays and the selection goes.
    UINT wanted = (item->state & ~mask) | (state & mask);
    // Nothing to change counts as success and sends no notification, so repeating a selection is
    // silent.
    if (wanted == item->state) return true;
    NMLISTVIEW nm{};
    nm.iItem = index;
    nm.uChanged = LVIF_STATE;
    nm.uOldState = item->state;
    nm.uNewState = wanted;
    nm.lParam = item->param;
    UINT_PTR id = item->id;
    // A nonzero answer from the parent vetoes the change.
    if (sendNotify(hwnd, LVN_ITEMCHANGING, nm.hdr)) return false;
    s = stateOf<ListState>(hwnd);
    // The parent may have deleted, inserted or moved items while answering. The change goes ahead
    // only if the same item still stands at the same index, because the notification named that
    // index.
    if (!s || indexOf(*s, id) != index) return false;
    s->items[static_cast<size_t>(index)]->state = wanted;
    invalidateItem(hwnd, *s, index);
    // Sent last, after the new state is stored, so a parent that reads the item sees it. The state
    // pointer is not used afterwards, since this call may end the window too.
    sendNotify(hwnd, LVN_ITEMCHANGED, nm.hdr);
    return true;
}

// Takes the bits off every item but the one kept.
void clearOthers(HWND hwnd, int kept, UINT bits) {
    for (int i = 0;; ++i) {
        // Fetched in each round because changeState notifies the parent, which may shorten the
        // list or destroy the window; the count is therefore read afresh as well.
        ListState* s = stateOf<ListState>(hwnd);
        if (!s || i >= countOf(*s)) return;
        if (i != kept && (s->items[static_cast<size_t>(i)]->state & bits))
            changeState(hwnd, i, 0, bits);
    }
}

// Entry point for state changes that must respect exclusive bits. It returns false when the parent
// vetoes or the item disappears on the way.
bool setItemState(HWND hwnd, int index, UINT state, UINT mask) {
    ListState* s = stateOf<ListState>(hwnd);
    if (!s) return false;
    // A negative index means the whole list. The call to changeState stands before && so that one
    // veto does not keep later items from being tried; the result is true only if all of them
    // succeeded.
    if (index < 0) {
        bool all = true;
        for (int i = 0; i < countOf(*s); ++i) {
            all = changeState(hwnd, i, state, mask) && all;
            s = stateOf<ListState>(hwnd);
            if (!s) return false;
        }
        return all;
    }
    if (!validIndex(*s, static_cast<WPARAM>(index))) return false;
    UINT_PTR id = s->items[static_cast<size_t>(index)]->id;
    // The focus belongs to one item at a time, and so does the selection under LVS_SINGLESEL. Only
    // bits being switched on are taken from other items: clearing the focus here leaves the others
    // alone.
    UINT exclusive = LVIS_FOCUSED | ((styleOf(hwnd) & LVS_SINGLESEL) ? LVIS_SELECTED : 0);
    if (UINT taken = mask & state & exclusive) clearOthers(hwnd, index, taken);
    s = stateOf<ListState>(hwnd);
    // clearOthers may have notified the parent for several items, so the target is found again by
    // id and may now have another index.
    int now = s ? indexOf(*s, id) : -1;
    return now >= 0 && changeState(hwnd, now, state, mask);
}

// Gives one row both selection and focus and scrolls to it, the common path of taps and cursor
// keys. In multiple selection the other rows are cleared here, because setItemState takes away
// only the focus; in single selection it takes both.
void selectOnly(HWND hwnd, int index) {
    UINT bits = LVIS_SELECTED | LVIS_FOCUSED;
    if (!(styleOf(hwnd) & LVS_SINGLESEL)) clearOthers(hwnd, index, LVIS_SELECTED);
    setItemState(hwnd, index, bits, bits);
    if (ListState* s = stateOf<ListState>(hwnd)) keepInView(hwnd, *s, index);
}

// Searches from the neighbour of start, not start itself, so -1 begins at item 0. An item must
// have all the asked bits; with neither selected nor focused asked for, the adjacent item matches
// at once. LVNI_ABOVE walks towards 0.
int nextItem(const ListState& s, int start, UINT flags) {
    UINT wanted = flags & (LVNI_SELECTED | LVNI_FOCUSED);
    int step = (flags & LVNI_ABOVE) ? -1 : 1;
    for (int i = start + step; i >= 0 && i < countOf(s); i += step) {
        if ((s.items[static_cast<size_t>(i)]->state & wanted) == wanted) return i;
    }
    return -1;
}

// ---- Label editing -------------------------------------------------------------------------

void describe(LVITEMW& out, const ListItem& item, int index) {
    out.mask = LVIF_STATE | LVIF_PARAM;
    out.iItem = index;
    out.state = item.state;
    out.stateMask = ~0u;
    out.lParam = item.param;
}

// Closes the edit box, offering the typed text to the parent unless cancelled. It returns false
// when no edit is open.
bool endLabelEdit(HWND hwnd, bool cancelled) {
    ListState* s = stateOf<ListState>(hwnd);
    if (!s || !s->edit) return false;
    HWND edit = s->edit;
    UINT_PTR id = s->editing;
    // Cleared before anything is sent or destroyed. Reading the text, notifying and destroying the
    // box can lead back here through labelEditEnded, and that second call must find no edit and
    // return.
    s->edit = nullptr;
    s->editing = 0;
    // Noted while the box still exists: the focus returns to the list only if the box had it, so
    // an edit ended by a move to another control does not pull the focus back.
    bool hadFocus = GetFocus() == edit;
    std::u16string typed = windowText(edit);
    if (int index = indexOf(*s, id); index >= 0) {
        NMLVDISPINFOW nm{};
        describe(nm.item, *s->items[static_cast<size_t>(index)], index);
        std::vector<WCHAR> buffer = labelBuffer(typed);
        // On cancel pszText stays null, which is how the parent tells a cancelled edit from an
        // empty label.
        if (!cancelled) {
            nm.item.mask |= LVIF_TEXT;
            nm.item.pszText = buffer.data();
            nm.item.cchTextMax = static_cast<int>(buffer.size());
        }
        // The label changes only if the parent answers nonzero. It may also rewrite the text in
        // the buffer, and what the buffer then holds is stored.
        LRESULT accepted = sendNotify(hwnd, LVN_ENDLABELEDITW, nm.hdr);
        s = stateOf<ListState>(hwnd);
        index = s ? indexOf(*s, id) : -1;
        if (index >= 0 && accepted && !cancelled) {
            // The parent had write access to the buffer, so its last place is set to NUL before
            // the text is read as a string.
            buffer.back() = 0;
            s->items[static_cast<size_t>(index)]->text = buffer.data();
            s->widthStale = true;
            invalidateItem(hwnd, *s, index);
        }
    }
    if (IsWindow(edit)) DestroyWindow(edit);
    if (hadFocus && IsWindow(hwnd)) SetFocus(hwnd);
    return true;
}

void labelEditEnded(HWND owner, bool cancelled) {
    endLabelEdit(owner, cancelled);
}

HWND beginLabelEdit(HWND hwnd, int index) {
    // An edit already open is ended first: committed when another item is to be edited, cancelled
    // when the index is negative, which then opens nothing.
    endLabelEdit(hwnd, index < 0);
    ListState* s = stateOf<ListState>(hwnd);
    if (!s || !validIndex(*s, static_cast<WPARAM>(index))) return nullptr;
    // Scrolling comes before labelRect, because the box is placed once at the label's position and
    // does not move with the rows.
    keepInView(hwnd, *s, index);
    const ListItem* item = s->items[static_cast<size_t>(index)].get();
    HWND edit =
        createLabelEdit(hwnd, labelRect(hwnd, *s, index), item->text, s->font, labelEditEnded);
    if (!edit) return nullptr;
    UINT_PTR id = item->id;
    // Recorded before the parent is told, so that LVM_GETEDITCONTROL answers with the box while
    // LVN_BEGINLABELEDITW is handled.
    s->edit = edit;
    s->editing = id;
    NMLVDISPINFOW nm{};
    describe(nm.item, *item, index);
    std::vector<WCHAR> text = labelBuffer(item->text);
    nm.item.mask |= LVIF_TEXT;
    nm.item.pszText = text.data();
    nm.item.cchTextMax = static_cast<int>(text.size());
    LRESULT refused = sendNotify(hwnd, LVN_BEGINLABELEDITW, nm.hdr);
    s = stateOf<ListState>(hwnd);
    // The edit goes on only if the window lives, this box is still the current one, the parent did
    // not refuse and the item exists. The fields are cleared only if they still name this box,
    // because a handler may have ended it and begun another.
    if (!s || s->edit != edit || refused || indexOf(*s, id) < 0) {
        if (s && s->edit == edit) {
            s->edit = nullptr;
            s->editing = 0;
        }
        if (IsWindow(edit)) DestroyWindow(edit);
        return nullptr;
    }
    // Shown only after the parent has agreed, so a refused edit does not flash on the screen.
    showLabelEdit(edit);
    return edit;
}

// ---- Items ---------------------------------------------------------------------------------

// Sorted lists take the place after every label that does not come later (earlier, when
// descending); labels that arrive in order go to the end without a search.
size_t sortedPlace(const ListState& s, const std::u16string& text, bool descending) {
    // True when item i belongs after text t. Equal labels are not later, so duplicates keep the
    // order in which they were inserted.
    auto later = [descending](const std::u16string& t, const std::unique_ptr<ListItem>& i) {
        int order = lstrcmpW(t.c_str(), i->text.c_str());
        return descending ? order > 0 : order < 0;
    };
    // upper_bound needs items that are already in order. With "a", "b", "b", "c" ascending, a new
    // "b" sorts before "c", so the search runs and gives place 3, after both equals; a new "d" is
    // appended at once.
    if (s.items.empty() || !later(text, s.items.back())) return s.items.size();
    return static_cast<size_t>(std::upper_bound(s.items.begin(), s.items.end(), text, later) -
                               s.items.begin());
}

// Copies only the fields named in the mask, and leaves the label alone when the text pointer is
// null. State is not handled here: an insert stores it directly, while a change must go through
// setItemState.
void applyFields(ListItem& item, const LVITEMW& in) {
    if ((in.mask & LVIF_TEXT) && in.pszText) item.text = in.pszText;
    if (in.mask & LVIF_PARAM) item.param = in.lParam;
    if (in.mask & LVIF_IMAGE) item.image = in.iImage;
}

LRESULT onInsertItem(HWND hwnd, ListState& s, const LVITEMW* in) {
    if (!in || in->iSubItem != 0) return -1;
    auto item = std::make_unique<ListItem>();
    item->id = s.nextId++;
    applyFields(*item, *in);
    // A new item's state is stored without notifications, as the parent supplied it in this very
    // call.
    if (in->mask & LVIF_STATE) item->state = in->state & in->stateMask;
    // A negative place becomes 0 and one past the end becomes the end, so a large number appends.
    // In a sorted list the place asked for is overruled below.
    size_t at = std::min<size_t>(static_cast<size_t>(std::max(0, in->iItem)), s.items.size());
    DWORD style = styleOf(hwnd);
    if (style & (LVS_SORTASCENDING | LVS_SORTDESCENDING))
        at = sortedPlace(s, item->text, !(style & LVS_SORTASCENDING));
    s.items.insert(s.items.begin() + static_cast<long>(at), std::move(item));
    s.widthStale = true;
    // The bars follow at the next paint, not at each of a thousand inserts.
    InvalidateRect(hwnd, nullptr, TRUE);
    return static_cast<LRESULT>(at);
}

// Deletes one item, telling the parent while the item still exists so that it can release what
// param refers to. The item is looked up by id after each call that may notify.
LRESULT onDeleteItem(HWND hwnd, WPARAM index) {
    ListState* s = stateOf<ListState>(hwnd);
    if (!s || !validIndex(*s, index)) return FALSE;
    UINT_PTR id = s->items[index]->id;
    // The edit is cancelled, not committed, since its label is about to go.
    if (s->editing == id) endLabelEdit(hwnd, true);
    s = stateOf<ListState>(hwnd);
    int now = s ? indexOf(*s, id) : -1;
    if (now < 0) return FALSE;
    NMLISTVIEW nm{};
    nm.iItem = now;
    nm.lParam = s->items[static_cast<size_t>(now)]->param;
    sendNotify(hwnd, LVN_DELETEITEM, nm.hdr);
    s = stateOf<ListState>(hwnd);
    now = s ? indexOf(*s, id) : -1;
    if (now < 0) return FALSE;
    // Forgets a pending tap, so the timer does not look for an item that no longer exists.
    if (s->tapped == id) s->tapped = 0;
    s->items.erase(s->items.begin() + now);
    s->widthStale = true;
    placeBar(hwnd, *s);
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

// Empties the list with a single notification of index -1; the items are not announced one by one.
LRESULT onDeleteAll(HWND hwnd) {
    endLabelEdit(hwnd, true);
    NMLISTVIEW nm{};
    nm.iItem = -1;
    sendNotify(hwnd, LVN_DELETEALLITEMS, nm.hdr);
    ListState* s = stateOf<ListState>(hwnd);
    if (!s) return FALSE;
    s->items.clear();
    s->tapped = 0;
    s->top = 0;
    s->widthStale = true;
    placeBar(hwnd, *s);
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

bool startsWith(std::u16string_view text, std::u16string_view prefix) {
    if (text.size() < prefix.size()) return false;
    // Both parts are copied because lstrcmpiW needs NUL-terminated strings and a view into the
    // middle of a label has no terminator at its end.
    std::u16string head(text.substr(0, prefix.size()));
    std::u16string wanted(prefix);
    return lstrcmpiW(head.c_str(), wanted.c_str()) == 0;
}

bool matches(const ListItem& item, const LVFINDINFOW& find) {
    // A search by param takes precedence and ignores the text. Otherwise labels are compared
    // without regard to case, in full or, with LVFI_PARTIAL, by their beginning.
    if (find.flags & LVFI_PARAM) return item.param == find.lParam;
    if (!find.psz) return false;
    if (find.flags & LVFI_PARTIAL) return startsWith(item.text, find.psz);
    return lstrcmpiW(item.text.c_str(), find.psz) == 0;
}

// The search begins after start, and a negative start begins at item 0. With LVFI_WRAP it makes
// one full round: of 5 items, start 2 visits 3, 4, 0, 1 and finally 2 itself.
LRESULT onFindItem(const ListState& s, WPARAM start, const LVFINDINFOW* find) {
    if (!find) return -1;
    int from = static_cast<INT_PTR>(start) < 0 ? 0 : static_cast<int>(start) + 1;
    int count = countOf(s);
    int span = (find->flags & LVFI_WRAP) ? count : count - from;
    for (int n = 0; n < span; ++n) {
        int i = (from + n) % std::max(1, count);
        if (matches(*s.items[static_cast<size_t>(i)], *find)) return i;
    }
    return -1;
}

// room counts the terminator: "hello" with room 4 is cut to "hel" and returns 3. A null buffer or
// no room writes nothing and returns 0.
LRESULT copyText(const std::u16string& text, LPWSTR out, int room) {
    if (!out || room <= 0) return 0;
    size_t n = std::min(text.size(), static_cast<size_t>(room - 1));
    std::copy_n(text.begin(), n, out);
    out[n] = 0;
    return static_cast<LRESULT>(n);
}

LRESULT onGetItemText(const ListState& s, WPARAM index, LVITEMW* out) {
    if (!out || !validIndex(s, index)) return 0;
    return copyText(s.items[index]->text, out->pszText, out->cchTextMax);
}

LRESULT onGetItem(const ListState& s, LVITEMW* out) {
    if (!out || !validIndex(s, static_cast<WPARAM>(out->iItem))) return FALSE;
    const ListItem& item = *s.items[static_cast<size_t>(out->iItem)];
    if (out->mask & LVIF_TEXT) copyText(item.text, out->pszText, out->cchTextMax);
    if (out->mask & LVIF_PARAM) out->lParam = item.param;
    if (out->mask & LVIF_IMAGE) out->iImage = item.image;
    if (out->mask & LVIF_STATE) out->state = item.state & out->stateMask;
    return TRUE;
}

LRESULT onSetItem(HWND hwnd, ListState& s, const LVITEMW* in) {
    if (!in || !validIndex(s, static_cast<WPARAM>(in->iItem))) return FALSE;
    applyFields(*s.items[static_cast<size_t>(in->iItem)], *in);
    invalidateItem(hwnd, s, in->iItem);
    // State goes through setItemState and so can be vetoed. It comes last because its
    // notifications may destroy the list, after which s must not be used.
    if (in->mask & LVIF_STATE) return setItemState(hwnd, in->iItem, in->state, in->stateMask);
    return TRUE;
}

LRESULT onSetItemText(HWND hwnd, ListState& s, WPARAM index, const LVITEMW* in) {
    if (!in || !validIndex(s, index) || in->iSubItem != 0) return FALSE;
    s.items[index]->text = in->pszText ? in->pszText : u"";
    s.widthStale = true;
    invalidateItem(hwnd, s, static_cast<int>(index));
    return TRUE;
}

LRESULT onGetItemRect(HWND hwnd, const ListState& s, WPARAM index, RECT* r) {
    if (!r || !validIndex(s, index)) return FALSE;
    // The caller passes the wanted part in the left field, so it is read before the rectangle is
    // overwritten.
    int part = r->left;
    int i = static_cast<int>(index);
    *r = part == LVIR_LABEL ? labelRect(hwnd, s, i) : rowRect(hwnd, s, i);
    if (part == LVIR_ICON) r->right = r->left + labelLeft(s);
    return TRUE;
}

LRESULT onInsertColumn(HWND hwnd, ListState& s, const LVCOLUMNW* column) {
    // The list holds one column; a further insert is refused with -1. The accepted one has index
    // 0.
    if (!column || s.hasColumn) return -1;
    s.hasColumn = true;
    if (column->mask & LVCF_WIDTH) s.columnWidth = column->cx;
    if ((column->mask & LVCF_TEXT) && column->pszText) s.columnTitle = column->pszText;
    placeBar(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT onSetColumnWidth(HWND hwnd, ListState& s, WPARAM column, LPARAM width) {
    if (column != 0) return FALSE;
    // Negative widths, such as the automatic sizes of the list view API, become 0, which makes the
    // label take the whole width.
    s.columnWidth = width < 0 ? 0 : static_cast<int>(width);
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT onSetImageList(HWND hwnd, ListState& s, WPARAM which, HIMAGELIST list) {
    HIMAGELIST* slot = which == LVSIL_SMALL    ? &s.smallImages
                       : which == LVSIL_NORMAL ? &s.normalImages
                                               : nullptr;
    if (!slot) return 0;
    HIMAGELIST old = *slot;
    *slot = list;
    // The presence of small images moves where labels begin, so the widest right end has to be
    // measured again.
    s.widthStale = true;
    InvalidateRect(hwnd, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(old);
}

// An owner-drawn list asks its parent how tall its rows are.
int measuredRowHeight(HWND hwnd, HFONT font) {
    int height = itemRowHeight(font);
    if (!(styleOf(hwnd) & LVS_OWNERDRAWFIXED)) return height;
    // The usual height is filled in beforehand, so a parent that does not answer leaves it in
    // force. An answer of 0 is raised to 1 below.
    MEASUREITEMSTRUCT m{
        ODT_LISTVIEW, static_cast<UINT>(GetDlgCtrlID(hwnd)), 0, 0, static_cast<UINT>(height), 0};
    SendMessageW(GetParent(hwnd), WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
    return std::max<int>(1, static_cast<int>(m.itemHeight));
}

void applyFont(HWND hwnd, ListState& s, HFONT font) {
    s.font = font;
    s.rowHeight = measuredRowHeight(hwnd, font);
    s.widthStale = true;
    placeBar(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// ---- Stylus and keys -----------------------------------------------------------------------

void activate(HWND hwnd, int index) {
    NMITEMACTIVATE nm{};
    nm.iItem = index;
    ListState* s = stateOf<ListState>(hwnd);
    if (s && validIndex(*s, static_cast<WPARAM>(index))) {
        nm.uNewState = s->items[static_cast<size_t>(index)]->state;
        nm.lParam = s->items[static_cast<size_t>(index)]->param;
    }
    sendNotify(hwnd, LVN_ITEMACTIVATE, nm.hdr);
}

// The tap on a row, after it is selected; the parent may open what the row names.
void notifyClick(HWND hwnd, const ListState& s, int index, POINT p) {
    NMITEMACTIVATE nm{};
    nm.iItem = index;
    nm.ptAction = p;
    nm.lParam = s.items[static_cast<size_t>(index)]->param;
    sendNotify(hwnd, NM_CLICK, nm.hdr);
}

LRESULT onLButtonDown(HWND hwnd, POINT p) {
    // Asked before SetFocus, because a tap that merely brings the focus to the list must not start
    // editing a label.
    bool hadFocus = GetFocus() == hwnd;
    SetFocus(hwnd);
    ListState* s = stateOf<ListState>(hwnd);
    if (!s) return 0;
    int index = hitRow(hwnd, *s, p);
    if (index < 0) {
        // A tap on no row clears the selection but leaves the focused item as it is, so the cursor
        // keys continue from there.
        setItemState(hwnd, -1, 0, LVIS_SELECTED);
        return 0;
    }
    const ListItem& item = *s->items[static_cast<size_t>(index)];
    UINT_PTR id = item.id;
    RECT label = labelRect(hwnd, *s, index);
    // Decided before selectOnly, after which the row would count as selected on the first tap too.
    // The label's position is also taken first, as selecting can scroll. A tap on the picture does
    // not count.
    bool again = hadFocus && (item.state & LVIS_SELECTED) && p.x >= label.left;
    selectOnly(hwnd, index);
    s = stateOf<ListState>(hwnd);
    if (!s || indexOf(*s, id) < 0) return 0;
    notifyClick(hwnd, *s, indexOf(*s, id), p);
    s = stateOf<ListState>(hwnd);
    if (!s || !again || !(styleOf(hwnd) & LVS_EDITLABELS)) return 0;
    // Editing waits for a timer so that a second tap can still turn this into a double tap, which
    // cancels it.
    s->tapped = id;
    SetTimer(hwnd, kLabelEditTimer, kLabelEditDelayMs, nullptr);
    return 0;
}

// Cancels the edit its first tap may have scheduled, then reports the double tap and the
// activation separately. The row is found again in between, as the first report may change the
// list.
LRESULT onDoubleTap(HWND hwnd, ListState& s, POINT p) {
    KillTimer(hwnd, kLabelEditTimer);
    s.tapped = 0;
    int index = hitRow(hwnd, s, p);
    if (index < 0) return 0;
    UINT_PTR id = s.items[static_cast<size_t>(index)]->id;
    notifyParentHeader(hwnd, NM_DBLCLK);
    ListState* now = stateOf<ListState>(hwnd);
    if (int at = now ? indexOf(*now, id) : -1; at >= 0) activate(hwnd, at);
    return 0;
}

LRESULT onTimer(HWND hwnd, ListState& s, WPARAM id) {
    if (id != kLabelEditTimer) return 0;
    // Window timers repeat until killed; this one is meant to fire once.
    KillTimer(hwnd, kLabelEditTimer);
    int index = indexOf(s, s.tapped);
    s.tapped = 0;
    // During the delay the item may have been deleted or deselected, or the focus may have moved;
    // in each case the edit is dropped.
    if (index >= 0 && GetFocus() == hwnd &&
        (s.items[static_cast<size_t>(index)]->state & LVIS_SELECTED))
        beginLabelEdit(hwnd, index);
    return 0;
}

// The parent hears of the key before the list acts on it, so the state and the focused item are
// read only afterwards.
LRESULT onKeyDown(HWND hwnd, WPARAM key) {
    NMLVKEYDOWN nm{};
    nm.wVKey = static_cast<WORD>(key);
    sendNotify(hwnd, LVN_KEYDOWN, nm.hdr);
    ListState* s = stateOf<ListState>(hwnd);
    if (!s || s->items.empty()) return 0;
    int focus = nextItem(*s, -1, LVNI_FOCUSED);
    int last = countOf(*s) - 1;
    // A page step leaves one row of overlap: with 10 rows in view, Page Down from row 4 goes to
    // 13, or to the last row if that comes sooner. With no focused item (-1) the clamps bring Up
    // and Down to row 0.
    int step = std::max(1, page(hwnd, *s) - 1);
    switch (key) {
        case VK_UP:
            selectOnly(hwnd, std::max(0, focus - 1));
            break;
        case VK_DOWN:
            selectOnly(hwnd, std::min(last, focus + 1));
            break;
        case VK_PRIOR:
            selectOnly(hwnd, std::max(0, focus - step));
            break;
        case VK_NEXT:
            selectOnly(hwnd, std::min(last, std::max(0, focus) + step));
            break;
        case VK_HOME:
            selectOnly(hwnd, 0);
            break;
        case VK_END:
            selectOnly(hwnd, last);
            break;
        case VK_RETURN:
            notifyParentHeader(hwnd, NM_RETURN);
            if (focus >= 0) activate(hwnd, focus);
            break;
        case VK_F2:
            if ((styleOf(hwnd) & LVS_EDITLABELS) && focus >= 0) beginLabelEdit(hwnd, focus);
            break;
    }
    return 0;
}

// A label being edited is ended first: its box does not travel with the rows.
LRESULT onVScroll(HWND hwnd, WPARAM wp) {
    endLabelEdit(hwnd, false);
    if (ListState* s = stateOf<ListState>(hwnd))
        scrollTo(hwnd, *s, scrolledTop(hwnd, wp, s->top, countOf(*s), page(hwnd, *s)));
    return 0;
}

LRESULT onFocus(HWND hwnd, ListState& s, bool focused) {
    s.focused = focused;
    // All rows are repainted, since several selected rows may gain or lose their highlight with
    // the focus.
    InvalidateRect(hwnd, nullptr, TRUE);
    notifyParentHeader(hwnd, focused ? NM_SETFOCUS : NM_KILLFOCUS);
    return 0;
}

// ---- Painting ------------------------------------------------------------------------------

void paintHeader(HWND hwnd, HDC hdc, const ListState& s) {
    int height = headerHeight(hwnd, s);
    if (height == 0) return;
    RECT c;
    GetClientRect(hwnd, &c);
    RECT strip{c.left, c.top, c.right, c.top + height};
    fillSolid(hdc, strip, GetSysColor(COLOR_BTNFACE));
    // The lowest pixel line of the header is drawn as a shadow that separates it from the rows.
    fillSolid(hdc, RECT{c.left, strip.bottom - 1, c.right, strip.bottom},
              GetSysColor(COLOR_BTNSHADOW));
    strip.right = s.columnWidth > 0 ? s.columnWidth : c.right;
    paintLabel(hdc, strip, s.columnTitle, false, false, GetSysColor(COLOR_BTNTEXT));
}

// Hands the row to the parent through WM_DRAWITEM with the item's param as itemData; the list
// itself draws nothing for it, picture and label included.
void drawOwnerRow(HWND hwnd, HDC hdc, const ListState& s, int index) {
    const ListItem& item = *s.items[static_cast<size_t>(index)];
    DRAWITEMSTRUCT d{};
    d.CtlType = ODT_LISTVIEW;
    d.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    d.itemID = static_cast<UINT>(index);
    d.itemAction = ODA_DRAWENTIRE;
    d.itemState = ((item.state & LVIS_SELECTED) ? ODS_SELECTED : 0) | (s.focused ? ODS_FOCUS : 0);
    d.hwndItem = hwnd;
    d.hDC = hdc;
    d.rcItem = rowRect(hwnd, s, index);
    d.itemData = static_cast<ULONG_PTR>(item.param);
    SendMessageW(GetParent(hwnd), WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
}

void paintRow(HWND hwnd, HDC hdc, const ListState& s, int index) {
    if (styleOf(hwnd) & LVS_OWNERDRAWFIXED) {
        drawOwnerRow(hwnd, hdc, s, index);
        return;
    }
    const ListItem& item = *s.items[static_cast<size_t>(index)];
    RECT row = rowRect(hwnd, s, index);
    if (s.smallImages) {
        // The picture is centred in the row: half of its 16 units goes above the middle.
        int mid = (row.top + row.bottom) / 2;
        ImageList_Draw(s.smallImages, item.image, hdc, screen().scaled(2) - scrolledX(hwnd),
                       mid - screen().scaled(8), ILD_NORMAL);
    }
    // The highlight disappears when the list loses the focus, unless LVS_SHOWSELALWAYS is set; the
    // item stays selected.
    bool marked =
        (item.state & LVIS_SELECTED) && (s.focused || (styleOf(hwnd) & LVS_SHOWSELALWAYS));
    paintLabel(hdc, labelRect(hwnd, s, index), item.text, marked, s.focused, textColorFor(hwnd));
}

LRESULT onPaint(HWND hwnd, ListState& s) {
    // Inserts leave the bars for this moment, so top and the widths are settled before any row is
    // placed.
    placeBar(hwnd, s);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    fillSolid(hdc, ps.rcPaint, GetSysColor(COLOR_WINDOW));
    SelectObject(hdc, fontOrDefault(s.font));
    SetBkMode(hdc, TRANSPARENT);
    paintHeader(hwnd, hdc, s);
    RECT area = rowsArea(hwnd, s);
    // Set after the header is painted, so that a row reaching above the area cannot draw over it.
    IntersectClipRect(hdc, area.left, area.top, area.right, area.bottom);
    // Only rows touching the damaged part are drawn. With the area at y 16, rows of 16, top 5 and
    // damage from 40 to 100, the first is 5 + 24 / 16 = 6 and the last 5 + 83 / 16 = 10. The
    // bottom edge is exclusive, hence the 1 taken off.
    int first = s.top + std::max<int>(0, ps.rcPaint.top - area.top) / s.rowHeight;
    int last = std::min<int>(
        countOf(s) - 1, s.top + std::max<int>(0, ps.rcPaint.bottom - 1 - area.top) / s.rowHeight);
    for (int index = first; index <= last; ++index) paintRow(hwnd, hdc, s, index);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT onCreate(HWND hwnd) {
    auto state = std::make_unique<ListState>();
    ListState& s = *state;
    // The state is attached before applyFont runs, because measuring an owner-drawn row sends the
    // parent a message and the parent may call the list back. Moving the pointer does not move the
    // object, so s stays usable.
    setState(hwnd, std::move(state));
    applyFont(hwnd, s, nullptr);
    return 0;
}

LRESULT CALLBACK listProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CREATE) return onCreate(hwnd);
    ListState* s = stateOf<ListState>(hwnd);
    // Messages can arrive before WM_CREATE has attached a state, and these get the default
    // treatment.
    if (!s) return DefWindowProcW(hwnd, msg, wp, lp);
    switch (msg) {
        case WM_PAINT:
            return onPaint(hwnd, *s);
        case WM_ERASEBKGND:
            // Claims the background is erased; onPaint fills it itself, which avoids a flash
            // between the two.
            return 1;
        case WM_SIZE:
            placeBar(hwnd, *s);
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_SETFONT:
            applyFont(hwnd, *s, reinterpret_cast<HFONT>(wp));
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(s->font);
        case WM_SETFOCUS:
            return onFocus(hwnd, *s, true);
        case WM_KILLFOCUS:
            return onFocus(hwnd, *s, false);
        case WM_LBUTTONDOWN:
            return onLButtonDown(hwnd, pointFrom(lp));
        case WM_LBUTTONDBLCLK:
            return onDoubleTap(hwnd, *s, pointFrom(lp));
        case WM_TIMER:
            return onTimer(hwnd, *s, wp);
        case WM_KEYDOWN:
            return onKeyDown(hwnd, wp);
        case WM_MOUSEWHEEL:
            s->wheel.scroll(hwnd, wp);
            return 0;
        case WM_VSCROLL:
            return onVScroll(hwnd, wp);
        case WM_HSCROLL:
            endLabelEdit(hwnd, false);
            scrollSideways(hwnd, wp);
            return 0;
        case WM_GETDLGCODE:
            // Keeps a dialog from using the arrow keys to move between controls, so they reach
            // onKeyDown.
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_DESTROY:
            KillTimer(hwnd, kLabelEditTimer);
            return 0;
        case LVM_INSERTITEMW:
            return onInsertItem(hwnd, *s, reinterpret_cast<const LVITEMW*>(lp));
        case LVM_DELETEITEM:
            return onDeleteItem(hwnd, wp);
        case LVM_DELETEALLITEMS:
            return onDeleteAll(hwnd);
        case LVM_FINDITEMW:
            return onFindItem(*s, wp, reinterpret_cast<const LVFINDINFOW*>(lp));
        case LVM_EDITLABELW:
            return reinterpret_cast<LRESULT>(beginLabelEdit(hwnd, static_cast<int>(wp)));
        case LVM_GETEDITCONTROL:
            return reinterpret_cast<LRESULT>(s->edit);
        case LVM_GETITEMTEXTW:
            return onGetItemText(*s, wp, reinterpret_cast<LVITEMW*>(lp));
        case LVM_SETITEMTEXTW:
            return onSetItemText(hwnd, *s, wp, reinterpret_cast<const LVITEMW*>(lp));
        case LVM_GETITEMW:
            return onGetItem(*s, reinterpret_cast<LVITEMW*>(lp));
        case LVM_SETITEMW:
            return onSetItem(hwnd, *s, reinterpret_cast<const LVITEMW*>(lp));
        case LVM_GETNEXTITEM:
            return nextItem(*s, static_cast<int>(static_cast<INT_PTR>(wp)), static_cast<UINT>(lp));
        case LVM_SETITEMSTATE: {
            const auto* in = reinterpret_cast<const LVITEMW*>(lp);
            // The index is sign-extended so that -1 reaches setItemState as the whole list.
            return in && setItemState(hwnd, static_cast<int>(static_cast<INT_PTR>(wp)), in->state,
                                      in->stateMask);
        }
        case LVM_GETITEMSTATE:
            return validIndex(*s, wp) ? s->items[wp]->state & static_cast<UINT>(lp) : 0;
        case LVM_ENSUREVISIBLE:
            keepInView(hwnd, *s, static_cast<int>(wp));
            return validIndex(*s, wp);
        case LVM_GETITEMCOUNT:
            return countOf(*s);
        case LVM_GETSELECTEDCOUNT:
            return std::count_if(s->items.begin(), s->items.end(),
                                 [](const auto& i) { return i->state & LVIS_SELECTED; });
        case LVM_GETTOPINDEX:
            return s->top;
        case LVM_GETCOUNTPERPAGE:
            return page(hwnd, *s);
        case LVM_GETITEMRECT:
            return onGetItemRect(hwnd, *s, wp, reinterpret_cast<RECT*>(lp));
        case LVM_INSERTCOLUMNW:
            return onInsertColumn(hwnd, *s, reinterpret_cast<const LVCOLUMNW*>(lp));
        case LVM_SETCOLUMNWIDTH:
            return onSetColumnWidth(hwnd, *s, wp, lp);
        case LVM_SETIMAGELIST:
            return onSetImageList(hwnd, *s, wp, reinterpret_cast<HIMAGELIST>(lp));
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}
}  // namespace

namespace platform {

void registerListViewClass() {
    // Without CS_DBLCLKS the window would get two plain taps and no WM_LBUTTONDBLCLK, so
    // onDoubleTap would not run.
    registerBuiltInClass(WC_LISTVIEWW, listProc, CS_DBLCLKS);
}

}  // namespace platform
