#include <gtest/gtest.h>

#include "platform/api/platform.h"
#include "platform/backend/script_keys.h"
#include "tests/support/platform_test.h"

namespace {

std::vector<std::pair<HWND, WORD>> commands;
std::vector<WPARAM> chars;

LRESULT CALLBACK recordProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMMAND) commands.emplace_back(hwnd, LOWORD(wp));
    if (msg == WM_CHAR) chars.push_back(wp);
    return DefWindowProcW(hwnd, msg, wp, lp);
}

class AcceleratorsTest : public testing_support::PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        commands.clear();
        chars.clear();
        WNDCLASSW wc{};
        wc.lpfnWndProc = recordProc;
        wc.lpszClassName = u"Cmd";
        RegisterClassW(&wc);
        main = CreateWindowExW(0, u"Cmd", u"Main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
        child = CreateWindowExW(0, u"Cmd", u"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, main, nullptr,
                                nullptr, nullptr);
        SetFocus(child);
        const ACCEL table[] = {{FVIRTKEY | FCONTROL, 'A', 40002},
                               {FVIRTKEY | FCONTROL, 'Q', 40000}};
        accel = CreateAcceleratorTableW(table, 2);
    }
    void TearDown() override {
        DestroyAcceleratorTable(accel);
        PlatformTest::TearDown();
    }
    // A loop like the program's, whose accelerator target is the main window.
    void press(const char* key) {
        platform::pressKey(*platform::parseKeyName(key));
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (TranslateAcceleratorW(main, accel, &msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    HWND main = nullptr;
    HWND child = nullptr;
    HACCEL accel = nullptr;
};

TEST_F(AcceleratorsTest, CtrlKeysBecomeCommandsForTheMainWindowWhileAChildHasTheFocus) {
    press("ctrl+q");
    press("ctrl+a");
    std::vector<std::pair<HWND, WORD>> expected = {{main, 40000}, {main, 40002}};
    EXPECT_EQ(commands, expected);
    EXPECT_TRUE(chars.empty());
}

TEST_F(AcceleratorsTest, KeysWithoutTheirModifiersTypeCharactersInstead) {
    press("q");
    press("shift+a");
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(chars, (std::vector<WPARAM>{u'q', u'A'}));
}

TEST_F(AcceleratorsTest, ATargetThatIsGoneTranslatesNothing) {
    DestroyWindow(main);
    MSG msg{};
    msg.message = WM_KEYDOWN;
    msg.wParam = 'Q';
    EXPECT_EQ(TranslateAcceleratorW(main, accel, &msg), 0);
}

}  // namespace
