/*
 * Owns the window records and window classes and answers the questions of geometry and ancestry
 * that the other parts ask. Records sit in a table indexed by handle number, while the z-order is
 * held apart in lists of handles: topLevels_ and the children of each window. Windows refer to
 * each other by handle, so each step along a chain goes through find and must expect nullptr.
 */
#include "platform/core/window_manager.h"

#include <cairo.h>

#include <algorithm>
#include <limits>

#include "platform/base/text.h"
#include "platform/core/screen.h"

namespace platform {

WindowManager& WindowManager::instance() {
    static WindowManager manager;
    return manager;
}

Window* WindowManager::find(HWND hwnd) const {
    // numberOf gives 0 for a handle with either low bit set, so foreign or marked handles fail
    // here along with null.
    UINT_PTR n = numberOf(hwnd);
    if (n == 0 || n >= windows_.size()) return nullptr;
    Window* w = windows_[n].get();
    return (w && w->alive) ? w : nullptr;
}

// The first window gets number 1 and thus handle 4. The returned reference survives later
// additions, since the table holds pointers. Linking the window into its siblings' list is left to
// the caller.
Window& WindowManager::add(std::unique_ptr<Window> window) {
    if (windows_.empty()) windows_.emplace_back();  // number 0 is never a window
    window->number = windows_.size();
    window->handle = handleOf(window->number);
    windows_.push_back(std::move(window));
    return *windows_.back();
}

void WindowManager::release(Window& window) {
    if (window.surface) cairo_surface_destroy(window.surface);
    window.surface = nullptr;
    window.state.reset();
    // The reset below frees the record itself, so the caller's reference is dead afterwards. Lists
    // of handles are not touched here.
    UINT_PTR n = window.number;
    // The slot stays, empty, so the number is never given to another window.
    if (n < windows_.size()) windows_[n].reset();
}

std::vector<HWND>& WindowManager::siblingsOf(const Window& w) {
    if (w.parent) {
        if (Window* p = find(w.parent)) return p->children;
    }
    // Top-level windows end up here, and so does a child whose parent is gone.
    return topLevels_;
}

std::shared_ptr<WindowClass> WindowManager::findClass(std::u16string_view name) const {
    for (const auto& c : classes_) {
        if (equalsIgnoreCase(c->name, name)) return c;
    }
    return nullptr;
}

ATOM WindowManager::addClass(const WNDCLASSW& wc) {
    auto c = std::make_shared<WindowClass>();
    c->name = wc.lpszClassName;
    c->info = wc;
    // The name has been copied; the caller's pointer may not outlive the call, so it is not kept.
    c->info.lpszClassName = nullptr;
    c->atom = nextAtom_++;
    classes_.push_back(c);
    return c->atom;
}

bool WindowManager::removeClass(std::u16string_view name) {
    auto it = std::find_if(classes_.begin(), classes_.end(),
                           [&](const auto& c) { return equalsIgnoreCase(c->name, name); });
    if (it == classes_.end()) return false;
    // Windows of this class share ownership of it through cls, so they keep working.
    classes_.erase(it);
    return true;
}

namespace {
void collect(const WindowManager& m, const std::vector<HWND>& level, std::vector<HWND>& out) {
    for (HWND h : level) {
        const Window* w = m.find(h);
        // A dead handle is passed over together with everything below it.
        if (!w) continue;
        out.push_back(h);
        collect(m, w->children, out);
    }
}
}  // namespace

std::vector<HWND> WindowManager::windowsInZOrder() const {
    std::vector<HWND> out;
    collect(*this, topLevels_, out);
    return out;
}

void WindowManager::reset() {
    for (auto& w : windows_) {
        if (w) release(*w);
    }
    // Numbering starts over as well, so a handle from before the reset may name a new window
    // later.
    windows_.clear();
    topLevels_.clear();
    classes_.clear();
    nextAtom_ = 0xC000;
}

void setState(HWND hwnd, std::unique_ptr<ControlState> state) {
    // Any earlier state is destroyed; for an unknown window the given one is, when the parameter
    // goes out of scope.
    if (Window* w = windowOf(hwnd)) w->state = std::move(state);
}

int borderWidth(const Window& w) {
    return (w.style & WS_BORDER) ? 1 : 0;
}

int scrollBarWidth() {
    return screen().scaled(13);
}

int windowWidth(const Window& w) {
    return w.rect.right - w.rect.left;
}
int windowHeight(const Window& w) {
    return w.rect.bottom - w.rect.top;
}

RECT clientRectOf(const Window& w) {
    int b = borderWidth(w);
    RECT r{b, b, windowWidth(w) - b, windowHeight(w) - b};
    // Scroll bars take their strip from inside the border: a bordered 100x80 window with a
    // vertical bar of 26 has the client area {1,1,73,79}.
    if (w.vscroll.visible) r.right -= scrollBarWidth();
    if (w.hscroll.visible) r.bottom -= scrollBarWidth();
    // A window too small for its border and bars gets an empty client area, never an inverted one.
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    return r;
}

LONG sumOf(LONG a, std::int64_t b) {
    // With a 32-bit LONG, 2147483600 plus 100 gives 2147483647 instead of wrapping to a negative
    // number.
    std::int64_t sum = std::int64_t{a} + b;
    return static_cast<LONG>(std::clamp<std::int64_t>(sum, std::numeric_limits<LONG>::min(),
                                                      std::numeric_limits<LONG>::max()));
}

POINT offsetPoint(POINT p, POINT by, int sign) {
    return POINT{sumOf(p.x, std::int64_t{sign} * by.x), sumOf(p.y, std::int64_t{sign} * by.y)};
}

POINT windowOriginOnScreen(const Window& w) {
    POINT p{w.rect.left, w.rect.top};
    if (!w.parent) return p;
    const Window* parent = windowOf(w.parent);
    if (!parent) return p;
    // Climbs to the top by turns with clientOriginOnScreen. A child at 10,20 in a parent at 100,50
    // with a border of 1 starts at 111,71.
    return offsetPoint(p, clientOriginOnScreen(*parent));
}

POINT clientOriginOnScreen(const Window& w) {
    POINT o = windowOriginOnScreen(w);
    RECT c = clientRectOf(w);
    return offsetPoint(o, POINT{c.left, c.top});
}

bool isTopLevel(const Window& w) {
    return w.parent == nullptr;
}

bool isShown(const Window& w) {
    const Window* cur = &w;
    while (cur) {
        if (!(cur->style & WS_VISIBLE)) return false;
        if (!cur->parent) return true;
        // If an ancestor no longer exists, the loop ends and the window counts as not shown.
        cur = windowOf(cur->parent);
    }
    return false;
}

bool isEnabledChain(const Window& w) {
    const Window* cur = &w;
    while (cur) {
        if (cur->style & WS_DISABLED) return false;
        if (!cur->parent) return true;
        cur = windowOf(cur->parent);
    }
    return false;
}

HWND topLevelOf(HWND hwnd) {
    // A broken parent chain gives nullptr, not the last window found.
    Window* w = windowOf(hwnd);
    while (w && w->parent) w = windowOf(w->parent);
    return w ? w->handle : nullptr;
}

}  // namespace platform
