// The window records behind HWND handles, shared by the platform's own parts (never by the
// program). Handles are small numbers looked up in a table, so a destroyed handle is refused
// instead of dereferenced.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/api/gdi.h"
#include "platform/api/window.h"

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

// Per-window state of a built-in control, owned by the window record.
struct ControlState {
    virtual ~ControlState() = default;
    // Appends the control's own fields to its line of `dump`, each as ,"name":value.
    virtual void dumpFields(std::string& json) const { (void)json; }
};

struct WindowClass {
    std::u16string name;
    WNDCLASSW info{};
    ATOM atom = 0;
};

struct ScrollBar {
    int min = 0;
    int max = 0;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
    bool visible = false;
};

struct Window {
    UINT_PTR number = 0;
    HWND handle = nullptr;
    std::shared_ptr<WindowClass> cls;
    WNDPROC proc = nullptr;
    LONG_PTR userData = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;  // child windows only
    HWND owner = nullptr;   // top-level windows only
    int id = 0;
    HINSTANCE instance = nullptr;
    std::u16string text;
    RECT rect{};  // in the parent's client coordinates, or the screen's for top-level windows
    std::vector<HWND> children;  // topmost first
    bool alive = true;
    bool created = false;     // WM_CREATE has returned
    bool destroying = false;  // WM_DESTROY is under way: a second DestroyWindow waits for it
    bool hasUpdate = false;
    bool eraseNeeded = false;
    // The border and scroll bar need drawing at the next BeginPaint: a new surface, a new
    // style or the whole window invalidated. A changed scroll bar draws itself at once.
    bool frameStale = true;
    RECT update{};  // client coordinates
    cairo_surface_t* surface = nullptr;
    std::unique_ptr<ControlState> state;
    LONG_PTR dialogLongs[3] = {0, 0, 0};  // DWL_MSGRESULT, DWL_DLGPROC, DWL_USER
    ScrollBar vscroll;
    ScrollBar hscroll;
    bool painting = false;
    unsigned paints = 0;  // BeginPaint calls, to spot a WM_PAINT answered without painting
};

class WindowManager {
  public:
    static WindowManager& instance();

    Window* find(HWND hwnd) const;  // nullptr for a destroyed or unknown handle
    Window& add(std::unique_ptr<Window> window);
    void release(Window& window);  // drops the record after its destruction

    std::vector<HWND>& topLevels() { return topLevels_; }  // topmost first
    std::vector<HWND>& siblingsOf(const Window& w);

    std::shared_ptr<WindowClass> findClass(std::u16string_view name) const;
    ATOM addClass(const WNDCLASSW& wc);
    bool removeClass(std::u16string_view name);

    // Every live window, parents before children, topmost first within each level.
    std::vector<HWND> windowsInZOrder() const;

    void reset();  // destroys every record: a fresh platform for the next test

  private:
    std::vector<std::unique_ptr<Window>> windows_;  // index = handle number
    std::vector<HWND> topLevels_;
    std::vector<std::shared_ptr<WindowClass>> classes_;
    ATOM nextAtom_ = 0xC000;
};

inline WindowManager& wm() {
    return WindowManager::instance();
}
inline Window* windowOf(HWND hwnd) {
    return wm().find(hwnd);
}

template <class T>
T* stateOf(HWND hwnd) {
    Window* w = windowOf(hwnd);
    return w ? static_cast<T*>(w->state.get()) : nullptr;
}
void setState(HWND hwnd, std::unique_ptr<ControlState> state);

// Geometry helpers on records.
int borderWidth(const Window& w);
int scrollBarWidth();
RECT clientRectOf(const Window& w);  // client area in window coordinates
int windowWidth(const Window& w);
int windowHeight(const Window& w);
POINT clientOriginOnScreen(const Window& w);
// Coordinate arithmetic that stops at the ends of LONG instead of overflowing: a point or a
// window far off the screen stays far off it.
LONG sumOf(LONG a, std::int64_t b);
POINT offsetPoint(POINT p, POINT by, int sign = 1);
POINT windowOriginOnScreen(const Window& w);
bool isShown(const Window& w);  // visible itself and every ancestor
bool isTopLevel(const Window& w);
HWND topLevelOf(HWND hwnd);
bool isEnabledChain(const Window& w);  // enabled itself and every ancestor

// A local handle is the record's number shifted left by two: bit 0 stays free for the callers
// that mark a handle (SetForegroundWindow's "owned windows too"), bit 1 marks a window of
// another process.
inline HWND handleOf(UINT_PTR number) {
    return reinterpret_cast<HWND>(number << 2);
}
inline UINT_PTR numberOf(HWND hwnd) {
    UINT_PTR v = reinterpret_cast<UINT_PTR>(hwnd);
    return (v & 3) ? 0 : (v >> 2);
}

}  // namespace platform
