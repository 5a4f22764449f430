/*
 * Checks that accelerator keys reach the main window as commands while a child has the focus, and
 * that other keys still type. press() injects a key and drains the queue as a program's loop
 * would, and recordProc() writes down the commands and characters that arrive at either window.
 * The records are file-level and outlive a test, so SetUp() empties them.
 */
#include <gtest/gtest.h>

#include "platform/api/platform.h"
#include "platform/backend/script_keys.h"
#include "platform/core/input.h"
#include "tests/support/platform_test.h"

namespace {

std::vector<std::pair<HWND, WORD>> commands;
std::vector<WPARAM> chars;
std::vector<size_t> charsAtCommands;  // how many characters had arrived as each command did
int inputMethodResets = 0;

LRESULT CALLBACK recordProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMMAND) {
        commands.emplace_back(hwnd, LOWORD(wp));
        // The two lists alone could not show which came first; the count of characters at this
        // moment does.
        charsAtCommands.push_back(chars.size());
    }
    if (msg == WM_CHAR) chars.push_back(wp);
    return DefWindowProcW(hwnd, msg, wp, lp);
}

class AcceleratorsTest : public testing_support::PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        commands.clear();
        chars.clear();
        charsAtCommands.clear();
        inputMethodResets = 0;
        WNDCLASSW wc{};
        wc.lpfnWndProc = recordProc;
        wc.lpszClassName = u"Cmd";
        RegisterClassW(&wc);
        main = CreateWindowExW(0, u"Cmd", u"Main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
        child = CreateWindowExW(0, u"Cmd", u"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, main, nullptr,
                                nullptr, nullptr);
        // Keys now go to the child, so a command recorded for main proves that the accelerator's
        // target decides, not the focus.
        SetFocus(child);
        // These match the key together with Ctrl, so a plain Q is not translated.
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
        // The name must be one that parseKeyName() knows, as its result is used without a test.
        platform::pressKey(*platform::parseKeyName(key));
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A translated key has already sent its command. Passing it on to TranslateMessage()
            // as well could add a character to the command.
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

// The command acts on the whole text: the syllable being composed reaches its window first,
// once, and the input method is told to forget it, so its own commit afterwards types nothing.
TEST_F(AcceleratorsTest, ASyllableBeingComposedIsCommittedBeforeTheCommand) {
    platform::setImeResetHandler([] { ++inputMethodResets; });
    platform::injectComposition(u"한");
    press("ctrl+q");
    platform::injectCommit(u"한");
    press("ctrl+a");
    std::vector<std::pair<HWND, WORD>> expected = {{main, 40000}, {main, 40002}};
    EXPECT_EQ(commands, expected);
    EXPECT_EQ(chars, (std::vector<WPARAM>{u'한'}));
    // One character was there at the first command and still one at the second, so the late commit
    // added nothing.
    EXPECT_EQ(charsAtCommands, (std::vector<size_t>{1, 1}));
    EXPECT_EQ(inputMethodResets, 1);
}

TEST_F(AcceleratorsTest, KeysWithoutTheirModifiersTypeCharactersInstead) {
    press("q");
    press("shift+a");
    EXPECT_TRUE(commands.empty());
    // Shift alone does not match the table, so the key goes on to become a capital letter.
    EXPECT_EQ(chars, (std::vector<WPARAM>{u'q', u'A'}));
}

TEST_F(AcceleratorsTest, ATargetThatIsGoneTranslatesNothing) {
    // This destroys the child too and leaves no window to take a key, so the message is made by
    // hand.
    DestroyWindow(main);
    MSG msg{};
    msg.message = WM_KEYDOWN;
    msg.wParam = 'Q';
    EXPECT_EQ(TranslateAcceleratorW(main, accel, &msg), 0);
}

}  // namespace
