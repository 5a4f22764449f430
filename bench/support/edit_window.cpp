/*
 * Builds a visible parent window over the work area less the soft key bar, fills it with a
 * multi-line edit control and gives that the focus. A session must already run, since the
 * constructor asks the screen for its size.
 */
#include "bench/support/edit_window.h"

#include "platform/core/message_queue.h"
#include "platform/core/screen.h"

namespace bench_support {

EditWindow::EditWindow() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"BenchParent";
    RegisterClassW(&wc);
    RECT work = platform::screen().workArea();
    work.bottom -= platform::screen().softKeyBarHeight();
    parent = CreateWindowExW(0, u"BenchParent", u"", WS_VISIBLE, work.left, work.top,
                             work.right - work.left, work.bottom - work.top, nullptr, nullptr,
                             nullptr, nullptr);
    edit = CreateWindowExW(
        0, u"edit", u"",
        WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_AUTOVSCROLL | ES_MULTILINE, 0, 0,
        work.right - work.left, work.bottom - work.top, parent, reinterpret_cast<HMENU>(502),
        nullptr, nullptr);
    // Zero asks for the largest limit the control allows, not for an empty text.
    SendMessageW(edit, EM_LIMITTEXT, 0, 0);
    SetFocus(edit);
}

void EditWindow::load(const std::u16string& text) {
    SetWindowTextW(edit, text.c_str());
    UpdateWindow(edit);
}

}  // namespace bench_support
