// Dialogs from templates: units, creation, the modal loop, keyboard navigation and the shell's
// full-screen dialogs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/api/platform.h"
#include "platform/core/screen.h"
#include "platform/shell/dialog_parts.h"
#include "tests/support/platform_test.h"

namespace {

using platform::baseUnitsOf;
using platform::createDialogFont;

// The disabled and hidden buttons in the table below are built from this style too, so they keep
// WS_TABSTOP. Keyboard navigation therefore has to skip them for their state and not for a missing
// tab stop.
constexpr DWORD kPush = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// The order matters twice. It is the tab order of the dialog, and tests pick rows by index: 2 is
// the "Check" box, 3 the disabled button, 5 the OK button, and kItems + 5 with a count of 2 gives
// OK and Cancel. Cancel must stay last, because kNoCancel leaves it out merely by counting 6 rows
// instead of 7.
const DialogItemTemplate kItems[] = {
    {WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 6, 6, 80, 8, 100, u"static", u"Name"},
    {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 6, 16, 100, 14, 101, u"button",
     u"First"},
    {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 6, 34, 60, 10, 102, u"button",
     u"Check"},
    {kPush | WS_DISABLED, 0, 6, 50, 40, 14, 103, u"button", u"Off"},
    {kPush & ~WS_VISIBLE, 0, 50, 50, 40, 14, 104, u"button", u"Hidden"},
    {kPush, 0, 6, 70, 40, 14, IDOK, u"button", u"OK"},
    {kPush, 0, 50, 70, 40, 14, IDCANCEL, u"button", u"Cancel"},
};
// The position 0, 0 and the lack of any border or caption are what pointOf relies on: the client
// area starts exactly at the window's corner.
const DialogTemplate kDialog = {WS_POPUP | WS_VISIBLE, 0,         0, 0,      120, 90,
                                u"Test dialog",        u"Tahoma", 8, kItems, 7};
// The same without a cancel button: Escape does nothing there.
const DialogTemplate kNoCancel = {WS_POPUP | WS_VISIBLE, 0,         0, 0,      120, 90,
                                  u"No cancel",          u"Tahoma", 8, kItems, 6};

struct Seen {
    UINT msg;
    WPARAM wp;
    LPARAM lp;
};
// Shared by the dialog and host procedures, which are plain functions and cannot reach the
// fixture. Messages are appended in order of arrival, and SetUp empties the list for each test.
std::vector<Seen> seen;
LPARAM initParam = 0;
// Sampled at each WM_COMMAND the dialog gets. The modal test expects false, which the starting
// value cannot supply by itself.
bool ownerEnabledInside = true;
HWND owner = nullptr;
// LOWORD yields 0 to 65535, so -1 matches no command and means that no command ends the dialog.
// The same holds for askOn.
int endOn = -1;  // the command id that ends the dialog with the id as result
int askOn = -1;  // the command id that asks with a message box owned by the dialog
// A zero dwMask means the dialog procedure does not call SHInitDialog. A test that wants a shell
// dialog fills this in before the dialog is created and leaves hDlg null, as the handle is known
// only in WM_INITDIALOG.
SHINITDLGINFO shellInit{};

// Records what the dialog receives and acts on the globals above, so one procedure serves all the
// tests. A modeless dialog must run with endOn at -1, because EndDialog is meant for modal ones.
INT_PTR CALLBACK testDialogProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_INITDIALOG:
            initParam = lp;
            seen.push_back({msg, wp, lp});
            if (shellInit.dwMask) {
                shellInit.hDlg = dialog;
                SHInitDialog(&shellInit);
            }
            // TRUE asks the dialog manager to set the default focus, which the focus tests depend
            // on.
            return TRUE;
        case WM_COMMAND:
            // Read before the message box and EndDialog below, since ending the dialog enables the
            // owner again.
            ownerEnabledInside = owner && IsWindowEnabled(owner);
            seen.push_back({msg, wp, lp});
            if (static_cast<int>(LOWORD(wp)) == askOn)
                MessageBoxW(dialog, u"Sure?", u"Question", MB_OKCANCEL);
            if (static_cast<int>(LOWORD(wp)) == endOn) EndDialog(dialog, LOWORD(wp));
            return TRUE;
        case WM_NOTIFY:
            seen.push_back({msg, wp, lp});
            return TRUE;
    }
    return FALSE;
}

// Returns whole wParam values, so a comparison with MAKEWPARAM(id, BN_CLICKED) checks the
// notification code as well as the id. Notifications and mouse messages in the list are left out.
std::vector<WPARAM> commands() {
    std::vector<WPARAM> out;
    for (const Seen& s : seen) {
        if (s.msg == WM_COMMAND) out.push_back(s.wp);
    }
    return out;
}

// Starts at a value that differs from the results used here: -1 for a failed creation, 0 for a
// loop cut short, and the button ids.
INT_PTR modalResult = -99;
std::vector<WPARAM> ownerCommands;
// Procedure of the owner window. WM_APP carries a template pointer in lp and runs the whole modal
// loop inside this call, so modalResult is written only after the dialog has ended. The template
// must still exist when the posted message arrives; the tests pass namespace-scope constants.
LRESULT CALLBACK hostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_APP) {
        modalResult = DialogBoxIndirectParamW(nullptr, reinterpret_cast<const DialogTemplate*>(lp),
                                              hwnd, testDialogProc, 77);
        return 0;
    }
    // Goes into the same list as the dialog's messages, so a test can show that no tap reached the
    // disabled owner.
    if (msg == WM_LBUTTONDOWN) seen.push_back({msg, wp, lp});
    if (msg == WM_COMMAND) ownerCommands.push_back(wp);
    return DefWindowProcW(hwnd, msg, wp, lp);
}

class DialogsTest : public testing_support::PlatformTest {
  protected:
    // Resets the globals shared with the window procedures, then creates the owner and measures
    // the base units. The font has to match the templates' Tahoma 8, or the expected pixel
    // positions would not agree with the dialog's.
    void SetUp() override {
        PlatformTest::SetUp();
        seen.clear();
        initParam = 0;
        endOn = -1;
        askOn = -1;
        modalResult = -99;
        ownerCommands.clear();
        shellInit = SHINITDLGINFO{};
        WNDCLASSW wc{};
        wc.lpfnWndProc = hostProc;
        wc.lpszClassName = u"Host";
        wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
        RegisterClassW(&wc);
        owner = CreateWindowExW(0, u"Host", u"Host", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
        HFONT font = createDialogFont(u"Tahoma", 8);
        units = baseUnitsOf(font);
        DeleteObject(font);
    }

    // The screen point at the middle of an item of a dialog placed at the work area's corner.
    std::string pointOf(const DialogItemTemplate& item) const {
        // A horizontal dialog unit is a quarter of the base width and a vertical one an eighth of
        // the base height. For the OK button the middle is 6 + 40 / 2 = 26 by 70 + 14 / 2 = 77
        // units. With base units of 6 by 13 that gives x = 39 and y = 125, plus the top bar's
        // height because the work area starts below it.
        int x = MulDiv(item.x + item.cx / 2, units.cx, 4);
        int y = MulDiv(item.y + item.cy / 2, units.cy, 8) + platform::screen().topBarHeight();
        return std::to_string(x) + " " + std::to_string(y);
    }

    // Posts the request instead of sending it: a sent message would enter the modal loop before
    // runScript had started the script. This way the loop in runScript delivers WM_APP, and the
    // script goes on playing while the dialog's own loop runs. Returns the script's output, which
    // holds the dumps.
    std::string runModal(const DialogTemplate& t, const std::string& script) {
        PostMessageW(owner, WM_APP, 0, reinterpret_cast<LPARAM>(&t));
        return runScript(script);
    }

    SIZE units{};
};

TEST_F(DialogsTest, ItemsAreCreatedInDialogUnitsWithIdStyleAndText) {
    HWND dialog = CreateDialogIndirectParamW(nullptr, &kDialog, owner, testDialogProc, 5);
    ASSERT_NE(dialog, nullptr);
    EXPECT_GT(units.cx, 2);
    EXPECT_GT(units.cy, 8);
    for (const DialogItemTemplate& item : kItems) {
        SCOPED_TRACE(item.id);
        HWND control = GetDlgItem(dialog, item.id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(GetParent(control), dialog);
        RECT r;
        GetWindowRect(control, &r);
        // Item positions are relative to the dialog's client area while GetWindowRect gives screen
        // coordinates, so the client origin is subtracted.
        POINT origin{0, 0};
        ClientToScreen(dialog, &origin);
        EXPECT_EQ(r.left - origin.x, MulDiv(item.x, units.cx, 4));
        EXPECT_EQ(r.top - origin.y, MulDiv(item.y, units.cy, 8));
        // Sizes are converted on their own, not as the difference of two converted edges, since
        // rounding can differ. With a base height of 13, the "Check" box at y 34 with height 10 is
        // 16 pixels high, whereas its edges 34 and 44 convert to 55 and 72, which are 17 apart.
        EXPECT_EQ(r.right - r.left, MulDiv(item.cx, units.cx, 4));
        EXPECT_EQ(r.bottom - r.top, MulDiv(item.cy, units.cy, 8));
        // Equality of all bits also covers WS_DISABLED on "Off" and the missing WS_VISIBLE on
        // "Hidden".
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE)), item.style);
        WCHAR text[32] = {};
        GetWindowTextW(control, text, 32);
        EXPECT_EQ(std::u16string(text), item.text);
        WCHAR cls[32] = {};
        GetClassNameW(control, cls, 32);
        EXPECT_EQ(std::u16string(cls), item.className);
    }
    // These are the edges of item 101: 6 + 100 = 106 and 16 + 14 = 30. One horizontal and one
    // vertical edge are checked, as the two directions scale differently.
    RECT mapped{6, 16, 106, 30};
    ASSERT_TRUE(MapDialogRect(dialog, &mapped));
    EXPECT_EQ(mapped.left, MulDiv(6, units.cx, 4));
    EXPECT_EQ(mapped.bottom, MulDiv(30, units.cy, 8));
    RECT d;
    GetWindowRect(dialog, &d);
    EXPECT_EQ(d.right - d.left, MulDiv(120, units.cx, 4));
    EXPECT_EQ(d.bottom - d.top, MulDiv(90, units.cy, 8));
}

TEST_F(DialogsTest, InitDialogGetsTheParameterAndTheFirstTabStopAndFocusesIt) {
    HWND dialog = CreateDialogIndirectParamW(nullptr, &kDialog, owner, testDialogProc, 1234);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(initParam, 1234);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].msg, static_cast<UINT>(WM_INITDIALOG));
    // The wParam of WM_INITDIALOG is the control about to get the focus. Item 100 comes first in
    // the template but is a label without WS_TABSTOP, so 101 is expected.
    EXPECT_EQ(reinterpret_cast<HWND>(seen[0].wp), GetDlgItem(dialog, 101));
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 101));
    EXPECT_TRUE(IsWindowVisible(dialog));
}

// The two calls report the same failure differently, null for the modeless one and -1 for the
// modal one. The owner must stay enabled, or it would be stuck with no dialog left to release it.
TEST_F(DialogsTest, AnUnknownControlClassFailsTheDialog) {
    const DialogItemTemplate bad[] = {{WS_CHILD, 0, 0, 0, 10, 10, 1, u"NoSuchClass", u""}};
    const DialogTemplate t = {WS_POPUP, 0, 0, 0, 50, 50, u"Bad", u"Tahoma", 8, bad, 1};
    EXPECT_EQ(CreateDialogIndirectParamW(nullptr, &t, owner, testDialogProc, 0), nullptr);
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, &t, owner, testDialogProc, 0), -1);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogsTest, ModalDialogDisablesItsOwnerAndEndsWithTheResult) {
    endOn = IDOK;
    runModal(kDialog, "tap " + pointOf(kItems[5]) + "\n");
    EXPECT_EQ(modalResult, IDOK);
    EXPECT_EQ(initParam, 77);
    EXPECT_FALSE(ownerEnabledInside);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetForegroundWindow(), owner);
    // "#32770" is the window class of dialogs, so finding none shows that the dialog was destroyed
    // and not just hidden.
    EXPECT_EQ(FindWindowW(u"#32770", nullptr), nullptr);
}

TEST_F(DialogsTest, TapsOnTheDisabledOwnerAndOnADisabledControlGoNowhere) {
    endOn = IDOK;
    RECT area = platform::screen().workArea();
    // Five pixels above the bottom of the work area lies below the dialog, so this tap lands on
    // the owner.
    std::string below = "tap 120 " + std::to_string(area.bottom - 5) + "\n";
    runModal(kDialog,
             below + "tap " + pointOf(kItems[3]) + "\n" + "tap " + pointOf(kItems[5]) + "\n");
    // The closing tap on OK proves that input still works after the two ignored taps, and it must
    // be the only one that yields a command.
    EXPECT_EQ(commands(), std::vector<WPARAM>{MAKEWPARAM(IDOK, BN_CLICKED)});
    for (const Seen& s : seen) EXPECT_NE(s.msg, static_cast<UINT>(WM_LBUTTONDOWN));
}

TEST_F(DialogsTest, TabAndShiftTabMoveTheFocusOverEnabledVisibleTabStops) {
    endOn = IDCANCEL;
    // The focus starts on 101. Four Tabs go to 102, over the disabled and hidden buttons to OK,
    // then to Cancel, and wrap round to 101. Shift+Tab wraps back to Cancel, and Escape ends the
    // dialog so that the modal loop returns.
    std::string out = runModal(kDialog,
                               "key Tab\ndump\nkey Tab\ndump\nkey Tab\ndump\nkey Tab\ndump\n"
                               "key shift+Tab\ndump\nkey Escape\n");
    // Each dump names the focused control; collect their ids in order.
    std::vector<int> focused;
    size_t at = 0;
    while ((at = out.find("\"focus\":true", at)) != std::string::npos) {
        // Goes back to the start of the dump line that has the focus and reads the first id on it.
        // The 5 added below is the length of "id": with its quotes and colon, and stoi stops at
        // the first character that is not a digit.
        size_t line = out.rfind('\n', at);
        size_t id = out.find("\"id\":", line == std::string::npos ? 0 : line);
        focused.push_back(std::stoi(out.substr(id + 5)));
        ++at;
    }
    EXPECT_EQ(focused, (std::vector<int>{102, IDOK, IDCANCEL, 101, IDCANCEL}));
    EXPECT_EQ(modalResult, IDCANCEL);
}

TEST_F(DialogsTest, AMessageBoxOverTheDialogGivesTheFocusBackToTheControlThatHadIt) {
    endOn = IDCANCEL;
    askOn = 102;
    std::string out = runModal(kDialog, "tap " + pointOf(kItems[2]) + "\nkey Escape\ndump\n");
    // Escape must close the message box only. Had it reached the dialog, an IDCANCEL command would
    // follow the click in this list.
    EXPECT_EQ(commands(), std::vector<WPARAM>{MAKEWPARAM(102, BN_CLICKED)});
    size_t focused = out.find("\"focus\":true");
    ASSERT_NE(focused, std::string::npos) << out;
    size_t line = out.rfind('\n', focused);
    std::string focusedLine = out.substr(line == std::string::npos ? 0 : line + 1, focused - line);
    EXPECT_NE(focusedLine.find("\"id\":102,\"text\":\"Check\""), std::string::npos) << out;
}

TEST_F(DialogsTest, EnterGivesIdOkAndEscapeGivesIdCancelOnlyWithACancelButton) {
    endOn = IDOK;
    // The focus is on a check box here, so Enter has no focused push button to press and falls to
    // IDOK. A single command in the list shows that the Escape before it produced none.
    runModal(kNoCancel, "key Escape\nkey Enter\n");
    EXPECT_EQ(commands(), std::vector<WPARAM>{MAKEWPARAM(IDOK, BN_CLICKED)});
    EXPECT_EQ(modalResult, IDOK);
    // SetUp runs once per test, so the second dialog needs the list emptied by hand.
    seen.clear();
    endOn = IDCANCEL;
    runModal(kDialog, "key Escape\n");
    EXPECT_EQ(commands(), std::vector<WPARAM>{MAKEWPARAM(IDCANCEL, BN_CLICKED)});
}

// testDialogProc returns FALSE for WM_CLOSE, so the IDCANCEL command has to come from the default
// dialog handling.
TEST_F(DialogsTest, CloseRequestBecomesIdCancel) {
    endOn = IDCANCEL;
    runModal(kDialog, "close\n");
    EXPECT_EQ(modalResult, IDCANCEL);
}

// No command can end this dialog, as endOn stays -1. A modalResult of 0 instead of -99 shows that
// DialogBoxIndirectParamW did return when the script ran out, and code turns from -1 to 0 when the
// outer loop has left too.
TEST_F(DialogsTest, EndOfTheScriptLeavesTheModalLoopAndTheProgramLoop) {
    int code = -1;
    PostMessageW(owner, WM_APP, 0, reinterpret_cast<LPARAM>(&kDialog));
    runScript("wait 10\n", &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(modalResult, 0);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogsTest, FullScreenDialogWithDoneButtonAndEmptyMenu) {
    endOn = IDOK;
    shellInit = SHINITDLGINFO{SHIDIM_FLAGS, nullptr,
                              SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_EMPTYMENU};
    // The middle of the OK button in the top bar, which is 36 pixels wide and ends 3 pixels from
    // the right edge: 240 - 3 - 18 = 219, between 201 and 237. The 13 in the script is the middle
    // of its rows 3 to 23.
    int okX = platform::screen().width() - 3 - 18;
    std::string out = runModal(kDialog, "dump\ntap " + std::to_string(okX) + " 13\ndump\n");
    EXPECT_EQ(modalResult, IDOK);
    EXPECT_EQ(commands(), std::vector<WPARAM>{MAKEWPARAM(IDOK, BN_CLICKED)});
    // Each dump starts with window 1, so the second occurrence marks where the dump taken after
    // the dialog begins.
    size_t split = out.find("{\"hwnd\":1,");
    split = out.find("{\"hwnd\":1,", split + 1);
    std::string during = out.substr(0, split), after = out.substr(split);
    EXPECT_NE(during.find("\"class\":\"#32770\",\"id\":0,\"text\":\"Test dialog\",\"rect\":[0,26,"
                          "240,294]"),
              std::string::npos)
        << during;
    // The template has an OK button with the same id and text, so the rectangle is what identifies
    // the one in the top bar.
    EXPECT_NE(during.find("\"class\":\"button\",\"id\":1,\"text\":\"OK\",\"rect\":[201,3,237,23],"
                          "\"visible\":true"),
              std::string::npos)
        << during;
    EXPECT_NE(during.find("\"class\":\"SoftKeyBar\",\"id\":0,\"text\":\"\",\"rect\":[0,294,240,"
                          "320],\"visible\":true"),
              std::string::npos)
        << during;
    EXPECT_EQ(after.find("SoftKeyBar"), std::string::npos);
    EXPECT_EQ(after.find("\"text\":\"OK\",\"rect\":[201,3,237,23],\"visible\":true"),
              std::string::npos);
}

TEST_F(DialogsTest, AFullScreenDialogHasNoFrameAndItsClientAreaIsTheWholeArea) {
    const DialogTemplate framed = {
        WS_POPUP | WS_CAPTION, 0, 0, 0, 120, 90, u"Framed", u"Tahoma", 8, kItems, 7};
    HWND dialog = CreateDialogIndirectParamW(nullptr, &framed, owner, testDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    RECT client;
    GetClientRect(dialog, &client);
    // The caption style gives the dialog a frame, which leaves the client area narrower than the
    // 120 units of the template. This is the state SHInitDialog has to change.
    EXPECT_LT(client.right, MulDiv(120, units.cx, 4));
    SHINITDLGINFO info{SHIDIM_FLAGS, dialog, SHIDIF_SIZEDLGFULLSCREEN};
    ASSERT_TRUE(SHInitDialog(&info));
    GetClientRect(dialog, &client);
    RECT window;
    GetWindowRect(dialog, &window);
    EXPECT_EQ(client.right, window.right - window.left);
    EXPECT_EQ(client.bottom, window.bottom - window.top);
    EXPECT_EQ(client.right, 240);
    // The area between the top bar and the soft key bar: 294 - 26 = 268.
    EXPECT_EQ(client.bottom, 268);
    DestroyWindow(dialog);
}

TEST_F(DialogsTest, ModelessChildDialogLivesInsideItsParent) {
    const DialogTemplate child = {
        WS_CHILD | WS_BORDER | WS_VISIBLE, 0, 0, 10, 120, 40, nullptr, u"Tahoma", 8, kItems + 5, 2};
    HWND dialog = CreateDialogIndirectParamW(nullptr, &child, owner, testDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(GetParent(dialog), owner);
    EXPECT_TRUE(IsChild(owner, dialog));
    RECT r;
    GetWindowRect(dialog, &r);
    EXPECT_EQ(r.top, platform::screen().topBarHeight() + MulDiv(10, units.cy, 8));
    // Built by hand and passed straight to IsDialogMessageW, because a modeless dialog has no loop
    // of its own to translate keys.
    MSG msg{GetDlgItem(dialog, IDOK), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    EXPECT_TRUE(IsDialogMessageW(dialog, &msg));
    EXPECT_EQ(commands(), std::vector<WPARAM>{MAKEWPARAM(IDOK, BN_CLICKED)});
    // Addressed to the owner, which is neither the dialog nor one of its children. FALSE tells the
    // caller to dispatch the message itself.
    MSG elsewhere{owner, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    EXPECT_FALSE(IsDialogMessageW(dialog, &elsewhere));
}

}  // namespace

namespace {

// Four opaque pixels for a 2 by 2 picture. Red sits in the third byte here, while RGB(255, 0, 0),
// used for the check below, keeps it in the lowest.
const DWORD kRed[4] = {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000};
const PictureResource kIcon = {2, 2, kRed};
const ResourceEntry kEntries[] = {{RT_ICON, 101, &kIcon}};
const ResourceTable kTable = {kEntries, 1};

TEST_F(DialogsTest, AnIconControlShowsTheIconItsTextNames) {
    // A made-up handle that serves as the key between the registered table and the dialog created
    // with it.
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(0x1000);
    ASSERT_TRUE(RegisterResourceTable(instance, &kTable));
    const DialogItemTemplate items[] = {
        {WS_CHILD | WS_VISIBLE | SS_ICON, 0, 4, 4, 20, 20, 10, u"static", u"#101"},
        {WS_CHILD | WS_VISIBLE | SS_ICON, 0, 40, 4, 20, 20, 11, u"static", u"#999"},
    };
    const DialogTemplate t = {
        WS_POPUP | WS_VISIBLE, 0, 0, 0, 80, 40, u"About", u"Tahoma", 8, items, 2};
    HWND dialog = CreateDialogIndirectParamW(instance, &t, owner, testDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    HWND icon = GetDlgItem(dialog, 10);
    EXPECT_EQ(SendMessageW(icon, STM_GETICON, 0, 0),
              reinterpret_cast<LRESULT>(LoadIconW(instance, MAKEINTRESOURCEW(101))));
    // The table has no icon 999. The control is still created, just without an image.
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog, 11), STM_GETICON, 0, 0), 0);
    // Gives the windows a chance to paint before the pixel is read.
    runScript("wait 1\n");
    HDC hdc = GetDC(icon);
    // The picture covers only 0 to 1 in each direction if drawn unscaled at the corner, so red at
    // 3, 3 shows that it was enlarged.
    EXPECT_EQ(GetPixel(hdc, 3, 3), RGB(255, 0, 0));
    ReleaseDC(icon, hdc);
}

}  // namespace

namespace {

TEST_F(DialogsTest, AHiddenModelessDialogLeavesTheFocusWhereItWas) {
    // No WS_VISIBLE here. The procedure still returns TRUE from WM_INITDIALOG, so it is the hidden
    // state that must keep the focus on the check box.
    const DialogTemplate bar = {WS_CHILD | WS_BORDER, 0, 0, 10, 120, 40, nullptr, u"Tahoma", 8,
                                kItems + 5,           2};
    HWND keeper = CreateWindowExW(0, u"button", u"keep", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 0,
                                  0, 50, 20, owner, nullptr, nullptr, nullptr);
    SetFocus(keeper);
    HWND dialog = CreateDialogIndirectParamW(nullptr, &bar, owner, testDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(IsWindowVisible(dialog));
    EXPECT_EQ(GetFocus(), keeper);
}

}  // namespace

namespace {

const MenuItemTemplate kKeys[] = {{MF_STRING, 40001, u"Go", nullptr, 0}};
const MenuTemplate kMenu = {kKeys, 1};
const ResourceEntry kMenuEntries[] = {{RT_MENU, 102, &kMenu}};
const ResourceTable kMenuTable = {kMenuEntries, 1};

TEST_F(DialogsTest, TheOwnersSoftKeysDoNothingUnderADialogWithAnEmptyMenu) {
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(0x2000);
    ASSERT_TRUE(RegisterResourceTable(instance, &kMenuTable));
    SHMENUBARINFO bar{};
    bar.cbSize = sizeof(SHMENUBARINFO);
    bar.hwndParent = owner;
    // Makes nToolBarId name a menu resource, here entry 102 of the table registered above.
    bar.dwFlags = SHCMBF_HMENU;
    bar.nToolBarId = 102;
    bar.hInstRes = instance;
    ASSERT_TRUE(SHCreateMenuBar(&bar));
    endOn = IDOK;
    shellInit = SHINITDLGINFO{SHIDIM_FLAGS, nullptr, SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_EMPTYMENU};
    // The first F1 comes while the dialog is up and must be swallowed, Enter ends the dialog
    // through IDOK, and the second F1 reaches the owner's bar again as command 40001.
    runModal(kDialog, "key F1\nkey Enter\nkey F1\n");
    EXPECT_EQ(commands(), std::vector<WPARAM>{MAKEWPARAM(IDOK, BN_CLICKED)});
    EXPECT_EQ(modalResult, IDOK);
    ASSERT_EQ(ownerCommands.size(), 1u);  // only the press after the dialog ended
    EXPECT_EQ(LOWORD(ownerCommands[0]), 40001);
    DestroyWindow(bar.hwndMB);
}

}  // namespace
