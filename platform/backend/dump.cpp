/*
 * Writes windows as JSON objects built by plain string appending, one to a line. dumpWindow puts
 * the fields common to windows first and then lets the window's own state add more; dumpWindows
 * does this for the whole z-order.
 */
#include "platform/backend/dump.h"

#include "platform/core/json.h"
#include "platform/core/window_manager.h"
#include "platform/core/window_text.h"

namespace platform {

namespace {
std::string rectJson(const RECT& r) {
    return "[" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + "]";
}

const char* boolJson(bool b) {
    return b ? "true" : "false";
}
}  // namespace

// Gives an empty string for a handle that has no window behind it.
std::string dumpWindow(HWND hwnd) {
    Window* w = windowOf(hwnd);
    if (!w) return "";
    RECT r;
    GetWindowRect(hwnd, &r);
    // A window without a parent reports its owner in the same field; with neither, the number is
    // 0.
    HWND parent = w->parent ? w->parent : w->owner;
    std::string s = "{\"hwnd\":" + std::to_string(w->number);
    s += ",\"parent\":" + std::to_string(windowOf(parent) ? windowOf(parent)->number : 0);
    s += ",\"class\":" + jsonQuote(w->cls->name);
    s += ",\"id\":" + std::to_string(w->id);
    s += ",\"text\":" + jsonQuote(windowText(hwnd));
    s += ",\"rect\":" + rectJson(r);
    // This is the window's own style bit, so a child of a hidden parent can still say true.
    s += ",\"visible\":" + std::string(boolJson(w->style & WS_VISIBLE));
    s += ",\"enabled\":" + std::string(boolJson(!(w->style & WS_DISABLED)));
    s += ",\"focus\":" + std::string(boolJson(GetFocus() == hwnd));
    if (w->style & WS_VSCROLL) {
        s += ",\"vscroll\":[" + std::to_string(w->vscroll.min) + "," +
             std::to_string(w->vscroll.max) + "," + std::to_string(w->vscroll.pos) + "]";
    }
    if (w->hscroll.visible) {
        s += ",\"hscroll\":[" + std::to_string(w->hscroll.min) + "," +
             std::to_string(w->hscroll.max) + "," + std::to_string(w->hscroll.pos) + "]";
    }
    // The object is still open here, so fields added by the state have to start with a comma.
    if (w->state) w->state->dumpFields(s);
    s += "}";
    return s;
}

// Flushed at the end, so a reader on a pipe gets the whole dump without waiting for more output.
void dumpWindows(std::ostream& out) {
    for (HWND h : wm().windowsInZOrder()) out << dumpWindow(h) << "\n";
    out.flush();
}

}  // namespace platform
