// Push buttons, check boxes, group boxes and labels.
#include <gtest/gtest.h>

#include "platform/api/platform.h"
#include "tests/support/message_recorder.h"
#include "tests/support/platform_test.h"

namespace {

using testing_support::expected;
using testing_support::expectedAnyParam;
using testing_support::MessageRecorder;
using testing_support::optional;

// Every control here is a child of one parent window, which is where the recorder sees the
// WM_COMMAND notifications arrive.
class ButtonsTest : public testing_support::PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        parent = makeParentWindow();
    }
    // Places the control at 10,10 in the parent's client area, 100 by 20 pixels. Script taps use
    // screen points, which also count the top bar, so y 46 falls inside it. A child window carries
    // its id in the menu argument.
    HWND make(LPCWSTR cls, LPCWSTR text, DWORD style, int id) {
        return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, 10, 10, 100, 20, parent,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr,
                               nullptr);
    }
    HWND parent = nullptr;
};

// The notification must follow WM_LBUTTONUP and not the press. Focus, capture and timer messages
// may appear or be missing without failing the test.
TEST_F(ButtonsTest, TapOnAPushButtonSendsBnClickedOnRelease) {
    HWND button = make(u"button", u"Go", BS_PUSHBUTTON, 7);
    MessageRecorder rec(button);
    runScript("tap 50 46\n");
    EXPECT_SEQUENCE(
        rec,
        {expectedAnyParam(button, WM_LBUTTONDOWN), optional(WM_SETFOCUS), optional(WM_KILLFOCUS),
         expectedAnyParam(button, WM_LBUTTONUP), optional(WM_CAPTURECHANGED),
         expected(parent, WM_COMMAND, MAKEWPARAM(7, BN_CLICKED)), optional(WM_TIMER)});
}

TEST_F(ButtonsTest, DraggingOffTheButtonBeforeReleaseClicksNothing) {
    HWND button = make(u"button", u"Go", BS_PUSHBUTTON, 7);
    MessageRecorder rec(button);
    // The press lands on the button, but the release at 200,200 is far outside its 100 by 20
    // pixels.
    runScript("down 50 46\nmove 200 200\nup 200 200\n");
    for (const auto& m : rec.messages()) EXPECT_NE(m.msg, static_cast<UINT>(WM_COMMAND));
}

TEST_F(ButtonsTest, AutoCheckBoxTogglesOnEachTapAndReportsIt) {
    HWND box = make(u"button", u"Bold", BS_AUTOCHECKBOX, 1008);
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // The dump runs between the two taps, so it shows the box checked, while the state read after
    // the script is unchecked again.
    std::string out = runScript("tap 20 46\ndump\ntap 20 46\n");
    EXPECT_NE(out.find("\"id\":1008,\"text\":\"Bold\""), std::string::npos);
    EXPECT_NE(out.find("\"checked\":true"), std::string::npos);
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(ButtonsTest, SetCheckIsIgnoredByPushButtonsAndGroupBoxes) {
    // These kinds have no check state, so the message must leave them at BST_UNCHECKED.
    for (DWORD kind : {BS_PUSHBUTTON, BS_DEFPUSHBUTTON, BS_GROUPBOX}) {
        SCOPED_TRACE(kind);
        HWND b = make(u"button", u"x", kind, 1);
        SendMessageW(b, BM_SETCHECK, BST_CHECKED, 0);
        EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), BST_UNCHECKED);
        DestroyWindow(b);
    }
}

TEST_F(ButtonsTest, ADisabledCheckBoxIgnoresTapsUntilEnabledAgain) {
    // The first tap must do nothing while the box is disabled; the same tap after enabling it
    // shows that the point was right.
    HWND box = make(u"button", u"Italic", BS_AUTOCHECKBOX, 1034);
    EnableWindow(box, FALSE);
    runScript("tap 20 46\n");
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EnableWindow(box, TRUE);
    runScript("tap 20 46\n");
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(ButtonsTest, AnAutoRadioButtonUnchecksTheOthersOfItsGroupOnly) {
    auto radio = [&](int id, int y, DWORD extra) {
        return CreateWindowExW(
            0, u"button", u"r", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | extra, 10, y, 100, 18,
            parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    };
    // WS_GROUP starts a new group, so a and b belong together and c stands in the next one.
    HWND a = radio(1, 30, WS_GROUP), b = radio(2, 50, 0), c = radio(3, 70, WS_GROUP);
    SendMessageW(a, BM_SETCHECK, BST_CHECKED, 0);
    // Checked in advance so that a tap on b which cleared radio buttons beyond its own group would
    // be noticed.
    SendMessageW(c, BM_SETCHECK, BST_CHECKED, 0);
    runScript("tap 20 85\n");  // b, at y 50..68 of the parent's client area below the top bar
    EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(a, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageW(c, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(ButtonsTest, GroupBoxTakesNoClickAndNoFocus) {
    HWND group = make(u"button", u"Macro", BS_GROUPBOX, 1030);
    MessageRecorder rec(group);
    runScript("tap 50 46\n");
    EXPECT_NE(GetFocus(), group);
    for (const auto& m : rec.messages()) EXPECT_NE(m.msg, static_cast<UINT>(WM_COMMAND));
}

// The controls inside a group box lie above it; its own inside shows the dialog's background.
TEST_F(ButtonsTest, AGroupBoxPaintsItsInsideWithTheBackground) {
    HWND group = make(u"button", u"Macro", BS_GROUPBOX, 1030);
    // Makes the box 60 pixels high, so there is an inside to look at: row 40 lies within the
    // frame, and row 59 is the bottom row, where the frame is drawn.
    MoveWindow(group, 10, 10, 100, 60, TRUE);
    runScript("wait 1\n");
    HDC hdc = GetDC(group);
    EXPECT_EQ(GetPixel(hdc, 50, 40), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(GetPixel(hdc, 50, 59), GetSysColor(COLOR_BTNSHADOW));
    ReleaseDC(group, hdc);
}

TEST_F(ButtonsTest, DisabledControlsDrawTheirTextGrey) {
    HWND label = make(u"static", u"WWWWWWWW", SS_LEFT, 5);
    runScript("wait 1\n");
    // Counts two kinds of pixels over the label's 100 by 20 area: dark ones, with all three
    // channels below 60, and grey ones, with red between 60 and 200 and equal to blue.
    auto inkIn = [&]() {
        HDC hdc = GetDC(label);
        int dark = 0, grey = 0;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 100; ++x) {
                COLORREF c = GetPixel(hdc, x, y);
                if (GetRValue(c) < 60 && GetGValue(c) < 60 && GetBValue(c) < 60) ++dark;
                if (GetRValue(c) > 60 && GetRValue(c) < 200 && GetRValue(c) == GetBValue(c)) ++grey;
            }
        }
        ReleaseDC(label, hdc);
        return std::pair<int, int>(dark, grey);
    };
    // Smoothed black text can have grey edges as well, so the grey count is not compared here.
    // What tells the states apart is that no dark pixel remains once the label is disabled.
    auto enabled = inkIn();
    EXPECT_GT(enabled.first, 0);
    EnableWindow(label, FALSE);
    runScript("wait 1\n");
    auto disabled = inkIn();
    EXPECT_EQ(disabled.first, 0);
    EXPECT_GT(disabled.second, 0);
}

}  // namespace
