// Window classes, creation and destruction, procedures, user data and text.
#include <cairo.h>

#include <algorithm>

#include "platform/base/text.h"
#include "platform/core/activation.h"
#include "platform/core/paint.h"
#include "platform/core/screen.h"
#include "platform/core/window_manager.h"
#include "platform/core/window_text.h"

using namespace platform;

namespace {
// The view returned may point into atomName, so the caller's string has to outlive its use.
std::u16string_view classNameOf(LPCWSTR className, std::u16string& atomName) {
    if (!IS_INTRESOURCE(className)) return viewOf(className);
    atomName.clear();
    return atomName;
}

void insertNewSibling(std::vector<HWND>& siblings, const Window& w) {
    // Topmost windows stay above the others; a new window goes on top of its group.
    if (w.exStyle & WS_EX_TOPMOST || w.parent) {
        siblings.insert(siblings.begin(), w.handle);
        return;
    }
    // Skips handles without a record as well as topmost windows. If no plain window exists, the
    // search ends at end() and the new one is appended at the bottom.
    auto firstPlain = std::find_if(siblings.begin(), siblings.end(), [](HWND h) {
        const Window* s = windowOf(h);
        return s && !(s->exStyle & WS_EX_TOPMOST);
    });
    siblings.insert(firstPlain, w.handle);
}

void removeSibling(Window& w) {
    auto& siblings = wm().siblingsOf(w);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), w.handle), siblings.end());
}

// A top-level window with a default x takes the whole work area, whatever y and size were passed.
// Otherwise a default x also zeroes y, and a default width also zeroes the height: a child with
// default x, y 30 and size 100 by 40 gets {0, 0, 100, 40}. Negative sizes become 0.
RECT defaultRect(int x, int y, int width, int height, bool child) {
    if (!child && x == CW_USEDEFAULT) return screen().workArea();
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) width = height = 0;
    return RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
}

// Runs the creation handshake and returns false when the window refuses it or is gone by the end.
// Any handler may destroy the window, so after the first message only the handle is used and the
// record is looked up again. Cleaning up after a refusal is left to CreateWindowExW.
bool sendCreateMessages(Window& w, LPCWSTR windowName, HMENU menu, LPVOID param) {
    CREATESTRUCTW cs{};
    cs.lpCreateParams = param;
    cs.hInstance = w.instance;
    cs.hMenu = menu;
    cs.hwndParent = w.parent ? w.parent : w.owner;
    cs.x = w.rect.left;
    cs.y = w.rect.top;
    cs.cx = windowWidth(w);
    cs.cy = windowHeight(w);
    cs.style = static_cast<LONG>(w.style);
    cs.lpszName = windowName;
    cs.lpszClass = nullptr;
    cs.dwExStyle = w.exStyle;
    HWND h = w.handle;
    // Zero refuses the window here, while WM_CREATE below refuses with -1, so a handler returning
    // 0 there lets creation go on.
    if (!SendMessageW(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) return false;
    if (!windowOf(h)) return false;
    if (SendMessageW(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) return false;
    Window* again = windowOf(h);
    if (!again) return false;
    again->created = true;
    RECT c = clientRectOf(*again);
    // The first WM_SIZE follows WM_CREATE, so children made there can be laid out by the ordinary
    // resize handler. The client width goes in the low word, the height in the high word.
    SendMessageW(
        h, WM_SIZE, SIZE_RESTORED,
        MAKELPARAM(static_cast<WORD>(c.right - c.left), static_cast<WORD>(c.bottom - c.top)));
    return windowOf(h) != nullptr;
}

void destroyRecursively(HWND hwnd);

// WM_DESTROY goes to the parent before its children, so a handler can still read its controls. The
// child list is copied because handlers may change it, and each child is checked again before its
// turn.
void sendDestroy(HWND hwnd) {
    if (Window* w = windowOf(hwnd)) w->destroying = true;
    SendMessageW(hwnd, WM_DESTROY, 0, 0);
    Window* w = windowOf(hwnd);
    if (!w) return;
    for (HWND child : std::vector<HWND>(w->children)) {
        if (windowOf(child)) sendDestroy(child);
    }
}

// The second pass runs the other way: children get WM_NCDESTROY and lose their records before the
// parent does, so a parent's record outlasts those of its children.
void sendNcDestroyAndRelease(HWND hwnd) {
    Window* w = windowOf(hwnd);
    if (!w) return;
    for (HWND child : std::vector<HWND>(w->children)) sendNcDestroyAndRelease(child);
    SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
    // Looked up anew, since the handler may have removed the record. After release below, w must
    // not be used.
    w = windowOf(hwnd);
    if (!w) return;
    w->alive = false;
    forgetWindow(hwnd);
    wm().release(*w);
}

// Destroys a window in a fixed order: owned top-level windows first, then hiding, WM_DESTROY
// downwards, unlinking from the siblings, and WM_NCDESTROY with release upwards. The destroying
// flag is set first, so that a DestroyWindow call from any handler on the way returns without
// starting again.
void destroyRecursively(HWND hwnd) {
    if (Window* w = windowOf(hwnd)) w->destroying = true;
    // DestroyWindow takes entries out of the top-level list, so the loop needs its own copy.
    for (HWND top : std::vector<HWND>(wm().topLevels())) {
        Window* t = windowOf(top);
        if (t && t->owner == hwnd) DestroyWindow(top);
    }
    Window* w = windowOf(hwnd);
    if (!w) return;
    // Visibility has to be read before the style bit is cleared; afterwards isShown would be false
    // and the screen would not be composed again.
    bool wasShown = isShown(*w);
    w->style &= ~WS_VISIBLE;
    if (wasShown) screen().markDirty();
    sendDestroy(hwnd);
    w = windowOf(hwnd);
    if (!w) return;
    // Only the root of the destroyed tree is unlinked, while its record still exists to find the
    // list. Descendants sit in the child lists of records that are released with them.
    removeSibling(*w);
    sendNcDestroyAndRelease(hwnd);
}
}  // namespace

ATOM RegisterClassW(const WNDCLASSW* wc) {
    // An atom in place of a name is refused, because a class is registered under its text.
    if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (wm().findClass(viewOf(wc->lpszClassName))) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    return wm().addClass(*wc);
}

// Classes are found by name alone; the instance plays no part here or in GetClassInfoW.
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
    std::u16string atomName;
    return wm().removeClass(classNameOf(className, atomName)) ? TRUE : FALSE;
}

BOOL GetClassInfoW(HINSTANCE, LPCWSTR className, WNDCLASSW* wc) {
    std::u16string atomName;
    auto c = wm().findClass(classNameOf(className, atomName));
    if (!c) return FALSE;
    // A null wc makes this a plain test of whether the class exists.
    if (wc) *wc = c->info;
    return TRUE;
}

int GetClassNameW(HWND hwnd, LPWSTR name, int maxCount) {
    Window* w = windowOf(hwnd);
    if (!w) return 0;
    return copyToBuffer(w->cls->name, name, maxCount);
}

// Checks class and parent, fills the record, gives it a surface and a place among its siblings,
// and only then sends the creation messages, so that handlers already find a complete window
// behind the handle. Returns null if the window refuses creation or does not survive it.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
    std::u16string atomName;
    auto cls = wm().findClass(classNameOf(className, atomName));
    if (!cls) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    bool child = (style & WS_CHILD) != 0;
    if (child && !windowOf(parent)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    auto record = std::make_unique<Window>();
    record->cls = cls;
    record->proc = cls->info.lpfnWndProc;
    record->style = style;
    record->exStyle = exStyle;
    record->parent = child ? parent : nullptr;
    // An owner is raised to its top-level window: a dialog created with a button as parent is
    // owned by the window the button sits in.
    record->owner = child ? nullptr : topLevelOf(parent);
    // For a child the menu argument carries the control id, which GetDlgItem searches for; a
    // top-level window starts with id 0.
    record->id = child ? static_cast<int>(reinterpret_cast<UINT_PTR>(menu)) : 0;
    record->instance = instance;
    record->rect = defaultRect(x, y, width, height, child);
    record->vscroll.visible = (style & WS_VSCROLL) != 0;
    record->hscroll.visible = (style & WS_HSCROLL) != 0;
    Window& w = wm().add(std::move(record));
    // A window of zero width or height still gets a surface of at least one pixel, so there is
    // something to draw on until it is resized.
    w.surface = createWindowSurface(std::max(windowWidth(w), 1), std::max(windowHeight(w), 1));
    insertNewSibling(wm().siblingsOf(w), w);
    // Kept apart from the record, because the reference w may dangle once messages have been sent.
    HWND h = w.handle;
    InvalidateRect(h, nullptr, TRUE);
    if (!sendCreateMessages(w, windowName, menu, param)) {
        // A handler may have destroyed the window itself before creation failed, so it is
        // destroyed here only if its record is still there.
        if (windowOf(h)) destroyRecursively(h);
        return nullptr;
    }
    Window* created = windowOf(h);
    if (!created) return nullptr;
    if (isShown(*created)) screen().markDirty();
    if (!child && (style & WS_VISIBLE)) activateTopLevel(h);
    return h;
}

BOOL DestroyWindow(HWND hwnd) {
    Window* w = windowOf(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Asked again from a WM_DESTROY handler, the destruction already under way finishes it.
    if (!w->destroying) destroyRecursively(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    return windowOf(hwnd) ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
    Window* w = windowOf(hwnd);
    return (w && isShown(*w)) ? TRUE : FALSE;
}

// Looks at the window's own bit only: a control under a disabled parent still counts as enabled.
BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = windowOf(hwnd);
    return (w && !(w->style & WS_DISABLED)) ? TRUE : FALSE;
}

// Returns whether the window was disabled before, not whether the call succeeded. When the state
// stays the same, nothing is sent or repainted.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = windowOf(hwnd);
    if (!w) return FALSE;
    BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    bool nowDisabled = !enable;
    if (static_cast<bool>(wasDisabled) == nowDisabled) return wasDisabled;
    if (nowDisabled) {
        w->style |= WS_DISABLED;
        // Focus and mouse capture are given up before WM_ENABLE is sent, so the handler does not
        // run while a disabled window still holds the capture.
        focusLeaves(hwnd);
        if (GetCapture() == hwnd) ReleaseCapture();
    } else {
        w->style &= ~WS_DISABLED;
    }
    SendMessageW(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    InvalidateRect(hwnd, nullptr, TRUE);
    return wasDisabled;
}

// Climbs the parent links only, so a window is not its own child and an owned window is not a
// child of its owner.
BOOL IsChild(HWND parent, HWND hwnd) {
    Window* w = windowOf(hwnd);
    while (w && w->parent) {
        if (w->parent == parent) return TRUE;
        w = windowOf(w->parent);
    }
    return FALSE;
}

HWND GetParent(HWND hwnd) {
    Window* w = windowOf(hwnd);
    if (!w) return nullptr;
    return w->parent ? w->parent : w->owner;
}

// Moves the window between sibling lists and leaves rect and style alone. The same rect numbers
// are therefore read in the new parent's client coordinates from now on.
HWND SetParent(HWND child, HWND newParent) {
    Window* w = windowOf(child);
    Window* p = windowOf(newParent);
    if (!w || (newParent && !p)) return nullptr;
    // A window under itself would make the tree a loop that every walk up follows for ever.
    if (newParent == child || IsChild(child, newParent)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HWND old = w->parent;
    // The sibling list is found through the current parent, so the window has to leave it before
    // the parent changes and join the new one afterwards.
    removeSibling(*w);
    w->parent = newParent;
    // The owner field is for top-level windows, so a window that gains a parent gives it up.
    if (newParent) w->owner = nullptr;
    insertNewSibling(wm().siblingsOf(*w), *w);
    screen().markDirty();
    return old ? old : GetDesktopWindow();
}

HWND GetWindow(HWND hwnd, UINT cmd) {
    Window* w = windowOf(hwnd);
    if (!w) return nullptr;
    if (cmd == GW_OWNER) return w->owner;
    if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
    auto& siblings = wm().siblingsOf(*w);
    if (siblings.empty()) return nullptr;
    // The lists run topmost first, so GW_HWNDNEXT gives the window below and GW_HWNDPREV the one
    // above. At either end the answer is null; the walk does not wrap round.
    auto it = std::find(siblings.begin(), siblings.end(), hwnd);
    switch (cmd) {
        case GW_HWNDFIRST:
            return siblings.front();
        case GW_HWNDLAST:
            return siblings.back();
        case GW_HWNDNEXT:
            return (it == siblings.end() || it + 1 == siblings.end()) ? nullptr : *(it + 1);
        case GW_HWNDPREV:
            return (it == siblings.begin() || it == siblings.end()) ? nullptr : *(it - 1);
    }
    return nullptr;
}

// The desktop has no window record; a null handle stands for it, just as a null newParent in
// SetParent makes a window top-level.
HWND GetDesktopWindow() {
    return nullptr;
}

HWND GetDlgItem(HWND dialog, int id) {
    Window* w = windowOf(dialog);
    if (!w) return nullptr;
    // Searches direct children only, topmost first, so of several children with one id the topmost
    // is found.
    for (HWND child : w->children) {
        Window* c = windowOf(child);
        if (c && c->id == id) return child;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    Window* w = windowOf(hwnd);
    return w ? w->id : 0;
}

LONG_PTR GetWindowLongW(HWND hwnd, int index) {
    Window* w = windowOf(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    switch (index) {
        case GWL_WNDPROC:
            return reinterpret_cast<LONG_PTR>(w->proc);
        case GWL_USERDATA:
            return w->userData;
        case GWL_STYLE:
            // Goes through LONG so that the style is sign-extended as a 32-bit value: with
            // WS_POPUP, the top bit, the result is negative even where LONG_PTR has 64 bits.
            return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
        case GWL_EXSTYLE:
            return static_cast<LONG_PTR>(w->exStyle);
        case GWL_ID:
            return w->id;
        case GWL_HINSTANCE:
            return reinterpret_cast<LONG_PTR>(w->instance);
        case GWL_HWNDPARENT:
            return reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
        case DWL_MSGRESULT:
        case DWL_DLGPROC:
        case DWL_USER:
            // The three dialog indices are the byte offsets 0, 4 and 8, so dividing by 4 gives
            // slots 0, 1 and 2.
            return w->dialogLongs[index / 4];
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
}

LONG_PTR SetWindowLongW(HWND hwnd, int index, LONG_PTR value) {
    Window* w = windowOf(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // Read before the switch overwrites it, so that a caller replacing the window procedure can
    // keep the old one for CallWindowProcW.
    LONG_PTR old = GetWindowLongW(hwnd, index);
    switch (index) {
        case GWL_WNDPROC:
            // A null procedure is refused and the present one stays, as messages need something to
            // call.
            if (!value) return 0;
            w->proc = reinterpret_cast<WNDPROC>(value);
            return old;
        case GWL_USERDATA:
            w->userData = value;
            return old;
        case GWL_STYLE:
            w->style = static_cast<DWORD>(value);
            // The border or scroll bars may depend on the new style, so the frame is drawn again
            // at the next BeginPaint.
            w->frameStale = true;
            screen().markDirty();
            return old;
        case GWL_EXSTYLE:
            w->exStyle = static_cast<DWORD>(value);
            return old;
        case GWL_ID:
            w->id = static_cast<int>(value);
            return old;
        case GWL_HWNDPARENT:
            // A child has a parent in place of an owner, so for a child the value is ignored;
            // moving it is the work of SetParent.
            if (!w->parent) w->owner = reinterpret_cast<HWND>(value);
            return old;
        case DWL_MSGRESULT:
        case DWL_DLGPROC:
        case DWL_USER:
            w->dialogLongs[index / 4] = value;
            return old;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!proc) return 0;
    return proc(hwnd, msg, wParam, lParam);
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
    if (!windowOf(hwnd)) return FALSE;
    // Setting and reading text goes through messages, not the record, so that a control which
    // keeps its own text can answer.
    return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowTextW(HWND hwnd, LPWSTR text, int maxCount) {
    if (!windowOf(hwnd)) return 0;
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount),
                                         reinterpret_cast<LPARAM>(text)));
}

int GetWindowTextLengthW(HWND hwnd) {
    if (!windowOf(hwnd)) return 0;
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

std::u16string platform::windowText(HWND hwnd) {
    int length = std::max(0, GetWindowTextLengthW(hwnd));
    // One unit more than the length leaves room for the terminator: a text of 5 units is read into
    // 6 and then cut back to 5.
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    int copied = GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()));
    // A window procedure may answer with any number, so the count is clamped before it sizes the
    // string.
    text.resize(static_cast<size_t>(std::clamp(copied, 0, length)));
    return text;
}

namespace {
// Stores the initial title in the record, and its TRUE lets creation go on. A procedure that
// handles WM_NCCREATE without passing it here starts without that text.
LRESULT onNcCreate(Window& w, LPARAM lParam) {
    auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    if (cs && cs->lpszName) w.text = viewOf(cs->lpszName);
    return TRUE;
}

// Returns 1 only if the background was filled; without a class brush or a fill hook it returns 0
// and draws nothing.
LRESULT onEraseBackground(Window& w, HDC hdc) {
    HBRUSH brush = w.cls->info.hbrBackground;
    if (!brush || !paintHooks().fillBackground) return 0;
    RECT c;
    GetClientRect(w.handle, &c);
    paintHooks().fillBackground(hdc, c, brush);
    return 1;
}

LRESULT onSetText(Window& w, LPARAM lParam) {
    w.text = viewOf(reinterpret_cast<LPCWSTR>(lParam));
    if (isTopLevel(w)) titleChanged(w.handle);
    return TRUE;
}

// The empty BeginPaint and EndPaint pair validates the update area; without it, WM_PAINT would
// keep coming for a window that ignores it.
LRESULT onDefaultPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    return 0;
}
}  // namespace

LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = windowOf(hwnd);
    if (!w) return 0;
    switch (msg) {
        case WM_NCCREATE:
            return onNcCreate(*w, lParam);
        case WM_CLOSE:
            // The record behind w may be gone after this call, so the function returns at once.
            DestroyWindow(hwnd);
            return 0;
        case WM_ERASEBKGND:
            return onEraseBackground(*w, reinterpret_cast<HDC>(wParam));
        case WM_SETTEXT:
            return onSetText(*w, lParam);
        case WM_GETTEXT:
            return copyToBuffer(w->text, reinterpret_cast<LPWSTR>(lParam),
                                static_cast<int>(wParam));
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(w->text.size());
        case WM_PAINT:
            return onDefaultPaint(hwnd);
        case WM_CONTEXTMENU:
        case WM_MOUSEWHEEL:
            // Climbs one parent at a time until some procedure handles the message or a top-level
            // window is reached. wParam is passed on unchanged, so for WM_CONTEXTMENU it still
            // names the window first clicked.
            if (w->parent) return SendMessageW(w->parent, msg, wParam, lParam);
            return 0;
        case WM_RBUTTONUP:
            // A right click asks for what a tap-and-hold at that point opens, at the client
            // point, as the hold gestures post it.
            return SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), lParam);
    }
    return 0;
}

BOOL SystemParametersInfoW(UINT action, UINT, void* pvParam, UINT) {
    // The wheel setting is the only one answered; any other action, or a null pointer, reports
    // failure.
    if (action != SPI_GETWHEELSCROLLLINES || !pvParam) return FALSE;
    *static_cast<UINT*>(pvParam) = 3;
    return TRUE;
}

int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXSCREEN:
            return screen().width();
        case SM_CYSCREEN:
            return screen().height();
        case SM_CXVSCROLL:
        case SM_CYHSCROLL:
            return scrollBarWidth();
        case SM_CYCAPTION:
            return screen().topBarHeight();
        case SM_CYMENU:
            return screen().softKeyBarHeight();
        case SM_CXBORDER:
        case SM_CYBORDER:
            return 1;
        case SM_CYVTHUMB:
            return scrollBarWidth();
        case SM_CXICON:
        case SM_CYICON:
            // Icon and double-click sizes are given at 96 dpi and scaled: 32 becomes 64 at 192
            // dpi. An index not listed gives 0.
            return screen().scaled(32);
        case SM_CXSMICON:
        case SM_CYSMICON:
            return screen().scaled(16);
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK:
            return screen().scaled(8);
    }
    return 0;
}
