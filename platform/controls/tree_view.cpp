// "SysTreeView32": items in a tree with lines, +/- buttons and pictures; the selection follows
// taps and the cursor keys, items expand and collapse, labels are edited in a child edit box.
// Only the rows in view are painted, and inserting links an item without touching the others.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/control_support.h"
#include "platform/controls/item_view.h"
#include "platform/core/json.h"
#include "platform/core/screen.h"
#include "platform/core/window_manager.h"

using namespace platform;

namespace {
// The labels one after another in blocks that never move, each NUL-terminated: a tree may
// hold an item for each of many memos, and one allocation per label costs more than its text.
// A label given up leaves its place unused until the blocks are made again.
class LabelBlocks {
  public:
    // Copies a label to the free end of the last block and returns where it stands. A label of 5
    // characters takes 6 units with its terminator, so a fresh block of 8192 has 8186 left. The
    // pointer holds until the LabelBlocks object is destroyed or replaced.
    const char16_t* keep(std::u16string_view text) {
        size_t units = text.size() + 1;
        // Also true on the first call, when room_ is 0 and no block exists. A label longer than a
        // block gets one of its own size, and whatever was free at the end of the previous block
        // is left behind.
        if (units > room_) {
            lastSize_ = std::max(units, kBlockUnits);
            blocks_.push_back(std::make_unique<char16_t[]>(lastSize_));
            room_ = lastSize_;
        }
        char16_t* at = blocks_.back().get() + (lastSize_ - room_);
        std::copy(text.begin(), text.end(), at);
        at[text.size()] = 0;
        room_ -= units;
        held_ += units;
        return at;
    }
    // Only counts; nothing is freed. Empty labels count 0 because they point at a literal and not
    // into the blocks.
    void drop(std::u16string_view text) { unused_ += text.empty() ? 0 : text.size() + 1; }
    // Once most of what the blocks hold is unused, the labels in use are worth copying.
    bool wasteful() const { return unused_ > kBlockUnits && 2 * unused_ > held_; }

  private:
    static constexpr size_t kBlockUnits = 8192;

    // Growing this vector moves the owning pointers, not the character arrays, so labels handed
    // out earlier keep their addresses.
    std::vector<std::unique_ptr<char16_t[]>> blocks_;
    size_t room_ = 0;      // free units at the end of the last block
    size_t lastSize_ = 0;  // of the last block
    // Units handed out since the object was made, terminators included. With 20000 held, wasteful
    // turns true at 10001 unused; the extra demand for more than one block's worth keeps small
    // trees from being copied.
    size_t held_ = 0;
    size_t unused_ = 0;
};

// One node of the tree, living in a slot of TreeItems. The links are plain pointers that own
// nothing; linkItem and unlinkItem keep both directions and the parent's first and last in step.
struct TreeItem {
    UINT_PTR id = 0;             // 0 while the item's slot is free
    const char16_t* text = u"";  // in the tree's label blocks
    int image = 0;
    int selectedImage = 0;
    LPARAM param = 0;
    UINT state = 0;  // TVIS_ bits but the selection, which is the caret
    int row = 0;     // among the shown rows, while rowGeneration matches the tree's
    unsigned rowGeneration = 0;
    std::uint32_t uses = 0;  // of the item's slot, which its id holds
    TreeItem* parent = nullptr;
    TreeItem* first = nullptr;  // children
    TreeItem* last = nullptr;
    TreeItem* prev = nullptr;  // siblings
    TreeItem* next = nullptr;
};

// The items in slots that are used again: an id names a slot and its use, so a deleted item's
// handle is refused, never followed, and an item needs no allocation of its own.
class TreeItems {
  public:
    // Takes a free slot, adding one only when none is left, and gives it a new id.
    TreeItem* make() {
        if (free_.empty()) {
            free_.push_back(static_cast<std::uint32_t>(slots_.size()));
            slots_.emplace_back();
        }
        std::uint32_t slot = free_.back();
        free_.pop_back();
        TreeItem& item = slots_[slot];
        item.uses += 1;
        // The upper half counts the uses of the slot and the lower half is the slot number plus
        // one, so no id is 0. Slot 0 gives 0x100000001 at first and 0x200000001 when used again.
        // This needs a 64-bit UINT_PTR.
        item.id = static_cast<UINT_PTR>(item.uses) << 32 | (slot + 1);
        ++live_;
        return &item;
    }
    TreeItem* find(UINT_PTR id) const {
        // An id whose lower half is 0 wraps round to a huge slot number here and fails the range
        // check. TVI_ROOT and its kin have large lower halves and are refused in the same way.
        UINT_PTR slot = (id & 0xFFFFFFFFu) - 1;
        if (id == 0 || slot >= slots_.size()) return nullptr;
        const TreeItem& item = slots_[slot];
        // The full id is compared, so a handle from an earlier use of the slot does not match, and
        // a free slot, whose id is 0, matches nothing.
        return item.id == id ? const_cast<TreeItem*>(&item) : nullptr;
    }
    // The way labels must be changed, because it keeps the count of unused units right. The old
    // text is dropped and the new one is put in a new place, even if it is shorter.
    void setText(TreeItem& item, std::u16string_view text) {
        if (text == item.text) return;
        labels_.drop(item.text);
        item.text = text.empty() ? u"" : labels_.keep(text);
    }
    void remove(UINT_PTR id) {
        TreeItem* item = find(id);
        if (!item) return;
        labels_.drop(item->text);
        // The use count survives the reset. If it began at 0 again, the next item in the slot
        // would get the id of a deleted one.
        std::uint32_t uses = item->uses;
        *item = TreeItem{};
        item->uses = uses;
        free_.push_back(static_cast<std::uint32_t>((id & 0xFFFFFFFFu) - 1));
        --live_;
        // May move the text of all remaining items, so a text pointer must not be held across a
        // remove.
        if (labels_.wasteful()) copyLabels();
    }
    size_t size() const { return live_; }

  private:
    // Copies the labels in use into new blocks and points the items at them; free slots and empty
    // labels are skipped. The old blocks are released only by the assignment at the end, after the
    // last copy from them.
    void copyLabels() {
        LabelBlocks fresh;
        for (TreeItem& item : slots_) {
            if (item.id && *item.text) item.text = fresh.keep(item.text);
        }
        labels_ = std::move(fresh);
    }

    // A deque, because adding at its end leaves existing elements where they are. The links
    // between items, the caret and rows are raw pointers and depend on that.
    std::deque<TreeItem> slots_;
    std::vector<std::uint32_t> free_;
    size_t live_ = 0;
    LabelBlocks labels_;
};

// Everything one tree window remembers. Pointers to items may be used within a step, but across a
// notification only ids are kept, as the parent may delete the item meanwhile.
struct TreeState : ControlState {
    WheelSteps wheel;
    TreeItems items;
    TreeItem* first = nullptr;  // top-level items
    TreeItem* last = nullptr;
    TreeItem* caret = nullptr;
    std::vector<TreeItem*> rows;  // the shown items, rebuilt when the tree's shape changed
    bool rowsStale = true;
    bool widthStale = true;  // a label or the font changed since widest was measured
    int widest = 0;          // the right end of the widest row, unscrolled
    // Raised at each rebuild and stamped on the items then shown. Hidden items keep an older
    // number, which tells them apart without a pass to reset them.
    unsigned rowGeneration = 0;
    int top = 0;
    // The first shown item while items are added or deleted: the rows are rebuilt with it at
    // the top again, so what the user sees does not shift. 0 when there is none to keep.
    UINT_PTR keptTop = 0;
    int rowHeight = 16;
    HFONT font = nullptr;
    HIMAGELIST images = nullptr;
    bool focused = false;
    HWND edit = nullptr;
    UINT_PTR editing = 0;
    UINT_PTR tapped = 0;  // the selected item tapped again, waiting to be edited

    void dumpFields(std::string& json) const override;
};

// The handle given to the parent is the item's id, not its address, so it can be checked when it
// comes back.
HTREEITEM handleOf(const TreeItem* item) {
    return item ? reinterpret_cast<HTREEITEM>(item->id) : nullptr;
}

TreeItem* itemOf(const TreeState& s, HTREEITEM handle) {
    return s.items.find(reinterpret_cast<UINT_PTR>(handle));
}

TreeItem* itemById(const TreeState& s, UINT_PTR id) {
    return itemOf(s, reinterpret_cast<HTREEITEM>(id));
}

bool isExpanded(const TreeItem& item) {
    return item.state & TVIS_EXPANDED;
}

// Counted by walking up the parents: 0 for a top-level item.
int depthOf(const TreeItem& item) {
    int depth = 0;
    for (const TreeItem* p = item.parent; p; p = p->parent) ++depth;
    return depth;
}

// An item counts as within itself, and null is within nothing, so callers can pass the result of a
// failed lookup.
bool isWithin(const TreeItem* item, const TreeItem* ancestor) {
    for (; item; item = item->parent)
        if (item == ancestor) return true;
    return false;
}

// The next item in tree order; with shownOnly, children of collapsed items are passed over.
TreeItem* following(TreeItem* item, bool shownOnly, const TreeItem* stopAt = nullptr) {
    // Goes down first, else climbs until an ancestor has a next sibling. In A with children B and
    // D, where B holds C, the item after C is D, reached through B. With stopAt set to B the climb
    // ends there and gives null, so a walk begun at B covers its branch alone.
    if (item->first && (!shownOnly || isExpanded(*item))) return item->first;
    while (item && item != stopAt && !item->next) item = item->parent;
    return item && item != stopAt ? item->next : nullptr;
}

// Writes the whole tree in tree order, children of collapsed items included; depth stands in for
// the nesting.
void TreeState::dumpFields(std::string& json) const {
    json += ",\"top\":" + std::to_string(top) + ",\"items\":[";
    for (TreeItem* i = first; i; i = following(i, false)) {
        json += i == first ? "{" : ",{";
        json += "\"text\":" + jsonQuote(i->text) + ",\"depth\":" + std::to_string(depthOf(*i));
        json += std::string(",\"selected\":") + (i == caret ? "true" : "false");
        json += std::string(",\"expanded\":") + (isExpanded(*i) ? "true" : "false") + "}";
    }
    json += "]";
}

DWORD styleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
}

// ---- Rows and geometry ---------------------------------------------------------------------

int indent() {
    return screen().scaled(18);
}

// With TVS_LINESATROOT, top-level items are moved right by one column to make room for their own
// lines and buttons.
int rootColumns(HWND hwnd) {
    return (styleOf(hwnd) & TVS_LINESATROOT) ? 1 : 0;
}

// Rows wider than the pane scroll sideways, every part of a row alike.
int columnLeft(HWND hwnd, int depth) {
    // With an indent of 18, root lines and no scrolling, depth 2 starts at 18 * 3 = 54.
    return indent() * (depth + rootColumns(hwnd)) - scrolledX(hwnd);
}

// Middle of the column just left of the item's content: for a left edge of 54 and an indent of 18,
// 45. The lines, the button and the hit test all use it, so they stay aligned.
int buttonCentre(HWND hwnd, int depth) {
    return columnLeft(hwnd, depth) - indent() / 2;
}

int labelLeft(HWND hwnd, const TreeState& s, int depth) {
    int x = columnLeft(hwnd, depth) + screen().scaled(2);
    return s.images ? x + screen().scaled(16) + screen().scaled(3) : x;
}

int page(HWND hwnd, const TreeState& s) {
    return fullRows(hwnd, s.rowHeight);
}

// Lists the shown items in order and stamps each with its row, which later makes rowOf a
// comparison instead of a search.
void rebuildRows(TreeState& s) {
    s.rows.clear();
    ++s.rowGeneration;
    for (TreeItem* i = s.first; i; i = following(i, true)) {
        i->row = static_cast<int>(s.rows.size());
        i->rowGeneration = s.rowGeneration;
        s.rows.push_back(i);
    }
    s.rowsStale = false;
    if (TreeItem* kept = s.keptTop ? itemById(s, s.keptTop) : nullptr) {
        // The kept item may have been deleted, or hidden in a collapsed branch; then top keeps its
        // number and ensureRows lets placeRows settle it.
        if (kept->rowGeneration == s.rowGeneration) s.top = kept->row;
    }
    s.keptTop = 0;
}

// Called before an item is added or deleted, while the rows still hold the items they name.
void keepTop(TreeState& s) {
    // Stale rows may name deleted items, so they are not read; in a run of inserts only the first
    // gets past this test. At top 0 nothing is kept, so items added above come into view.
    if (s.rowsStale || s.keptTop || s.top <= 0 || s.top >= static_cast<int>(s.rows.size())) return;
    s.keptTop = s.rows[static_cast<size_t>(s.top)]->id;
}

// Brings the rows and the scroll bar up to date; every reader of rows calls it first.
int widestRow(HWND hwnd, const TreeState& s);

// The rebuild comes before the width, since widestRow walks the rows, and the width before
// placeColumns, which uses it. The page is read last, after the columns may have changed the
// client height.
void ensureRows(HWND hwnd, TreeState& s) {
    if (s.rowsStale || s.widthStale) {
        if (s.rowsStale) rebuildRows(s);
        s.widest = widestRow(hwnd, s);
        s.widthStale = false;
    }
    placeColumns(hwnd, s.widest);
    s.top = placeRows(hwnd, static_cast<int>(s.rows.size()), page(hwnd, s), s.top);
}

// Gives -1 for null and for items not in the latest rebuild, hidden or newly made. The answer
// describes the current tree only while rowsStale is false.
int rowOf(const TreeState& s, const TreeItem* item) {
    return item && item->rowGeneration == s.rowGeneration ? item->row : -1;
}

// Rows span the full client width whatever the sideways scroll, so that repainting one clears it
// to both edges.
RECT rowRect(HWND hwnd, const TreeState& s, int row) {
    RECT c;
    GetClientRect(hwnd, &c);
    int y = (row - s.top) * s.rowHeight;
    return RECT{c.left, y, c.right, y + s.rowHeight};
}

// Covers just the text and a little space, unlike the full row; taps are tested against it and the
// edit box is placed on it.
RECT labelRect(HWND hwnd, const TreeState& s, const TreeItem& item, int row) {
    RECT r = rowRect(hwnd, s, row);
    r.left = labelLeft(hwnd, s, depthOf(item));
    r.right = r.left + textWidth(s.font, item.text) + screen().scaled(4);
    return r;
}

int widestRow(HWND hwnd, const TreeState& s) {
    int widest = 0;
    for (size_t row = 0; row < s.rows.size(); ++row) {
        RECT r = labelRect(hwnd, s, *s.rows[row], static_cast<int>(row));
        // labelRect is scrolled, so the scroll is added back to get a width that does not depend
        // on the current position.
        widest = std::max<int>(widest, r.right + scrolledX(hwnd) + screen().scaled(2));
    }
    return widest;
}

// Falls back to the whole window when the row cannot be trusted or the item has none, which
// includes null.
void invalidateRow(HWND hwnd, const TreeState& s, const TreeItem* item) {
    int row = rowOf(s, item);
    if (s.rowsStale || row < 0) {
        InvalidateRect(hwnd, nullptr, TRUE);
        return;
    }
    RECT r = rowRect(hwnd, s, row);
    InvalidateRect(hwnd, &r, TRUE);
}

// Only marks the rows, so a thousand inserts cost one rebuild, at the next ensureRows.
void shapeChanged(HWND hwnd, TreeState& s) {
    s.rowsStale = true;
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Works on the row count as it stands, so the rows must be up to date before the call.
void scrollTo(HWND hwnd, TreeState& s, int top) {
    int old = s.top;
    s.top = placeRows(hwnd, static_cast<int>(s.rows.size()), page(hwnd, s), top);
    if (s.top != old) InvalidateRect(hwnd, nullptr, TRUE);
}

// An item hidden in a collapsed branch has no row and causes no scroll; callers that want it seen
// must expand its parents first.
void keepInView(HWND hwnd, TreeState& s, const TreeItem* item) {
    ensureRows(hwnd, s);
    int row = rowOf(s, item);
    if (row >= 0) scrollTo(hwnd, s, topShowing(row, s.top, page(hwnd, s)));
}

// What lies under a point. An item with both flags false means its row was hit beside the button
// and the label.
struct Hit {
    TreeItem* item = nullptr;
    bool onButton = false;
    bool onLabel = false;
};

Hit hitTest(HWND hwnd, TreeState& s, POINT p) {
    ensureRows(hwnd, s);
    Hit hit;
    if (p.y < 0) return hit;
    int row = s.top + p.y / std::max(1, s.rowHeight);
    if (row >= static_cast<int>(s.rows.size())) return hit;
    hit.item = s.rows[static_cast<size_t>(row)];
    int depth = depthOf(*hit.item);
    // A button exists only for an item with children and a column to its left, the same condition
    // paintRow uses. At depth 0 without root lines there is none.
    if ((styleOf(hwnd) & TVS_HASBUTTONS) && hit.item->first && depth + rootColumns(hwnd) > 0) {
        int centre = buttonCentre(hwnd, depth);
        // The whole column reacts, not just the small drawn box: with an indent of 18 and the
        // centre at 9, x from 0 to 17 counts.
        hit.onButton = p.x >= centre - indent() / 2 && p.x < centre + indent() / 2;
    }
    RECT label = labelRect(hwnd, s, *hit.item, row);
    hit.onLabel = p.x >= label.left && p.x < label.right;
    return hit;
}

// ---- Notifications -------------------------------------------------------------------------

void describe(TVITEMW& out, const TreeItem* item, const TreeState& s) {
    out.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    out.hItem = handleOf(item);
    if (!item) return;
    out.state = item->state | (item == s.caret ? TVIS_SELECTED : 0);
    out.stateMask = ~0u;
    out.lParam = item->param;
}

// Selects the item (or nothing), telling the parent before and after; a refusal counts only
// where refusable.
bool selectItem(HWND hwnd, TreeItem* item, UINT action, bool refusable = true) {
    TreeState* s = stateOf<TreeState>(hwnd);
    if (!s) return false;
    // Selecting the caret again succeeds without a notification.
    if (item == s->caret) return true;
    UINT_PTR id = item ? item->id : 0;
    NMTREEVIEWW nm{};
    nm.action = action;
    describe(nm.itemOld, s->caret, *s);
    describe(nm.itemNew, item, *s);
    // The notification is sent in either case, and only the veto can be switched off. deleteBranch
    // does that, because the old selection is about to disappear.
    if (sendNotify(hwnd, TVN_SELCHANGINGW, nm.hdr) && refusable) return false;
    s = stateOf<TreeState>(hwnd);
    if (!s) return false;
    item = itemById(*s, id);
    // An id that no longer resolves means the parent deleted the item in its handler. Null with id
    // 0 is different: it asks for no selection and goes on.
    if (id && !item) return false;
    invalidateRow(hwnd, *s, s->caret);
    s->caret = item;
    // A selected item must be visible, so its ancestors are opened. This sends no expand
    // notifications, and the rows go stale only if one was really closed.
    for (TreeItem* p = item ? item->parent : nullptr; p; p = p->parent) {
        if (!isExpanded(*p)) s->rowsStale = true;
        p->state |= TVIS_EXPANDED;
    }
    keepInView(hwnd, *s, item);
    invalidateRow(hwnd, *s, item);
    // Both descriptions were taken before the change, so their selected bits are swapped to tell
    // the new situation.
    nm.itemNew.state |= TVIS_SELECTED;
    nm.itemOld.state &= ~static_cast<UINT>(TVIS_SELECTED);
    sendNotify(hwnd, TVN_SELCHANGEDW, nm.hdr);
    return true;
}

// Opens or closes an item with children; one without gives false. An item already in the wanted
// state gives true and the parent is not told.
bool expandItem(HWND hwnd, TreeItem* item, UINT code) {
    TreeState* s = stateOf<TreeState>(hwnd);
    if (!s || !item || !item->first) return false;
    bool open = isExpanded(*item);
    // Collapse, expand and toggle are 1, 2 and 3; flag bits above them are dropped, so 0x8001 acts
    // as 1.
    code &= 0x3;
    if (code != TVE_EXPAND && code != TVE_COLLAPSE && code != TVE_TOGGLE) return false;
    bool wanted = code == TVE_TOGGLE ? !open : code == TVE_EXPAND;
    if (wanted == open) return true;
    UINT_PTR id = item->id;
    NMTREEVIEWW nm{};
    nm.action = wanted ? TVE_EXPAND : TVE_COLLAPSE;
    describe(nm.itemNew, item, *s);
    // A nonzero answer from the parent keeps the item as it was.
    if (sendNotify(hwnd, TVN_ITEMEXPANDINGW, nm.hdr)) return false;
    s = stateOf<TreeState>(hwnd);
    item = s ? itemById(*s, id) : nullptr;
    if (!item) return false;
    if (wanted)
        item->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
    else
        item->state &= ~static_cast<UINT>(TVIS_EXPANDED);
    shapeChanged(hwnd, *s);
    // Worked out before the next notification, while both pointers are known to be good. The item
    // itself as caret does not count, because it stays in view.
    bool hidesCaret = !wanted && s->caret != item && isWithin(s->caret, item);
    describe(nm.itemNew, item, *s);
    sendNotify(hwnd, TVN_ITEMEXPANDEDW, nm.hdr);
    // The selection does not stay hidden in a collapsed branch: it moves to the branch.
    s = stateOf<TreeState>(hwnd);
    item = s ? itemById(*s, id) : nullptr;
    if (hidesCaret && item) selectItem(hwnd, item, TVC_UNKNOWN);
    return true;
}

// ---- Label editing -------------------------------------------------------------------------

bool endLabelEdit(HWND hwnd, bool cancelled) {
    TreeState* s = stateOf<TreeState>(hwnd);
    if (!s || !s->edit) return false;
    HWND edit = s->edit;
    UINT_PTR id = s->editing;
    // The fields are emptied first, so that a second call, made while the text is offered or the
    // box loses the focus, returns at once and the edit is not reported twice.
    s->edit = nullptr;
    s->editing = 0;
    bool hadFocus = GetFocus() == edit;
    std::u16string typed = windowText(edit);
    if (TreeItem* item = itemById(*s, id)) {
        NMTVDISPINFOW nm{};
        describe(nm.item, item, *s);
        std::vector<WCHAR> buffer = labelBuffer(typed);
        // With no text in the notification the parent can see that the edit was cancelled.
        if (!cancelled) {
            nm.item.mask |= TVIF_TEXT;
            nm.item.pszText = buffer.data();
            nm.item.cchTextMax = static_cast<int>(buffer.size());
        }
        LRESULT accepted = sendNotify(hwnd, TVN_ENDLABELEDITW, nm.hdr);
        s = stateOf<TreeState>(hwnd);
        item = s ? itemById(*s, id) : nullptr;
        if (item && accepted && !cancelled) {
            // The parent may have changed the buffer, so the terminator is put back before the
            // text is taken.
            buffer.back() = 0;
            s->items.setText(*item, buffer.data());
            s->widthStale = true;
            invalidateRow(hwnd, *s, item);
        }
    }
    // A handler may already have destroyed the box, and the list of steps must not destroy it
    // twice.
    if (IsWindow(edit)) DestroyWindow(edit);
    if (hadFocus && IsWindow(hwnd)) SetFocus(hwnd);
    return true;
}

void labelEditEnded(HWND owner, bool cancelled) {
    endLabelEdit(owner, cancelled);
}

HWND beginLabelEdit(HWND hwnd, TreeItem* item) {
    TreeState* s = stateOf<TreeState>(hwnd);
    if (!s || !item) return nullptr;
    // Taken before the previous edit is ended, since that offers its text to the parent and the
    // item may be gone afterwards.
    UINT_PTR id = item->id;
    endLabelEdit(hwnd, false);
    s = stateOf<TreeState>(hwnd);
    item = s ? itemById(*s, id) : nullptr;
    if (!item) return nullptr;
    keepInView(hwnd, *s, item);
    int row = rowOf(*s, item);
    // An item inside a collapsed branch has no row to put the box on, so it is not edited.
    if (row < 0) return nullptr;
    HWND edit =
        createLabelEdit(hwnd, labelRect(hwnd, *s, *item, row), item->text, s->font, labelEditEnded);
    if (!edit) return nullptr;
    // Stored before the parent is asked, so a handler that sends TVM_GETEDITCONTROL gets the box.
    s->edit = edit;
    s->editing = id;
    NMTVDISPINFOW nm{};
    describe(nm.item, item, *s);
    std::vector<WCHAR> text = labelBuffer(item->text);
    nm.item.mask |= TVIF_TEXT;
    nm.item.pszText = text.data();
    nm.item.cchTextMax = static_cast<int>(text.size());
    LRESULT refused = sendNotify(hwnd, TVN_BEGINLABELEDITW, nm.hdr);
    s = stateOf<TreeState>(hwnd);
    // Any of a vanished window, a replaced box, a refusal or a deleted item ends the attempt. The
    // box is then destroyed here unless that has happened already.
    if (!s || s->edit != edit || refused || !itemById(*s, id)) {
        if (s && s->edit == edit) {
            s->edit = nullptr;
            s->editing = 0;
        }
        if (IsWindow(edit)) DestroyWindow(edit);
        return nullptr;
    }
    showLabelEdit(edit);
    return edit;
}

// ---- Messages ------------------------------------------------------------------------------

void linkItem(TreeState& s, TreeItem* item, TreeItem* parent, TreeItem* after) {
    // References to the list ends of the parent, or of the tree for a top-level item, so one piece
    // of code serves both levels.
    TreeItem*& first = parent ? parent->first : s.first;
    TreeItem*& last = parent ? parent->last : s.last;
    item->parent = parent;
    item->prev = after;
    // The neighbour is read before any link to it is overwritten. For B after A in A, C this makes
    // B's next C, then A's next and C's prev B. With no after, the item goes before the old first;
    // with no next, it becomes last.
    item->next = after ? after->next : first;
    (item->prev ? item->prev->next : first) = item;
    (item->next ? item->next->prev : last) = item;
}

// Takes an item out of its siblings. Its own links and its children are left as they are, so
// deleteBranch can still walk the branch afterwards.
void unlinkItem(TreeState& s, TreeItem* item) {
    TreeItem*& first = item->parent ? item->parent->first : s.first;
    TreeItem*& last = item->parent ? item->parent->last : s.last;
    (item->prev ? item->prev->next : first) = item->next;
    (item->next ? item->next->prev : last) = item->prev;
}

void applyFields(TreeState& s, TreeItem& item, const TVITEMW& in) {
    if ((in.mask & TVIF_TEXT) && in.pszText) s.items.setText(item, in.pszText);
    if (in.mask & TVIF_IMAGE) item.image = in.iImage;
    if (in.mask & TVIF_SELECTEDIMAGE) item.selectedImage = in.iSelectedImage;
    if (in.mask & TVIF_PARAM) item.param = in.lParam;
    if (in.mask & TVIF_STATE) {
        // The selected bit is taken out of the mask because selection is the caret, not item
        // state. A mask of 0x22, expanded and selected, changes only 0x20.
        UINT kept = in.stateMask & ~static_cast<UINT>(TVIS_SELECTED);
        item.state = (item.state & ~kept) | (in.state & kept);
    }
}

LRESULT onInsertItem(HWND hwnd, TreeState& s, const TVINSERTSTRUCTW* in) {
    if (!in) return 0;
    bool top = !in->hParent || in->hParent == TVI_ROOT;
    TreeItem* parent = top ? nullptr : itemOf(s, in->hParent);
    // A parent handle that names no item refuses the insert with 0, and the item is not put at the
    // root instead.
    if (!top && !parent) return 0;
    // The default is the end of the children. TVI_FIRST overrides it, and so does a sibling
    // handle, but only if that item exists under the same parent.
    TreeItem* after = parent ? parent->last : s.last;
    if (in->hInsertAfter == TVI_FIRST) {
        after = nullptr;
    } else if (in->hInsertAfter && in->hInsertAfter != TVI_LAST && in->hInsertAfter != TVI_ROOT) {
        TreeItem* sibling = itemOf(s, in->hInsertAfter);
        if (sibling && sibling->parent == parent) after = sibling;
    }
    // Must come before shapeChanged marks the rows stale, after which the first shown item could
    // no longer be read from them.
    keepTop(s);
    TreeItem* item = s.items.make();
    applyFields(s, *item, in->item);
    linkItem(s, item, parent, after);
    shapeChanged(hwnd, s);
    return reinterpret_cast<LRESULT>(handleOf(item));
}

// Announces an item and all its descendants, the item first. All notices are prepared before the
// first is sent, so a handler that changes the tree cannot break the walk; they carry handles and
// params, not pointers.
void notifyDeletion(HWND hwnd, TreeItem* root) {
    std::vector<NMTREEVIEWW> pending;
    for (TreeItem* i = root; i; i = following(i, false, root)) {
        NMTREEVIEWW nm{};
        nm.itemOld.mask = TVIF_HANDLE | TVIF_PARAM;
        nm.itemOld.hItem = handleOf(i);
        nm.itemOld.lParam = i->param;
        pending.push_back(nm);
    }
    for (NMTREEVIEWW& nm : pending) sendNotify(hwnd, TVN_DELETEITEMW, nm.hdr);
}

// Removes an item with everything below it, in an order that keeps the parent informed: end the
// edit, move the selection away, announce the deletions, then unlink and free. The item is found
// again by id after each step that may run parent code.
BOOL deleteBranch(HWND hwnd, UINT_PTR id) {
    TreeState* s = stateOf<TreeState>(hwnd);
    TreeItem* root = s ? itemById(*s, id) : nullptr;
    if (!root) return FALSE;
    if (isWithin(itemById(*s, s->editing), root)) endLabelEdit(hwnd, true);
    s = stateOf<TreeState>(hwnd);
    root = s ? itemById(*s, id) : nullptr;
    if (root && isWithin(s->caret, root)) {
        // The selection passes to the next sibling, else the previous one, else the parent. All
        // lie outside the branch; a last remaining top-level item leaves null and so no selection.
        TreeItem* heir = root->next ? root->next : root->prev ? root->prev : root->parent;
        selectItem(hwnd, heir, TVC_UNKNOWN, false);
    }
    s = stateOf<TreeState>(hwnd);
    root = s ? itemById(*s, id) : nullptr;
    // The parent deleted it itself during the notification. The wish is fulfilled, so this counts
    // as success.
    if (!root) return TRUE;
    notifyDeletion(hwnd, root);
    s = stateOf<TreeState>(hwnd);
    root = s ? itemById(*s, id) : nullptr;
    if (!root) return TRUE;
    // A handler may have put the selection back into the branch, and the caret must not point into
    // slots about to be freed.
    if (isWithin(s->caret, root)) s->caret = nullptr;
    if (isWithin(itemById(*s, s->tapped), root)) s->tapped = 0;
    // Done while rows still holds live pointers; after the removals below it may name reset slots.
    keepTop(*s);
    unlinkItem(*s, root);
    // The ids are collected first, because remove resets an item and with it the links the walk
    // follows.
    std::vector<UINT_PTR> gone;
    for (TreeItem* i = root; i; i = following(i, false, root)) gone.push_back(i->id);
    for (UINT_PTR g : gone) s->items.remove(g);
    shapeChanged(hwnd, *s);
    return TRUE;
}

LRESULT onDeleteItem(HWND hwnd, TreeState& s, HTREEITEM handle) {
    if (!handle || handle == TVI_ROOT) {
        // Deletes from the front until no top-level item is left, fetching the state in each round
        // because the notifications may end the window.
        while (TreeState* now = stateOf<TreeState>(hwnd)) {
            if (!now->first || !deleteBranch(hwnd, now->first->id)) break;
        }
        return TRUE;
    }
    TreeItem* item = itemOf(s, handle);
    if (!item) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return deleteBranch(hwnd, item->id);
}

// The item one step up or down among the shown rows, or null at either end or for a hidden item.
TreeItem* shownNeighbour(HWND hwnd, TreeState& s, TreeItem* item, int step) {
    ensureRows(hwnd, s);
    int row = rowOf(s, item);
    if (row < 0) return nullptr;
    int to = row + step;
    if (to < 0 || to >= static_cast<int>(s.rows.size())) return nullptr;
    return s.rows[static_cast<size_t>(to)];
}

LRESULT onGetNextItem(HWND hwnd, TreeState& s, WPARAM code, HTREEITEM handle) {
    TreeItem* item = itemOf(s, handle);
    TreeItem* found = nullptr;
    switch (code) {
        case TVGN_ROOT:
            found = s.first;
            break;
        case TVGN_CARET:
            found = s.caret;
            break;
        case TVGN_NEXT:
            found = item ? item->next : nullptr;
            break;
        case TVGN_PREVIOUS:
            found = item ? item->prev : nullptr;
            break;
        case TVGN_PARENT:
            found = item ? item->parent : nullptr;
            break;
        case TVGN_CHILD:
            // A null handle asks for the children of the root, that is the first top-level item; a
            // handle that names no item gives null.
            found = item ? item->first : handle ? nullptr : s.first;
            break;
        case TVGN_FIRSTVISIBLE:
            ensureRows(hwnd, s);
            // After ensureRows top is a valid index, except in an empty tree, which is tested for.
            found = s.rows.empty() ? nullptr : s.rows[static_cast<size_t>(s.top)];
            break;
        case TVGN_NEXTVISIBLE:
            found = shownNeighbour(hwnd, s, item, 1);
            break;
        case TVGN_PREVIOUSVISIBLE:
            found = shownNeighbour(hwnd, s, item, -1);
            break;
    }
    return reinterpret_cast<LRESULT>(handleOf(found));
}

// Nothing selects nothing; a handle that names no item is refused.
LRESULT onSelectItem(HWND hwnd, const TreeState& s, WPARAM code, HTREEITEM handle) {
    TreeItem* item = itemOf(s, handle);
    // Of the selection codes only TVGN_CARET is accepted.
    if (code != TVGN_CARET || (handle && !item)) return FALSE;
    return selectItem(hwnd, item, TVC_UNKNOWN);
}

LRESULT onGetItem(const TreeState& s, TVITEMW* out) {
    TreeItem* item = out ? itemOf(s, out->hItem) : nullptr;
    if (!item) return FALSE;
    if ((out->mask & TVIF_TEXT) && out->pszText && out->cchTextMax > 0) {
        std::u16string_view text = item->text;
        // The buffer size includes the terminator, so at most one less is copied and a longer
        // label is cut.
        size_t n = std::min(text.size(), static_cast<size_t>(out->cchTextMax - 1));
        std::copy_n(text.begin(), n, out->pszText);
        out->pszText[n] = 0;
    }
    if (out->mask & TVIF_IMAGE) out->iImage = item->image;
    if (out->mask & TVIF_SELECTEDIMAGE) out->iSelectedImage = item->selectedImage;
    if (out->mask & TVIF_PARAM) out->lParam = item->param;
    // Answered from the links at the moment of asking, so the parent need not maintain it.
    if (out->mask & TVIF_CHILDREN) out->cChildren = item->first ? 1 : 0;
    if (out->mask & TVIF_STATE)
        out->state = (item->state | (item == s.caret ? TVIS_SELECTED : 0)) & out->stateMask;
    return TRUE;
}

LRESULT onSetItem(HWND hwnd, TreeState& s, const TVITEMW* in) {
    TreeItem* item = in ? itemOf(s, in->hItem) : nullptr;
    if (!item) return FALSE;
    bool wasExpanded = isExpanded(*item);
    applyFields(s, *item, *in);
    if (in->mask & TVIF_TEXT) s.widthStale = true;
    // Setting the expanded bit this way changes which rows exist, so they are rebuilt, without
    // expand notifications. Otherwise one row is repainted.
    if (isExpanded(*item) != wasExpanded)
        shapeChanged(hwnd, s);
    else
        invalidateRow(hwnd, s, item);
    return TRUE;
}

LRESULT onEnsureVisible(HWND hwnd, HTREEITEM handle) {
    TreeState* s = stateOf<TreeState>(hwnd);
    TreeItem* item = s ? itemOf(*s, handle) : nullptr;
    if (!item) return FALSE;
    UINT_PTR id = item->id;
    // Ids of the closed ancestors, innermost first. They are kept as ids because each expansion
    // notifies the parent.
    std::vector<UINT_PTR> closed;
    for (TreeItem* p = item->parent; p; p = p->parent)
        if (!isExpanded(*p)) closed.push_back(p->id);
    // Walked backwards, so the outermost branch opens first and the parent sees them unfold from
    // the top down.
    for (auto it = closed.rbegin(); it != closed.rend(); ++it) {
        s = stateOf<TreeState>(hwnd);
        if (s) expandItem(hwnd, itemById(*s, *it), TVE_EXPAND);
    }
    s = stateOf<TreeState>(hwnd);
    item = s ? itemById(*s, id) : nullptr;
    if (!item) return FALSE;
    keepInView(hwnd, *s, item);
    // TRUE only if no branch had to be opened.
    return closed.empty() ? TRUE : FALSE;
}

LRESULT onGetItemRect(HWND hwnd, TreeState& s, WPARAM textOnly, RECT* r) {
    if (!r) return FALSE;
    HTREEITEM handle = nullptr;
    std::memcpy(&handle, r, sizeof(handle));  // the item travels in the rectangle
    TreeItem* item = itemOf(s, handle);
    if (!item) return FALSE;
    ensureRows(hwnd, s);
    int row = rowOf(s, item);
    // An item hidden in a collapsed branch has no rectangle; r is left as it came.
    if (row < 0) return FALSE;
    *r = textOnly ? labelRect(hwnd, s, *item, row) : rowRect(hwnd, s, row);
    return TRUE;
}

// Hands the previous list back to the caller; neither is destroyed here.
LRESULT onSetImageList(HWND hwnd, TreeState& s, WPARAM which, HIMAGELIST list) {
    if (which != TVSIL_NORMAL) return 0;
    HIMAGELIST old = s.images;
    s.images = list;
    InvalidateRect(hwnd, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(old);
}

// Leaves the measuring to the next ensureRows, which repainting brings about.
void applyFont(HWND hwnd, TreeState& s, HFONT font) {
    s.font = font;
    s.widthStale = true;
    s.rowHeight = itemRowHeight(font);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// ---- Stylus and keys -----------------------------------------------------------------------

LRESULT onLButtonDown(HWND hwnd, POINT p) {
    // Read before the tree takes the focus: the tap that brings it must not also begin an edit.
    bool hadFocus = GetFocus() == hwnd;
    SetFocus(hwnd);
    TreeState* s = stateOf<TreeState>(hwnd);
    if (!s) return 0;
    Hit hit = hitTest(hwnd, *s, p);
    if (!hit.item) return 0;
    // A tap on the button opens or closes the branch without moving the selection to it.
    if (hit.onButton) {
        expandItem(hwnd, hit.item, TVE_TOGGLE);
        return 0;
    }
    // Compared with the caret before it moves; after selectItem a first tap would look like a
    // second one.
    bool again = hadFocus && hit.onLabel && hit.item == s->caret;
    UINT_PTR id = hit.item->id;
    selectItem(hwnd, hit.item, TVC_BYMOUSE);
    s = stateOf<TreeState>(hwnd);
    if (!s || !again || !(styleOf(hwnd) & TVS_EDITLABELS)) return 0;
    // The id is stored, not the pointer, since the item may be deleted before the timer fires.
    s->tapped = id;
    SetTimer(hwnd, kLabelEditTimer, kLabelEditDelayMs, nullptr);
    return 0;
}

LRESULT onDoubleTap(HWND hwnd, TreeState& s, POINT p) {
    // The first tap of the pair may have started the edit timer, which would open a box after the
    // double tap.
    KillTimer(hwnd, kLabelEditTimer);
    s.tapped = 0;
    Hit hit = hitTest(hwnd, s, p);
    if (!hit.item) return 0;
    if (hit.onButton) {
        expandItem(hwnd, hit.item, TVE_TOGGLE);
        return 0;
    }
    UINT_PTR id = hit.item->id;
    // A nonzero answer means the parent has dealt with the double tap, and the branch is then not
    // toggled.
    if (notifyParentHeader(hwnd, NM_DBLCLK)) return 0;
    TreeState* now = stateOf<TreeState>(hwnd);
    if (now) expandItem(hwnd, itemById(*now, id), TVE_TOGGLE);
    return 0;
}

LRESULT onTimer(HWND hwnd, TreeState& s, WPARAM id) {
    if (id != kLabelEditTimer) return 0;
    KillTimer(hwnd, kLabelEditTimer);
    TreeItem* item = itemById(s, s.tapped);
    s.tapped = 0;
    // Editing starts only if the tapped item still exists, is still the selection and the tree has
    // kept the focus.
    if (item && item == s.caret && GetFocus() == hwnd) beginLabelEdit(hwnd, item);
    return 0;
}

void moveCaret(HWND hwnd, TreeState& s, int row) {
    if (s.rows.empty()) return;
    // Keeps steps past either end on the first or last row: with 8 rows, row 12 becomes 7 and -3
    // becomes 0. The rows must be current, as onKeyDown ensures.
    row = std::clamp(row, 0, static_cast<int>(s.rows.size()) - 1);
    selectItem(hwnd, s.rows[static_cast<size_t>(row)], TVC_BYKEYBOARD);
}

// First closes an open branch, and on the next press goes up to the parent. A closed top-level
// item stays put.
void onLeft(HWND hwnd, TreeState& s) {
    if (!s.caret) return;
    if (s.caret->first && isExpanded(*s.caret))
        expandItem(hwnd, s.caret, TVE_COLLAPSE);
    else if (s.caret->parent)
        selectItem(hwnd, s.caret->parent, TVC_BYKEYBOARD);
}

// Mirror of onLeft: opens a closed branch, then steps to its first child. An item without children
// ignores the key.
void onRight(HWND hwnd, TreeState& s) {
    if (!s.caret || !s.caret->first) return;
    if (!isExpanded(*s.caret))
        expandItem(hwnd, s.caret, TVE_EXPAND);
    else
        selectItem(hwnd, s.caret->first, TVC_BYKEYBOARD);
}

LRESULT onKeyDown(HWND hwnd, WPARAM key) {
    NMTVKEYDOWN nm{};
    nm.wVKey = static_cast<WORD>(key);
    sendNotify(hwnd, TVN_KEYDOWN, nm.hdr);
    TreeState* s = stateOf<TreeState>(hwnd);
    if (!s) return 0;
    // The key notification may have changed the tree, so the rows are brought up to date before
    // the caret's row is read.
    ensureRows(hwnd, *s);
    // Without a caret the row is -1, so Up and Down both land on row 0. Page keys move one less
    // than a page: with 10 rows in view, Page Down from 3 goes to 12.
    int row = s->caret ? rowOf(*s, s->caret) : -1;
    int rows = page(hwnd, *s);
    switch (key) {
        case VK_UP:
            moveCaret(hwnd, *s, row < 0 ? 0 : row - 1);
            break;
        case VK_DOWN:
            moveCaret(hwnd, *s, row + 1);
            break;
        case VK_PRIOR:
            moveCaret(hwnd, *s, row - std::max(1, rows - 1));
            break;
        case VK_NEXT:
            moveCaret(hwnd, *s, row + std::max(1, rows - 1));
            break;
        case VK_HOME:
            moveCaret(hwnd, *s, 0);
            break;
        case VK_END:
            moveCaret(hwnd, *s, static_cast<int>(s->rows.size()) - 1);
            break;
        case VK_LEFT:
            onLeft(hwnd, *s);
            break;
        case VK_RIGHT:
            onRight(hwnd, *s);
            break;
        case VK_RETURN:
            notifyParentHeader(hwnd, NM_RETURN);
            break;
        case VK_F2:
            if (styleOf(hwnd) & TVS_EDITLABELS) beginLabelEdit(hwnd, s->caret);
            break;
    }
    return 0;
}

// A label being edited is ended first: its box does not travel with the rows.
LRESULT onVScroll(HWND hwnd, WPARAM wp) {
    endLabelEdit(hwnd, false);
    TreeState* s = stateOf<TreeState>(hwnd);
    if (!s) return 0;
    // Ending the edit may have let the parent change the tree, so rows and top are settled again
    // before the new position is worked out.
    ensureRows(hwnd, *s);
    int rows = static_cast<int>(s->rows.size());
    scrollTo(hwnd, *s, scrolledTop(hwnd, wp, s->top, rows, page(hwnd, *s)));
    return 0;
}

LRESULT onFocus(HWND hwnd, TreeState& s, bool focused) {
    s.focused = focused;
    // Only the caret's row can look different with the focus, so the rest is not repainted.
    invalidateRow(hwnd, s, s.caret);
    notifyParentHeader(hwnd, focused ? NM_SETFOCUS : NM_KILLFOCUS);
    return 0;
}

// ---- Painting ------------------------------------------------------------------------------

void vertical(HDC hdc, int x, int top, int bottom) {
    MoveToEx(hdc, x, top, nullptr);
    LineTo(hdc, x, bottom);
}

void paintLines(HDC hdc, HWND hwnd, const TreeItem& item, int depth, RECT row) {
    int mid = (row.top + row.bottom) / 2;
    int level = depth - 1;
    // Climbs the ancestors and carries the line of each one that has a later sibling through this
    // row. For an item at depth 2 the parent's line runs at level 1, the grandparent's at level 0,
    // which exists only with root lines.
    for (const TreeItem* a = item.parent; a; a = a->parent, --level) {
        if (a->next && level + rootColumns(hwnd) > 0)
            vertical(hdc, buttonCentre(hwnd, level), row.top, row.bottom);
    }
    if (depth + rootColumns(hwnd) == 0) return;
    int x = buttonCentre(hwnd, depth);
    // The item's own line comes from above unless it is the very first top-level item, and goes on
    // below only if a sibling follows; otherwise it ends at the middle, where the line to the
    // label branches off.
    vertical(hdc, x, (item.prev || item.parent) ? row.top : mid, item.next ? row.bottom : mid + 1);
    MoveToEx(hdc, x, mid, nullptr);
    LineTo(hdc, columnLeft(hwnd, depth) + screen().scaled(2), mid);
}

void paintButton(HDC hdc, int x, int mid, bool expanded) {
    // Half the box, whose sides are odd so that the sign has a true middle: where scaled leaves
    // numbers unchanged, the box is 9 pixels wide and each stroke 5.
    int half = screen().scaled(4);
    RECT box{x - half, mid - half, x + half + 1, mid + half + 1};
    fillSolid(hdc, box, GetSysColor(COLOR_WINDOW));
    frameRect(hdc, box, GetSysColor(COLOR_BTNSHADOW));
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT));
    HGDIOBJ old = SelectObject(hdc, pen);
    int arm = half - screen().scaled(2);
    MoveToEx(hdc, x - arm, mid, nullptr);
    LineTo(hdc, x + arm + 1, mid);
    // The upright stroke makes the minus of an open branch into the plus of a closed one.
    if (!expanded) vertical(hdc, x, mid - arm, mid + arm + 1);
    // The old pen goes back first, because a pen still selected into a device context must not be
    // deleted.
    SelectObject(hdc, old);
    DeleteObject(pen);
}

void paintRow(HDC hdc, HWND hwnd, const TreeState& s, const TreeItem& item, int row) {
    DWORD style = styleOf(hwnd);
    int depth = depthOf(item);
    RECT r = rowRect(hwnd, s, row);
    int mid = (r.top + r.bottom) / 2;
    if (style & TVS_HASLINES) paintLines(hdc, hwnd, item, depth, r);
    // Painted after the lines, since the box is filled and has to cover them where they cross.
    if ((style & TVS_HASBUTTONS) && item.first && depth + rootColumns(hwnd) > 0)
        paintButton(hdc, buttonCentre(hwnd, depth), mid, isExpanded(item));
    bool selected = &item == s.caret;
    if (s.images) {
        // Selected items show their second picture whether or not the tree has the focus; only the
        // label's highlight depends on that.
        int x = columnLeft(hwnd, depth) + screen().scaled(2);
        ImageList_Draw(s.images, selected ? item.selectedImage : item.image, hdc, x,
                       mid - screen().scaled(8), ILD_NORMAL);
    }
    bool marked = selected && (s.focused || (style & TVS_SHOWSELALWAYS));
    paintLabel(hdc, labelRect(hwnd, s, item, row), item.text, marked, s.focused,
               textColorFor(hwnd));
}

LRESULT onPaint(HWND hwnd, TreeState& s) {
    // Settles rows and top before painting starts, as the row numbers below index into rows.
    ensureRows(hwnd, s);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT c;
    GetClientRect(hwnd, &c);
    fillSolid(hdc, ps.rcPaint, GetSysColor(COLOR_WINDOW));
    SelectObject(hdc, fontOrDefault(s.font));
    SetBkMode(hdc, TRANSPARENT);
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ old = SelectObject(hdc, pen);
    // Limits drawing to damaged rows. With top 10, rows of 16 and damage from 20 to 70, the first
    // is 10 + 20 / 16 = 11 and the last 10 + 69 / 16 = 14.
    int first = s.top + std::max<int>(0, ps.rcPaint.top) / s.rowHeight;
    int last = std::min<int>(static_cast<int>(s.rows.size()) - 1,
                             s.top + (ps.rcPaint.bottom - 1) / s.rowHeight);
    for (int row = first; row <= last; ++row) {
        // Each row starts with the line pen, whatever drawing the previous row left selected.
        SelectObject(hdc, pen);
        paintRow(hdc, hwnd, s, *s.rows[static_cast<size_t>(row)], row);
    }
    SelectObject(hdc, old);
    DeleteObject(pen);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT onCreate(HWND hwnd) {
    auto state = std::make_unique<TreeState>();
    TreeState& s = *state;
    // Moving the owning pointer does not move the state, so the reference stays usable for
    // applyFont.
    setState(hwnd, std::move(state));
    applyFont(hwnd, s, nullptr);
    return 0;
}

LRESULT CALLBACK treeProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CREATE) return onCreate(hwnd);
    TreeState* s = stateOf<TreeState>(hwnd);
    // Covers messages sent before WM_CREATE has attached the state.
    if (!s) return DefWindowProcW(hwnd, msg, wp, lp);
    switch (msg) {
        case WM_PAINT:
            return onPaint(hwnd, *s);
        case WM_ERASEBKGND:
            // onPaint fills the damaged part itself, so the system is told that no erasing is
            // needed.
            return 1;
        case WM_SIZE:
            // A new size changes how many rows and how much width fit, so the bars and top are
            // settled at once.
            ensureRows(hwnd, *s);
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
            // Asks a dialog to pass on the arrow keys, which otherwise would move between its
            // controls.
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_DESTROY:
            KillTimer(hwnd, kLabelEditTimer);
            return 0;
        case TVM_INSERTITEMW:
            return onInsertItem(hwnd, *s, reinterpret_cast<const TVINSERTSTRUCTW*>(lp));
        case TVM_DELETEITEM:
            return onDeleteItem(hwnd, *s, reinterpret_cast<HTREEITEM>(lp));
        case TVM_GETNEXTITEM:
            return onGetNextItem(hwnd, *s, wp, reinterpret_cast<HTREEITEM>(lp));
        case TVM_SELECTITEM:
            return onSelectItem(hwnd, *s, wp, reinterpret_cast<HTREEITEM>(lp));
        case TVM_GETITEMW:
            return onGetItem(*s, reinterpret_cast<TVITEMW*>(lp));
        case TVM_SETITEMW:
            return onSetItem(hwnd, *s, reinterpret_cast<const TVITEMW*>(lp));
        case TVM_EXPAND:
            // A handle that names no item becomes null, which expandItem answers with false.
            return expandItem(hwnd, itemOf(*s, reinterpret_cast<HTREEITEM>(lp)),
                              static_cast<UINT>(wp));
        case TVM_ENSUREVISIBLE:
            return onEnsureVisible(hwnd, reinterpret_cast<HTREEITEM>(lp));
        case TVM_GETITEMRECT:
            return onGetItemRect(hwnd, *s, wp, reinterpret_cast<RECT*>(lp));
        case TVM_EDITLABELW:
            return reinterpret_cast<LRESULT>(
                beginLabelEdit(hwnd, itemOf(*s, reinterpret_cast<HTREEITEM>(lp))));
        case TVM_GETEDITCONTROL:
            return reinterpret_cast<LRESULT>(s->edit);
        case TVM_ENDEDITLABELNOW:
            return endLabelEdit(hwnd, wp != 0);
        case TVM_SETIMAGELIST:
            return onSetImageList(hwnd, *s, wp, reinterpret_cast<HIMAGELIST>(lp));
        case TVM_GETIMAGELIST:
            return wp == TVSIL_NORMAL ? reinterpret_cast<LRESULT>(s->images) : 0;
        case TVM_GETCOUNT:
            // Counts all items, those in collapsed branches included.
            return static_cast<LRESULT>(s->items.size());
        case TVM_GETVISIBLECOUNT:
            return page(hwnd, *s);
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}
}  // namespace

namespace platform {

void registerTreeViewClass() {
    // CS_DBLCLKS makes the system send WM_LBUTTONDBLCLK, on which onDoubleTap depends.
    registerBuiltInClass(WC_TREEVIEWW, treeProc, CS_DBLCLKS);
}

}  // namespace platform
