// What the program's windows rely on from the message queue: order, paint, timers, creation.
#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

#include "platform/api/platform.h"
#include "platform/base/clock.h"
#include "platform/core/message_queue.h"
#include "platform/core/screen.h"
#include "tests/support/platform_test.h"

namespace {

// Drives windows through posts, sends, scripted stylus and key input and a second thread, then
// compares what their procedures saw with the expected order. recordingProc logs the messages that
// interesting picks into the shared list seen, and messagesOf cuts that list down to one window.
// Many tests pump first to get creation and the first paint out of the way, clear seen, act, and
// then pump or run a script again.
struct Seen {
    HWND hwnd;
    UINT msg;
    WPARAM wp;
};
std::vector<Seen> seen;

// The tests compare whole lists, so a message added here shows up in every expectation whose
// window receives it, and one left out can never be checked. Messages not picked still get their
// default handling.
bool interesting(UINT msg) {
    return msg == WM_USER || msg == WM_USER + 1 || msg == WM_PAINT || msg == WM_TIMER ||
           msg == WM_CREATE || msg == WM_NCCREATE || msg == WM_SIZE || msg == WM_SETFOCUS ||
           msg == WM_KILLFOCUS || msg == WM_KEYDOWN || msg == WM_CHAR || msg == WM_KEYUP ||
           msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP || msg == WM_MOUSEMOVE ||
           msg == WM_LBUTTONDBLCLK || msg == WM_DESTROY;
}

LRESULT CALLBACK recordingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // Logged before the default handling, so messages that this handling sends in turn come later
    // in the list.
    if (interesting(msg)) seen.push_back({hwnd, msg, wp});
    return DefWindowProcW(hwnd, msg, wp, lp);
}

class MessagesTest : public testing_support::PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        seen.clear();
        registerClass(u"Recorder", 0);
        registerClass(u"DoubleRecorder", CS_DBLCLKS);
    }
    // Returns nothing because ASSERT_NE needs a void function; a failure leaves this helper only,
    // and SetUp goes on.
    static void registerClass(const char16_t* name, UINT style) {
        WNDCLASSW wc{};
        wc.style = style;
        wc.lpfnWndProc = recordingProc;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = name;
        ASSERT_NE(RegisterClassW(&wc), 0);
    }
    HWND topLevel() {
        return CreateWindowExW(0, u"Recorder", u"Top", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    }
    HWND child(HWND parent, int x, int y, int w, int h, const char16_t* cls = u"Recorder") {
        // For a child window the menu argument carries the control id, here 7 for each child.
        return CreateWindowExW(0, cls, u"", WS_CHILD | WS_VISIBLE, x, y, w, h, parent,
                               reinterpret_cast<HMENU>(7), nullptr, nullptr);
    }
    std::vector<UINT> messagesOf(HWND hwnd) const {
        std::vector<UINT> out;
        for (const Seen& s : seen) {
            if (s.hwnd == hwnd) out.push_back(s.msg);
        }
        return out;
    }
};

TEST_F(MessagesTest, CreationReachesTheClassProcedureInOrderAndFillsTheWorkArea) {
    HWND top = topLevel();
    ASSERT_NE(top, nullptr);
    // No pump has run: creation sends these inside CreateWindowExW, so they are there when it
    // returns.
    std::vector<UINT> expected = {WM_NCCREATE, WM_CREATE, WM_SIZE};
    EXPECT_EQ(messagesOf(top), expected);
    RECT r;
    GetWindowRect(top, &r);
    // The default position leaves the top 26 pixels free, which makes the window 240 wide and 294
    // high. The stylus tests below count on this offset.
    EXPECT_EQ(r.top, 26);
    EXPECT_EQ(r.bottom, 320);
    EXPECT_EQ(r.right, 240);
}

TEST_F(MessagesTest, SentMessagesRunAtOncePostedOnesQueueAndPaintComesLast) {
    HWND top = topLevel();
    pump();
    seen.clear();
    InvalidateRect(top, nullptr, TRUE);
    PostMessageW(top, WM_USER, 1, 0);
    SendMessageW(top, WM_USER + 1, 2, 0);
    // Only the sent message has reached the procedure; the invalidation and the first post still
    // wait.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].msg, static_cast<UINT>(WM_USER + 1));
    PostMessageW(top, WM_USER, 3, 0);
    pump();
    // The paint comes last although the window was invalidated before either post.
    std::vector<UINT> expected = {WM_USER + 1, WM_USER, WM_USER, WM_PAINT};
    EXPECT_EQ(messagesOf(top), expected);
}

// Records each frame shown among the messages; with nothing left to wait for, the loop ends.
class FrameRecorder : public platform::Backend {
  public:
    // Called when the loop has nothing left to do. The quit message makes GetMessageW return 0;
    // without it the loop below would never end.
    void waitForInput(std::optional<std::int64_t>) override { PostQuitMessage(0); }
    void present() override {
        platform::screen().compose();
        // A frame is logged as message 0 of no window, so its place among the messages can be
        // compared.
        seen.push_back({nullptr, 0, 0});
    }
};

// Work posted for after the frame comes after the posted messages and the paints, once the
// changed screen is shown, and in the modal loop's GetMessageW as in runUntilIdle.
TEST_F(MessagesTest, AfterFrameWorkComesOnceNothingElseWaitsAndTheScreenIsShown) {
    HWND top = topLevel();
    pump();
    FrameRecorder frames;
    platform::Backend* previous = platform::backend();
    platform::setBackend(&frames);
    // The first pass drains the queue with pump, the second with a GetMessageW loop of its own.
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop);
        seen.clear();
        // Posted first and expected last, so the order cannot come from the posting alone.
        EXPECT_TRUE(PostAfterFrameMessageW(top, WM_USER + 1, 9, 0));
        PostMessageW(top, WM_USER, 1, 0);
        InvalidateRect(top, nullptr, TRUE);
        if (loop) {
            MSG msg;
            while (GetMessageW(&msg, nullptr, 0, 0)) DispatchMessageW(&msg);
        } else {
            pump();
        }
        std::vector<UINT> order;
        // Takes the whole list and not messagesOf(top), which would leave out the frames.
        for (const Seen& s : seen) order.push_back(s.msg);
        std::vector<UINT> expected = {WM_USER, WM_PAINT, 0, WM_USER + 1};
        EXPECT_EQ(order, expected);
    }
    // Nothing is shown when nothing waits for the frame, and a gone window's work is dropped.
    seen.clear();
    HWND gone = topLevel();
    PostAfterFrameMessageW(gone, WM_USER + 1, 0, 0);
    DestroyWindow(gone);
    pump();
    for (UINT msg : messagesOf(gone)) EXPECT_NE(msg, static_cast<UINT>(WM_USER + 1));
    EXPECT_FALSE(PostAfterFrameMessageW(gone, WM_USER + 1, 0, 0));
    // The recorder lives on this function's stack, so the earlier backend goes back before the
    // test returns.
    platform::setBackend(previous);
}

TEST_F(MessagesTest, PaintIsCoalescedPerWindowAndParentsPaintFirst) {
    HWND top = topLevel();
    HWND kid = child(top, 0, 0, 50, 50);
    pump();
    seen.clear();
    RECT a{0, 0, 5, 5}, b{10, 10, 20, 20};
    InvalidateRect(kid, &a, FALSE);
    InvalidateRect(kid, &b, FALSE);
    InvalidateRect(top, nullptr, FALSE);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(kid, &update, FALSE));
    // The update rectangle is the box around both areas: 0 to 5 and 10 to 20 give 0 to 20,
    // including the gap that neither call named.
    EXPECT_EQ(update.right, 20);
    EXPECT_EQ(update.left, 0);
    pump();
    // Three invalidations give two paints, one for each window, and the parent's comes first
    // although it was invalidated last.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].hwnd, top);
    EXPECT_EQ(seen[1].hwnd, kid);
    // The default handling of WM_PAINT has validated the window; if it did not, the paint would
    // come again and again.
    EXPECT_FALSE(GetUpdateRect(kid, &update, FALSE));
}

TEST_F(MessagesTest, HiddenWindowsDoNotPaintUntilShown) {
    HWND top = topLevel();
    HWND kid = child(top, 0, 0, 50, 50);
    pump();
    ShowWindow(kid, SW_HIDE);
    // The invalid area is kept while the window is hidden and leads to one paint once it is shown.
    InvalidateRect(kid, nullptr, TRUE);
    seen.clear();
    pump();
    EXPECT_TRUE(messagesOf(kid).empty());
    ShowWindow(kid, SW_SHOW);
    pump();
    EXPECT_EQ(messagesOf(kid), std::vector<UINT>{WM_PAINT});
}

TEST_F(MessagesTest, TimersFireAtTheirTicksOnTheVirtualClockAndRepeat) {
    HWND top = topLevel();
    pump();
    seen.clear();
    SetTimer(top, 506, 33, nullptr);
    std::vector<DWORD> ticks;
    std::string script = "wait 100\n";
    // Record the clock at each tick through a second procedure layer.
    static std::vector<DWORD>* tickLog;
    // A lambda that captures nothing can serve as a window procedure, so it reaches this run's
    // local vector through a static pointer, set anew each time.
    tickLog = &ticks;
    static WNDPROC previous;
    // The earlier procedure is static for the same reason. The lambda calls it for every message,
    // so recording and default handling go on.
    previous = reinterpret_cast<WNDPROC>(SetWindowLongW(
        top, GWL_WNDPROC,
        reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            if (m == WM_TIMER) tickLog->push_back(GetTickCount());
            return CallWindowProcW(previous, h, m, w, l);
        })));
    DWORD start = GetTickCount();
    runScript(script);
    ASSERT_EQ(ticks.size(), 3u);
    // A 33 ms timer is due at 33, 66 and 99 within the wait of 100; the fourth tick, at 132, falls
    // outside it.
    EXPECT_EQ(ticks[0] - start, 33u);
    EXPECT_EQ(ticks[1] - start, 66u);
    EXPECT_EQ(ticks[2] - start, 99u);
    EXPECT_EQ(GetTickCount() - start, 100u);
    // Were the timer still alive, the second wait would bring the ticks at 132, 165 and 198.
    KillTimer(top, 506);
    ticks.clear();
    runScript("wait 100\n");
    EXPECT_TRUE(ticks.empty());
}

TEST_F(MessagesTest, SubclassingReturnsThePreviousProcedureWhichCallWindowProcReaches) {
    HWND top = topLevel();
    static WNDPROC previous;
    static int hits;
    // Statics outlive the test, so a repeated run in the same process has to start from zero here.
    hits = 0;
    previous = reinterpret_cast<WNDPROC>(SetWindowLongW(
        top, GWL_WNDPROC,
        reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            if (m == WM_USER) ++hits;
            return CallWindowProcW(previous, h, m, w, l);
        })));
    EXPECT_EQ(previous, &recordingProc);
    seen.clear();
    SendMessageW(top, WM_USER, 0, 0);
    EXPECT_EQ(hits, 1);
    // The message was counted by the new procedure and still reached the recorder through
    // CallWindowProcW.
    EXPECT_EQ(messagesOf(top), std::vector<UINT>{WM_USER});
    SetWindowLongW(top, GWL_USERDATA, 1234);
    EXPECT_EQ(GetWindowLongW(top, GWL_USERDATA), 1234);
}

TEST_F(MessagesTest, KeysGoToTheFocusAndFocusChangesAreAnnounced) {
    HWND top = topLevel();
    HWND a = child(top, 0, 0, 50, 50);
    HWND b = child(top, 60, 0, 50, 50);
    // Gives a the focus first, so that moving it to b has a window to take it from.
    SetFocus(a);
    pump();
    seen.clear();
    SetFocus(b);
    // Checked without a pump: the focus messages are sent within SetFocus.
    EXPECT_EQ(messagesOf(a), std::vector<UINT>{WM_KILLFOCUS});
    EXPECT_EQ(messagesOf(b), std::vector<UINT>{WM_SETFOCUS});
    seen.clear();
    runScript("key x\n");
    std::vector<UINT> expected = {WM_KEYDOWN, WM_CHAR, WM_KEYUP};
    EXPECT_EQ(messagesOf(b), expected);
    EXPECT_TRUE(messagesOf(a).empty());
    for (const Seen& s : seen) {
        if (s.msg == WM_CHAR) {
            // WM_CHAR carries the character as typed, a small x, while WM_KEYDOWN carries the
            // virtual key, which for letters is the capital's code.
            EXPECT_EQ(s.wp, static_cast<WPARAM>(u'x'));
        }
        if (s.msg == WM_KEYDOWN) {
            EXPECT_EQ(s.wp, static_cast<WPARAM>('X'));
        }
    }
}

TEST_F(MessagesTest, StylusGoesUnderThePointUnlessCapturedAndDoubleTapsNeedTheClassStyle) {
    HWND top = topLevel();
    HWND a = child(top, 0, 0, 50, 50);
    HWND b = child(top, 60, 0, 50, 50, u"DoubleRecorder");
    pump();
    seen.clear();
    // Script points are screen positions. With the top-level window starting at 26, y 36 is 10
    // inside it, so this tap lands at 10,10 in a.
    runScript("tap 10 36\n");
    std::vector<UINT> tap = {WM_LBUTTONDOWN, WM_LBUTTONUP};
    EXPECT_EQ(messagesOf(a), tap);
    seen.clear();
    SetCapture(a);
    // The press at x 70 lies over b, which starts at 60, yet the capture sends all three to a.
    runScript("down 70 36\nmove 80 40\nup 80 40\n");
    std::vector<UINT> captured = {WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP};
    EXPECT_EQ(messagesOf(a), captured);
    EXPECT_TRUE(messagesOf(b).empty());
    ReleaseCapture();
    seen.clear();
    runScript("dtap 70 36\ndtap 10 36\n");
    // The second press turns into a double click only for the class with CS_DBLCLKS; in the other
    // class it stays a plain press.
    std::vector<UINT> dbl = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP};
    EXPECT_EQ(messagesOf(b), dbl);
    std::vector<UINT> noDbl = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP};
    EXPECT_EQ(messagesOf(a), noDbl);
}

TEST_F(MessagesTest, DisabledWindowsTakeNoStylusInput) {
    HWND top = topLevel();
    HWND a = child(top, 0, 0, 50, 50);
    EnableWindow(a, FALSE);
    pump();
    seen.clear();
    runScript("tap 10 36\n");
    // Only the disabled child is checked; what its parent receives for the tap is left open.
    EXPECT_TRUE(messagesOf(a).empty());
}

TEST_F(MessagesTest, ADestroyedHandleIsRefusedNotDereferenced) {
    HWND top = topLevel();
    HWND kid = child(top, 0, 0, 50, 50);
    // Still queued when its window goes; the pump further down shows that it is dropped and not
    // delivered.
    PostMessageW(kid, WM_USER, 0, 0);
    seen.clear();
    DestroyWindow(top);
    std::vector<UINT> destroyOrder = {WM_DESTROY};
    EXPECT_EQ(messagesOf(top), destroyOrder);
    // Destroying the parent destroys the child as well, and each hears of it once.
    EXPECT_EQ(messagesOf(kid), destroyOrder);
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(kid));
    // From here on each call on a dead handle answers with its failure value, 0 or FALSE.
    EXPECT_EQ(SendMessageW(kid, WM_USER, 0, 0), 0);
    EXPECT_FALSE(PostMessageW(kid, WM_USER, 0, 0));
    EXPECT_EQ(GetWindowLongW(kid, GWL_USERDATA), 0);
    EXPECT_FALSE(SetWindowTextW(kid, u"x"));
    EXPECT_FALSE(DestroyWindow(kid));
    seen.clear();
    pump();
    EXPECT_TRUE(seen.empty());
    HWND fresh = topLevel();
    // New windows do not take over the old handle values, so a stale handle kept by the program
    // cannot reach a later window.
    EXPECT_NE(fresh, top);
    EXPECT_NE(fresh, kid);
}

TEST_F(MessagesTest, TextAndTitleFollowTheForegroundWindow) {
    HWND top = topLevel();
    SetWindowTextW(top, u"Brenquil-메모.txt");
    WCHAR buf[8];
    // A buffer of 8 holds 7 characters and the terminator, so the text is cut and the count
    // returned leaves the terminator out.
    EXPECT_EQ(GetWindowTextW(top, buf, 8), 7);
    EXPECT_EQ(std::u16string(buf), u"Brenqui");
    // Lengths count UTF-16 units: 8 for the name, 1 for the hyphen, 2 for the Korean syllables and
    // 4 for the extension make 15.
    EXPECT_EQ(GetWindowTextLengthW(top), 15);
    std::string out = runScript("dump\n");
    EXPECT_NE(out.find("\"class\":\"TopBar\",\"id\":0,\"text\":\"Brenquil-메모.txt\""),
              std::string::npos)
        << out;
}

}  // namespace

namespace {
// Posts from other threads join the queue in the order each thread posts; the work they are
// part of keeps the wait going until it ends or something was posted.
TEST_F(MessagesTest, OtherThreadsPostAndTheirWorkIsWaitedFor) {
    HWND top = topLevel();
    platform::runUntilIdle();
    seen.clear();
    // With no work announced there is nothing to wait for.
    EXPECT_FALSE(platform::waitForOtherThreads());
    // Announced before the thread starts; inside the thread it could come too late, and the wait
    // below might find no work and end early.
    DeviceWorkStarted();
    std::thread worker([top] {
        for (WPARAM i = 0; i < 100; ++i) PostMessageW(top, WM_USER, i, 0);
        DeviceWorkEnded();
    });
    while (platform::waitForOtherThreads()) platform::runUntilIdle();
    worker.join();
    // Delivers whatever the thread posted after the last run inside the loop.
    platform::runUntilIdle();
    ASSERT_EQ(seen.size(), 100u);
    // The posts carry 0 to 99, so a lost, doubled or swapped one shows at its index.
    for (WPARAM i = 0; i < 100; ++i) EXPECT_EQ(seen[i].wp, i);
    EXPECT_FALSE(platform::waitForOtherThreads());
}
}  // namespace
