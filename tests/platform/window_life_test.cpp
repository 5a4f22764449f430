// What focus, activation, composition and timers do as windows are hidden, disabled or destroyed.
#include <gtest/gtest.h>

#include <vector>

#include "platform/api/platform.h"
#include "tests/support/platform_test.h"

namespace {

// Follows focus, activation, text composition, timers and destruction while windows are hidden,
// disowned or destroyed, some of it from inside their own procedures. The fixture gives each test
// a top-level window and a child that record into seen, emptied once creation has settled. Special
// procedures for a modal loop, for destruction and for remembered focus are steered through
// globals, which a test sets just before the step it measures and resets where a later step could
// be misled.
struct Seen {
    HWND hwnd;
    UINT msg;
};
std::vector<Seen> seen;

// WM_KEYUP and WM_SETFOCUS are not recorded, so a key press shows as WM_KEYDOWN and WM_CHAR, and a
// change of focus shows only at the window that loses it.
LRESULT CALLBACK recordingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_KEYDOWN || msg == WM_CHAR || msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP ||
        msg == WM_KILLFOCUS || msg == WM_TIMER || msg == WM_IME_STARTCOMPOSITION ||
        msg == WM_IME_COMPOSITION || msg == WM_IME_ENDCOMPOSITION)
        seen.push_back({hwnd, msg});
    return DefWindowProcW(hwnd, msg, wp, lp);
}

class WindowLifeTest : public testing_support::PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        seen.clear();
        WNDCLASSW wc{};
        wc.lpfnWndProc = recordingProc;
        wc.lpszClassName = u"LifeRecorder";
        ASSERT_NE(RegisterClassW(&wc), 0);
        top = CreateWindowExW(0, u"LifeRecorder", u"Top", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
        kid = CreateWindowExW(0, u"LifeRecorder", u"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top,
                              nullptr, nullptr, nullptr);
        pump();
        seen.clear();
    }
    std::vector<UINT> messagesOf(HWND hwnd) const {
        std::vector<UINT> out;
        for (const Seen& s : seen) {
            if (s.hwnd == hwnd) out.push_back(s.msg);
        }
        return out;
    }
    HWND top = nullptr;
    HWND kid = nullptr;
};

TEST_F(WindowLifeTest, HidingTheFocusWindowTakesTheFocusAndItsKeysAway) {
    SetFocus(kid);
    ShowWindow(kid, SW_HIDE);
    EXPECT_EQ(messagesOf(kid), std::vector<UINT>{WM_KILLFOCUS});
    EXPECT_NE(GetFocus(), kid);
    runScript("key x\n");
    // The same list as before the key: the hidden child got nothing more, and the key went to its
    // parent instead.
    EXPECT_EQ(messagesOf(kid), std::vector<UINT>{WM_KILLFOCUS});
    EXPECT_EQ(messagesOf(top), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR}));
}

TEST_F(WindowLifeTest, HidingAParentTakesTheFocusFromItsChild) {
    HWND other =
        CreateWindowExW(0, u"LifeRecorder", u"Other", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    // Focusing the child brings its top-level window back in front of other, so that hiding it has
    // a foreground to hand on.
    SetFocus(kid);
    ShowWindow(top, SW_HIDE);
    EXPECT_NE(GetFocus(), kid);
    EXPECT_EQ(GetForegroundWindow(), other);
    seen.clear();
    runScript("key x\n");
    EXPECT_TRUE(messagesOf(kid).empty());
}

TEST_F(WindowLifeTest, HidingTheForegroundWindowBySetWindowPosHandsTheForegroundOn) {
    HWND other =
        CreateWindowExW(0, u"LifeRecorder", u"Other", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(top);
    SetFocus(kid);
    // The zero position and size are ignored because of SWP_NOMOVE and SWP_NOSIZE. SWP_NOACTIVATE
    // must not keep a window that is now hidden in the foreground.
    SetWindowPos(top, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(GetForegroundWindow(), other);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WindowLifeTest, AThreadTimerSetAgainWithItsIdIsReplaced) {
    static int ticks;
    ticks = 0;
    TIMERPROC proc = [](HWND, UINT, UINT_PTR, DWORD) { ++ticks; };
    // With no window and id 0 the system picks the id and returns it. Passing that id back has to
    // restart the same timer with the new period.
    UINT_PTR id = SetTimer(nullptr, 0, 30, proc);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(SetTimer(nullptr, id, 50, proc), id);
    runScript("wait 100\n");
    // The 50 ms period ticks at 50 and 100. Had the 30 ms timer lived on, it would have added
    // ticks at 30, 60 and 90.
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(KillTimer(nullptr, id));
}

// A procedure that runs its own message loop on a press, as a modal dialog or menu does.
struct ModalProbe {
    // Keeps a second press from starting a nested loop, and is written into each tick entry to
    // show whether the loop was running.
    bool inLoop = false;
    // Set by a nested call of modalProc, which the loop itself dispatches; the loop sees it on its
    // next turn.
    bool done = false;
    std::vector<std::string> log;
} probe;

LRESULT CALLBACK modalProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_LBUTTONDOWN && !probe.inLoop) {
        probe.inLoop = true;
        SetTimer(hwnd, 1, 100, nullptr);
        MSG m;
        // DispatchMessageW enters modalProc again for the timer and the keys while this call is
        // still on the stack. GetMessageW returning 0, on WM_QUIT, would end the loop as well.
        while (!probe.done && GetMessageW(&m, nullptr, 0, 0)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        // The timer goes with the loop, so the wait of 300 at the end of the script adds no
        // further tick.
        KillTimer(hwnd, 1);
        probe.inLoop = false;
        probe.log.push_back("loop ended");
        return 0;
    }
    if (msg == WM_TIMER) probe.log.push_back("tick " + std::to_string(probe.inLoop));
    if (msg == WM_CHAR) {
        // The high bit of GetKeyState means that the key is down, as of the message being handled.
        bool shift = GetKeyState(VK_SHIFT) & 0x8000;
        probe.log.push_back(std::string("char ") + static_cast<char>(wp) + (shift ? " shift" : ""));
        if (wp == 'q') probe.done = true;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

TEST_F(WindowLifeTest, ScriptCommandsGoOnInsideAModalLoopAndItsTimersRunInWaits) {
    probe = ModalProbe{};
    WNDCLASSW wc{};
    wc.lpfnWndProc = modalProc;
    wc.lpszClassName = u"ModalProbe";
    ASSERT_NE(RegisterClassW(&wc), 0);
    HWND modal = CreateWindowExW(0, u"ModalProbe", u"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top,
                                 nullptr, nullptr, nullptr);
    SetFocus(modal);
    int code = -1;
    // The tap does not return from its procedure until q is typed, and the script has to go on
    // regardless. The wait of 250 holds the 100 ms ticks at 100 and 200, then shift+a and q are
    // logged, and q ends the loop.
    runScript("tap 10 36\nwait 250\nkey shift+a\nkey q\nwait 300\n", &code);
    EXPECT_EQ(code, 0);
    std::vector<std::string> expected = {"tick 1", "tick 1", "char A shift", "char q",
                                         "loop ended"};
    EXPECT_EQ(probe.log, expected);
}

// Destroys the window named here from its own WM_DESTROY, as a control that takes its
// dialog down with it does.
HWND destroyFromDestroy = nullptr;
int destroyMessages = 0;

LRESULT CALLBACK destroyingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_DESTROY) {
        ++destroyMessages;
        // A null target makes this an ordinary handler, which is why the test sets the target only
        // around the call it checks.
        if (destroyFromDestroy) DestroyWindow(destroyFromDestroy);
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

TEST_F(WindowLifeTest, DestroyWindowFromAWmDestroyHandlerFinishesOnce) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = destroyingProc;
    wc.lpszClassName = u"Destroying";
    ASSERT_NE(RegisterClassW(&wc), 0);
    enum Target { Itself, ItsParent };
    for (Target target : {Itself, ItsParent}) {
        SCOPED_TRACE(target == Itself ? "itself" : "its parent");
        HWND parent = CreateWindowExW(0, u"LifeRecorder", u"", 0, 0, 0, 100, 100, nullptr, nullptr,
                                      nullptr, nullptr);
        HWND control = CreateWindowExW(0, u"Destroying", u"", WS_CHILD, 0, 0, 10, 10, parent,
                                       nullptr, nullptr, nullptr);
        destroyFromDestroy = target == Itself ? control : parent;
        destroyMessages = 0;
        // Destroying the parent sends WM_DESTROY to the control, whose handler asks for the
        // control or the parent to be destroyed while both are already going. The nested call must
        // neither send WM_DESTROY to the control again nor spoil the outer result.
        EXPECT_TRUE(DestroyWindow(parent));
        destroyFromDestroy = nullptr;
        EXPECT_EQ(destroyMessages, 1);
        EXPECT_FALSE(IsWindow(parent));
        EXPECT_FALSE(IsWindow(control));
    }
}

// A top-level window that puts the focus back on its remembered child when activated, and
// notes where the focus was when it lost the activation.
HWND rememberedChild = nullptr;
HWND focusAtDeactivation = nullptr;

LRESULT CALLBACK rememberingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // The low word of wParam holds the activation state; the high word tells whether the window is
    // minimized, so it has to be cut off before comparing.
    if (msg == WM_ACTIVATE && LOWORD(wp) == WA_INACTIVE) focusAtDeactivation = GetFocus();
    if (msg == WM_ACTIVATE && LOWORD(wp) != WA_INACTIVE && rememberedChild)
        SetFocus(rememberedChild);
    return DefWindowProcW(hwnd, msg, wp, lp);
}

TEST_F(WindowLifeTest, SetFocusActivatesFirstThenMovesTheFocusWhereAsked) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = rememberingProc;
    wc.lpszClassName = u"Remembering";
    ASSERT_NE(RegisterClassW(&wc), 0);
    HWND other = CreateWindowExW(0, u"Remembering", u"Other", 0, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    HWND first = CreateWindowExW(0, u"LifeRecorder", u"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                                 other, nullptr, nullptr, nullptr);
    HWND second = CreateWindowExW(0, u"LifeRecorder", u"", WS_CHILD | WS_VISIBLE, 20, 0, 10, 10,
                                  other, nullptr, nullptr, nullptr);
    ShowWindow(other, SW_SHOW);
    // Gives the second top-level window a focus of its own first. Foreground and focus then go
    // back to the fixture's windows, so the call under test has to cross from one top-level window
    // to the other.
    SetFocus(first);
    SetForegroundWindow(top);
    SetFocus(kid);
    focusAtDeactivation = nullptr;
    rememberedChild = first;
    // Activating other makes its handler put the focus on first, but the window asked for must
    // win. The return value is the focus from before the whole call, not the handler's brief
    // choice.
    EXPECT_EQ(SetFocus(second), kid);
    // With no remembered child the handler stops moving the focus and merely notes it on
    // deactivation.
    rememberedChild = nullptr;
    EXPECT_EQ(GetForegroundWindow(), other);
    EXPECT_EQ(GetFocus(), second);
    SetWindowLongW(top, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&rememberingProc));
    SetFocus(kid);
    // The window being left hears WA_INACTIVE while its child still has the focus, so a handler
    // can save GetFocus at that moment.
    EXPECT_EQ(focusAtDeactivation, second);
    EXPECT_EQ(GetFocus(), kid);
}

TEST_F(WindowLifeTest, ACompositionIsCommittedWhereTheFocusLeavesAndStartsAfreshAtTheNewFocus) {
    HWND other = CreateWindowExW(0, u"LifeRecorder", u"", WS_CHILD | WS_VISIBLE, 60, 0, 50, 50, top,
                                 nullptr, nullptr, nullptr);
    SetFocus(kid);
    // The bytes are one Hangul syllable in UTF-8, left uncommitted so that the next SetFocus finds
    // a composition open.
    runScript("compose \xea\xb0\x80\n");
    SetFocus(other);
    runScript("compose \xeb\x82\x98\ncommit\n");
    // The finished character has to reach the old window before WM_KILLFOCUS. The new window then
    // gets a full sequence of its own, with a fresh start message.
    std::vector<UINT> left = {WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION, WM_CHAR,
                              WM_IME_ENDCOMPOSITION, WM_KILLFOCUS};
    EXPECT_EQ(messagesOf(kid), left);
    std::vector<UINT> came = {WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION, WM_CHAR,
                              WM_IME_ENDCOMPOSITION};
    EXPECT_EQ(messagesOf(other), came);
}

TEST_F(WindowLifeTest, AWindowCannotBecomeAChildOfItselfOrOfItsOwnChild) {
    HWND grandchild = CreateWindowExW(0, u"LifeRecorder", u"", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5,
                                      kid, nullptr, nullptr, nullptr);
    EXPECT_EQ(SetParent(kid, kid), nullptr);
    // The grandchild hangs below kid, which hangs below top, so accepting this would close the
    // chain of parents into a ring.
    EXPECT_EQ(SetParent(top, grandchild), nullptr);
    EXPECT_EQ(GetParent(kid), top);
    EXPECT_EQ(GetParent(top), nullptr);
    // Visibility depends on the windows above, so this also shows that the refused calls left the
    // chain whole.
    EXPECT_TRUE(IsWindowVisible(grandchild));
    // A successful SetParent returns the former parent, here kid.
    EXPECT_EQ(SetParent(grandchild, top), kid);
    EXPECT_EQ(GetParent(grandchild), top);
}

}  // namespace
