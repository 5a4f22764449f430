// No command runs under a question: a command posted to a window that a modal loop disables, and
// what the program posts as deferred, wait until the window is enabled again, in their order;
// other messages go on.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/api/platform.h"
#include "platform/core/message_queue.h"
#include "tests/support/platform_test.h"

namespace {

// Disables and enables the main window as a modal loop would and checks which messages come
// through meanwhile. Both windows share recordProc, which logs command ids and the two private
// messages into received, so one list shows what was held and in which order it was let go. The
// posting tests run the queue once while the window is disabled and again after enabling it.
constexpr UINT kArrived = WM_USER + 40;
constexpr UINT kTick = WM_USER + 41;

std::vector<UINT> received;

LRESULT CALLBACK recordProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // Commands are logged by their id; the small ids used here cannot be mistaken for the private
    // messages, which lie above WM_USER.
    if (msg == WM_COMMAND) received.push_back(LOWORD(wp));
    if (msg == kArrived || msg == kTick) received.push_back(msg);
    return DefWindowProcW(hwnd, msg, wp, lp);
}

class HeldMessagesTest : public testing_support::PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        received.clear();
        WNDCLASSW wc{};
        wc.lpfnWndProc = recordProc;
        wc.lpszClassName = u"Held";
        RegisterClassW(&wc);
        main = CreateWindowExW(0, u"Held", u"Main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
        child = CreateWindowExW(0, u"Held", u"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, main, nullptr,
                                nullptr, nullptr);
    }
    HWND main = nullptr;
    HWND child = nullptr;
};

TEST_F(HeldMessagesTest, CommandsAndDeferredMessagesWaitWhileTheTopLevelIsDisabled) {
    EnableWindow(main, FALSE);
    PostMessageW(main, WM_COMMAND, 7, 0);
    // The child is not disabled itself: its messages are held because its top-level window is.
    PostDeferredMessageW(child, kArrived, 0, 0);
    PostMessageW(main, kTick, 0, 0);
    PostMessageW(child, WM_COMMAND, 8, 0);
    platform::runUntilIdle();
    EXPECT_EQ(received, (std::vector<UINT>{kTick}));
    EnableWindow(main, TRUE);
    platform::runUntilIdle();
    // The held ones keep the order of posting even across the two windows.
    EXPECT_EQ(received, (std::vector<UINT>{kTick, 7, kArrived, 8}));
}

TEST_F(HeldMessagesTest, WhatAnotherThreadPostsAsDeferredWaitsToo) {
    EnableWindow(main, FALSE);
    // Joined before the queue runs, so an empty list means that the message was held, not that it
    // was late.
    std::thread([this] { PostDeferredMessageW(main, kArrived, 0, 0); }).join();
    platform::runUntilIdle();
    EXPECT_TRUE(received.empty());
    EnableWindow(main, TRUE);
    platform::runUntilIdle();
    EXPECT_EQ(received, (std::vector<UINT>{kArrived}));
}

TEST_F(HeldMessagesTest, AHeldMessageForAWindowThatGoesIsDropped) {
    EnableWindow(main, FALSE);
    PostDeferredMessageW(child, kArrived, 0, 0);
    // Lets the message meet the disabled window before its target goes.
    platform::runUntilIdle();
    DestroyWindow(child);
    EnableWindow(main, TRUE);
    platform::runUntilIdle();
    EXPECT_TRUE(received.empty());
    EXPECT_FALSE(PostDeferredMessageW(nullptr, kArrived, 0, 0));
}

TEST_F(HeldMessagesTest, AnAcceleratorGivesNoCommandToADisabledWindow) {
    const ACCEL table[] = {{FVIRTKEY, 'A', 40002}};
    HACCEL accel = CreateAcceleratorTableW(table, 1);
    MSG msg{child, WM_KEYDOWN, 'A', 0, 0, POINT{0, 0}};
    EnableWindow(main, FALSE);
    EXPECT_EQ(TranslateAcceleratorW(main, accel, &msg), 0);
    EnableWindow(main, TRUE);
    EXPECT_EQ(TranslateAcceleratorW(main, accel, &msg), 1);
    DestroyAcceleratorTable(accel);
    // The command is sent rather than posted, so it is here without a run of the queue.
    EXPECT_EQ(received, (std::vector<UINT>{40002}));
}

}  // namespace
