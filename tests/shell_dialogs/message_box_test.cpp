// MessageBoxW as a modal dialog answered by script: buttons, Enter, Escape, ownership.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/api/platform.h"
#include "platform/base/text.h"
#include "tests/support/platform_test.h"
#include "tests/support/reference_image.h"

namespace {

// The -99 is an answer the tests do not expect, so a box that did not open or has not returned
// cannot pass for an answered one.
struct Ask {
    UINT type;
    int answer = -99;
};
// Shared by the tests and ownerProc, which has no other way to reach the question. It must point
// to a live Ask before the message or timer that opens the box is handled.
Ask* asking = nullptr;
HWND owner = nullptr;

LRESULT CALLBACK ownerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // The timer has to go before the box opens: the box runs its own message loop, and another
    // tick handled there would open a second box.
    if (msg == WM_TIMER) KillTimer(hwnd, wp);
    if (msg == WM_APP || msg == WM_TIMER) {
        asking->answer =
            MessageBoxW(hwnd, u"저장합니까? A longer line that has to wrap at the edge",
                        u"Configuration", asking->type);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

// The middle of the window whose dump line has the class and text, as "x y".
std::string centerOf(const std::string& dump, const std::string& cls, const std::string& text) {
    // cls and text enter the pattern unescaped, so they must be plain words. The rectangle is
    // left, top, right, bottom: [10,200,70,224] gives "40 212".
    std::regex line("\"class\":\"" + cls + "\",\"id\":-?\\d+,\"text\":\"" + text +
                    "\",\"rect\":\\[(\\d+),(\\d+),(\\d+),(\\d+)\\]");
    std::smatch m;
    if (!std::regex_search(dump, m, line)) return "";
    int x = (std::stoi(m[1]) + std::stoi(m[3])) / 2, y = (std::stoi(m[2]) + std::stoi(m[4])) / 2;
    return std::to_string(x) + " " + std::to_string(y);
}

class MessageBoxTest : public testing_support::PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        WNDCLASSW wc{};
        wc.lpfnWndProc = ownerProc;
        wc.lpszClassName = u"Owner";
        RegisterClassW(&wc);
        owner = CreateWindowExW(0, u"Owner", u"Owner", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    }
    std::string ask(Ask& a, const std::string& script) {
        asking = &a;
        // Posted, not sent: MessageBoxW returns only when the box is done, so a sent message would
        // hold the test here before the script could start.
        PostMessageW(owner, WM_APP, 0, 0);
        return runScript(script);
    }
};

TEST_F(MessageBoxTest, ShowsCaptionTextAndButtonsOwnedByTheWindow) {
    Ask a{MB_YESNOCANCEL | MB_ICONQUESTION};
    std::string out = ask(a, "dump\n");
    EXPECT_NE(out.find("\"class\":\"#32770\",\"id\":0,\"text\":\"Configuration\""),
              std::string::npos);
    // The dump shows a parent as its handle shifted right by two, so the owner's handle is brought
    // to that form first.
    EXPECT_NE(out.find("\"parent\":" + std::to_string(reinterpret_cast<UINT_PTR>(owner) >> 2) +
                       ",\"class\":\"#32770\""),
              std::string::npos);
    EXPECT_NE(out.find("\"class\":\"static\",\"id\":0,\"text\":\"저장합니까?"), std::string::npos);
    for (const char* b : {"Yes", "No", "Cancel"}) EXPECT_NE(centerOf(out, "button", b), "") << b;
    // The owner is disabled only while the box is up. The dump catches that state, and
    // IsWindowEnabled below sees that it has ended.
    EXPECT_NE(out.find("\"class\":\"Owner\",\"id\":0,\"text\":\"Owner\",\"rect\":[0,26,240,320],"
                       "\"visible\":true,\"enabled\":false"),
              std::string::npos)
        << out;
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(a.answer, 0);  // the script ended with the box open
}

TEST_F(MessageBoxTest, EachAnswerByTapAndByKey) {
    // This first box is opened only to learn where the buttons are. It has an icon and the tapped
    // boxes below have none, so the taps rely on the icon not moving the buttons.
    Ask probe{MB_YESNOCANCEL | MB_ICONQUESTION};
    std::string layout = ask(probe, "dump\n");
    struct Case {
        UINT type;
        std::string script;
        int answer;
    };
    // Enter takes the default button, which MB_DEFBUTTON2 or one Tab moves from Yes to No. Escape
    // and close give the same answer for a type: Cancel where there is one, and OK in a box with
    // OK alone. With only Yes and No, Escape means No.
    const Case cases[] = {
        {MB_YESNOCANCEL, "tap " + centerOf(layout, "button", "Yes") + "\n", IDYES},
        {MB_YESNOCANCEL, "tap " + centerOf(layout, "button", "No") + "\n", IDNO},
        {MB_YESNOCANCEL, "tap " + centerOf(layout, "button", "Cancel") + "\n", IDCANCEL},
        {MB_YESNOCANCEL, "key Enter\n", IDYES},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, "key Enter\n", IDNO},
        {MB_YESNOCANCEL, "key Tab\nkey Enter\n", IDNO},
        {MB_YESNOCANCEL, "key Escape\n", IDCANCEL},
        {MB_YESNO, "key Escape\n", IDNO},
        {MB_OKCANCEL | MB_ICONINFORMATION, "key Escape\n", IDCANCEL},
        {MB_OKCANCEL | MB_ICONINFORMATION, "key Enter\n", IDOK},
        {MB_OK | MB_ICONERROR, "key Enter\n", IDOK},
        {MB_OK | MB_ICONWARNING, "key Escape\n", IDOK},
        {MB_OK, "close\n", IDOK},
        {MB_YESNOCANCEL, "close\n", IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Ask a{c.type};
        ask(a, c.script);
        EXPECT_EQ(a.answer, c.answer);
        EXPECT_TRUE(IsWindowEnabled(owner));
        // A box left over from one case would take the input of the next.
        EXPECT_EQ(FindWindowW(u"#32770", nullptr), nullptr);
    }
}

// A control of the owner that holds the stylus when the box comes up must let go of it, or
// the box could not be answered by a tap.
TEST_F(MessageBoxTest, ABoxOverAControlHoldingTheStylusIsAnsweredByTap) {
    Ask probe{MB_YESNOCANCEL | MB_ICONQUESTION};
    std::string layout = ask(probe, "dump\n");
    HWND edit = CreateWindowExW(0, u"edit", u"some text", WS_CHILD | WS_VISIBLE, 0, 0, 240, 40,
                                owner, nullptr, nullptr, nullptr);
    Ask a{MB_YESNOCANCEL | MB_ICONQUESTION};
    asking = &a;
    // The box must open with the stylus down: the timer fires at about 100 ms, inside the script's
    // wait of 200. The script does not lift the stylus before it taps No.
    SetTimer(owner, 1, 100, nullptr);
    runScript("down 20 40\nwait 200\ntap " + centerOf(layout, "button", "No") + "\n");
    EXPECT_EQ(a.answer, IDNO);
    EXPECT_NE(GetCapture(), edit);
}

TEST_F(MessageBoxTest, TheFocusGoesBackToTheControlThatHadIt) {
    HWND edit = CreateWindowExW(0, u"edit", u"", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, owner,
                                nullptr, nullptr, nullptr);
    SetFocus(edit);
    for (const char* answer : {"key Escape\n", "key Enter\n"}) {
        SCOPED_TRACE(answer);
        Ask a{MB_YESNOCANCEL | MB_ICONQUESTION};
        // The z is typed after the box is answered, so it reaches the edit box only if the focus
        // is really back. Two rounds leave "zz"; a lost or doubled key would show.
        ask(a, std::string(answer) + "type z\n");
        EXPECT_EQ(GetFocus(), edit);
    }
    WCHAR text[8] = {};
    GetWindowTextW(edit, text, 8);
    EXPECT_EQ(std::u16string(text), u"zz");
}

// A box that comes up in mid-syllable takes the focus: the syllable lands in the edit box that
// had it, once, though the input method commits it again after the box is answered.
TEST_F(MessageBoxTest, ASyllableComposedWhenTheBoxComesUpLandsOnceInTheEditBox) {
    HWND edit = CreateWindowExW(0, u"edit", u"", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, owner,
                                nullptr, nullptr, nullptr);
    SetFocus(edit);
    Ask a{MB_YESNOCANCEL | MB_ICONQUESTION};
    asking = &a;
    SetTimer(owner, 1, 100, nullptr);
    // The timer opens the box during the wait. The dump is taken with the box still up, so the
    // syllable must be in the edit box by then, and the commit after Escape must not add a second
    // one.
    std::string during = runScript("compose 한\nwait 200\ndump\nkey Escape\ncommit\n");
    EXPECT_NE(during.find("\"class\":\"edit\",\"id\":0,\"text\":\"한\""), std::string::npos)
        << during;
    EXPECT_EQ(a.answer, IDCANCEL);
    EXPECT_EQ(GetFocus(), edit);
    WCHAR text[8] = {};
    GetWindowTextW(edit, text, 8);
    EXPECT_EQ(std::u16string(text), u"한");
}

TEST_F(MessageBoxTest, ScreenshotOfAQuestion) {
    Ask a{MB_YESNOCANCEL | MB_ICONQUESTION};
    testing_support::TempFolder folder;
    const std::string& dir = folder.path();
    ask(a, "shot " + dir + "/message_box.png\n");
    EXPECT_TRUE(testing_support::matchesReference(dir + "/message_box.png",
                                                  "tests/shell_dialogs/reference/message_box.png"));
}

}  // namespace
