// A dialog shaped like the program's Options dialog, driven end to end by script: focus by
// Tab, a check box, the combo box, a tab switch, a disabled control and the save question.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/api/platform.h"
#include "tests/support/platform_test.h"

namespace {

constexpr DWORD kEdit = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kCheck = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
// Places and sizes are in dialog units. Both tabs use the same area, so the second tab's controls
// start without WS_VISIBLE. The tab control has no WS_TABSTOP and Italic is disabled, so the Tab
// key passes over both.
const DialogItemTemplate kItems[] = {
    {WS_CHILD | WS_VISIBLE, 0, 0, 0, 160, 160, 1003, u"SysTabControl32", u""},
    {WS_CHILD | WS_VISIBLE, 0, 6, 9, 144, 8, 1012, u"static", u"Memo root folder"},
    {kEdit, 0, 6, 18, 144, 12, 1002, u"edit", u"\\My Documents"},
    {kEdit, 0, 6, 36, 144, 14, 1005, u"edit", u"%Y-%m-%d"},
    {kCheck, 0, 6, 56, 40, 10, 1008, u"button", u"Bold"},
    {kCheck | WS_DISABLED, 0, 60, 56, 40, 10, 1034, u"button", u"Italic"},
    {WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_SORT, 0, 6, 72, 144, 114, 1028,
     u"combobox", u""},
    {WS_CHILD | BS_GROUPBOX, 0, 6, 18, 144, 40, 1030, u"button", u"Macro"},
    {kEdit & ~WS_VISIBLE, 0, 12, 30, 132, 14, 1023, u"edit", u""},
};
const DialogTemplate kOptions = {WS_POPUP | WS_CAPTION,
                                 0,
                                 0,
                                 0,
                                 160,
                                 298,
                                 u"Options",
                                 u"Tahoma",
                                 8,
                                 kItems,
                                 static_cast<int>(std::size(kItems))};
// A control added to kItems must also go into one of these lists, or showTab will leave it as it
// is on both tabs. The tab control 1003 is left out for that reason.
const int kFirstTab[] = {1012, 1002, 1005, 1008, 1034, 1028};
const int kSecondTab[] = {1030, 1023};

// What the dialog procedure saw, in order. It is global because the procedure gets no pointer to
// the test, so it has to be emptied between runs that are judged apart.
struct Record {
    std::vector<std::string> events;
    std::vector<int> answers;
} record;

void showTab(HWND dialog, int tab) {
    for (int id : kFirstTab) ShowWindow(GetDlgItem(dialog, id), tab == 0 ? SW_SHOW : SW_HIDE);
    for (int id : kSecondTab) ShowWindow(GetDlgItem(dialog, id), tab == 1 ? SW_SHOW : SW_HIDE);
}

void initialise(HWND dialog) {
    SHINITDLGINFO info{
        SHIDIM_FLAGS, dialog,
        SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN | SHIDIF_EMPTYMENU};
    SHInitDialog(&info);
    HWND tabs = GetDlgItem(dialog, 1003);
    RECT c;
    GetClientRect(dialog, &c);
    // The client area is read after SHInitDialog, which may resize the dialog. HWND_BOTTOM puts
    // the tab control, now as large as the whole client area, behind the controls it would
    // otherwise cover.
    SetWindowPos(tabs, HWND_BOTTOM, 0, 0, c.right, c.bottom, 0);
    int i = 0;
    for (const char16_t* name : {u"General", u"Macros"}) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<LPWSTR>(name);
        SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(i++),
                     reinterpret_cast<LPARAM>(&item));
    }
    HWND combo = GetDlgItem(dialog, 1028);
    for (const char16_t* level : {u"Heading 1", u"Heading 2", u"Heading 3", u"Normal"})
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(level));
    // CB_SETCURSEL sends no CBN_SELCHANGE, so this choice leaves no "level" event. The names are
    // added in sorted order, so CBS_SORT keeps their indexes: "Heading 3" is 2.
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    showTab(dialog, 0);
}

void confirm(HWND dialog) {
    int answer =
        MessageBoxW(dialog, u"저장합니까?", u"Configuration", MB_YESNOCANCEL | MB_ICONQUESTION);
    record.answers.push_back(answer);
    // Yes or No becomes the result of DialogBoxIndirectParamW. Any other answer is recorded but
    // leaves the dialog open, so the question can be asked again.
    if (answer == IDYES || answer == IDNO) EndDialog(dialog, answer);
}

INT_PTR CALLBACK optionsProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_INITDIALOG:
            SetWindowTextW(dialog, u"Options");
            initialise(dialog);
            // TRUE lets the dialog manager set the first focus. It goes to 1002, the first visible
            // and enabled control with WS_TABSTOP.
            return TRUE;
        case WM_NOTIFY:
            // The notification code is unsigned and TCN_SELCHANGE is negative, hence the cast. The
            // new tab is already selected when this arrives, so TCM_GETCURSEL gives the tab to
            // show.
            if (static_cast<int>(reinterpret_cast<NMHDR*>(lp)->code) == TCN_SELCHANGE) {
                int tab =
                    static_cast<int>(SendMessageW(GetDlgItem(dialog, 1003), TCM_GETCURSEL, 0, 0));
                record.events.push_back("tab " + std::to_string(tab));
                showTab(dialog, tab);
            }
            return 0;
        case WM_COMMAND:
            if (LOWORD(wp) == IDOK) confirm(dialog);
            if (LOWORD(wp) == 1028 && HIWORD(wp) == CBN_SELCHANGE)
                record.events.push_back(
                    "level " +
                    std::to_string(SendMessageW(GetDlgItem(dialog, 1028), CB_GETCURSEL, 0, 0)));
            if (LOWORD(wp) == 1008 && HIWORD(wp) == BN_CLICKED) record.events.push_back("bold");
            return 0;
        case WM_CLOSE:
            // Closing does not go through confirm, so no question is asked and record.answers
            // stays empty.
            EndDialog(dialog, IDCANCEL);
            return TRUE;
    }
    return FALSE;
}

INT_PTR result = 0;
LRESULT CALLBACK mainProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_APP) {
        // The call returns only after EndDialog, so result keeps its earlier value while the
        // dialog is open. WM_APP + 1 below opens the question alone, with its answer dropped, to
        // learn where its buttons are.
        result = DialogBoxIndirectParamW(nullptr, &kOptions, hwnd, optionsProc, 0);
        return 0;
    }
    if (msg == WM_APP + 1) {
        MessageBoxW(hwnd, u"저장합니까?", u"Configuration", MB_YESNOCANCEL | MB_ICONQUESTION);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

std::string xy(POINT p) {
    return std::to_string(p.x) + " " + std::to_string(p.y);
}

class OptionsDialogTest : public testing_support::PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        record = Record{};
        result = 0;
        WNDCLASSW wc{};
        wc.lpfnWndProc = mainProc;
        wc.lpszClassName = u"Main";
        RegisterClassW(&wc);
        main = CreateWindowExW(0, u"Main", u"Brenquil", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
        learnLayout();
    }

    // The same dialog made modeless first tells where everything will be.
    void learnLayout() {
        // The probe uses the same template and procedure as the real dialog, so initialise lays it
        // out alike. Being modeless, it returns at once and can be measured without a script.
        HWND probe = CreateDialogIndirectParamW(nullptr, &kOptions, main, optionsProc, 0);
        ASSERT_NE(probe, nullptr);
        for (const DialogItemTemplate& item : kItems) {
            RECT r;
            GetWindowRect(GetDlgItem(probe, item.id), &r);
            centers[item.id] = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        }
        HWND tabs = GetDlgItem(probe, 1003);
        for (int i = 0; i < 2; ++i) {
            RECT r;
            SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(&r));
            POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
            // TCM_GETITEMRECT answers in the tab control's own coordinates, while the script taps
            // at screen coordinates.
            ClientToScreen(tabs, &p);
            tabCenters.push_back(p);
        }
        RECT field;
        GetWindowRect(GetDlgItem(probe, 1028), &field);
        // The drop-down list is not open here, so its rows are worked out from the closed field.
        // With a field from 100 to 122, a row is 20 high and the list starts at 123, so the middle
        // of the third row is 123 + 40 + 10 = 173.
        itemHeight = field.bottom - field.top - 2;
        listTop = field.bottom + 1;
        DestroyWindow(probe);
        record = Record{};
        // This box belongs to the main window, but the tests tap the one over the dialog. The
        // points fit both only if the owner does not change where the box is placed.
        PostMessageW(main, WM_APP + 1, 0, 0);
        std::string box = runScript("dump\n");
        for (const char* name : {"Yes", "No", "Cancel"}) {
            std::smatch m;
            std::regex line(std::string("\"class\":\"button\",\"id\":\\d+,\"text\":\"") + name +
                            "\",\"rect\":\\[(\\d+),(\\d+),(\\d+),(\\d+)\\]");
            ASSERT_TRUE(std::regex_search(box, m, line)) << name;
            answers[name] = POINT{(std::stoi(m[1]) + std::stoi(m[3])) / 2,
                                  (std::stoi(m[2]) + std::stoi(m[4])) / 2};
        }
    }

    std::string run(const std::string& script) {
        PostMessageW(main, WM_APP, 0, 0);
        return runScript(script);
    }
    // The done button comes from SHInitDialog and is not in kItems, so learnLayout cannot measure
    // it and its point is written out.
    std::string tapOk() const { return "tap 219 13\n"; }

    HWND main = nullptr;
    std::map<int, POINT> centers;
    std::vector<POINT> tabCenters;
    std::map<std::string, POINT> answers;
    int itemHeight = 0;
    int listTop = 0;
};

std::vector<int> focusedIds(const std::string& out) {
    std::vector<int> ids;
    // The pattern cannot cross a line end, so the id and the focus mark come from the same
    // control. With one focused control in each dump, the ids follow the order of the dumps.
    std::regex focused("\"id\":(\\d+),[^\\n]*\"focus\":true");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), focused);
         it != std::sregex_iterator(); ++it)
        ids.push_back(std::stoi((*it)[1]));
    return ids;
}

TEST_F(OptionsDialogTest, TabMovesTheFocusOverVisibleEnabledControls) {
    // From 1008 the Tab key skips the disabled 1034 and lands on 1028, and shift+Tab goes back
    // over it to 1008.
    std::string out =
        run("dump\nkey Tab\ndump\nkey Tab\ndump\nkey Tab\ndump\nkey shift+Tab\ndump\n");
    EXPECT_EQ(focusedIds(out), (std::vector<int>{1002, 1005, 1008, 1028, 1008}));
}

TEST_F(OptionsDialogTest, CheckBoxComboBoxTabsAndADisabledControlByTap) {
    POINT third{centers[1028].x, listTop + itemHeight * 2 + itemHeight / 2};
    std::string out = run("tap " + xy(centers[1008]) + "\ntap " + xy(centers[1034]) + "\ntap " +
                          xy(centers[1028]) + "\ntap " + xy(third) + "\ndump\ntap " +
                          xy(tabCenters[1]) + "\ndump\n");
    // The tap on the disabled 1034 and the one that only opens the list add nothing, so four taps
    // on controls and one on a tab give three events.
    EXPECT_EQ(record.events, (std::vector<std::string>{"bold", "level 2", "tab 1"}));
    // The script dumps twice, and the second entry for window 1 marks where the second dump
    // starts. Both halves are kept as named strings because m points into the string it searched.
    size_t second = out.find("{\"hwnd\":1,", out.find("{\"hwnd\":1,") + 1);
    std::string before = out.substr(0, second), after = out.substr(second);
    EXPECT_NE(before.find("\"id\":1008,\"text\":\"Bold\""), std::string::npos);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(before, m, std::regex("\"id\":1008,[^\\n]*\"checked\":(\\w+)")));
    EXPECT_EQ(m[1], "true");
    ASSERT_TRUE(std::regex_search(before, m, std::regex("\"id\":1034,[^\\n]*\"checked\":(\\w+)")));
    EXPECT_EQ(m[1], "false");
    EXPECT_NE(before.find("\"id\":1028,\"text\":\"Heading 3\""), std::string::npos) << before;
    ASSERT_TRUE(std::regex_search(after, m, std::regex("\"id\":1023,[^\\n]*\"visible\":(\\w+)")));
    EXPECT_EQ(m[1], "true");
    ASSERT_TRUE(std::regex_search(after, m, std::regex("\"id\":1002,[^\\n]*\"visible\":(\\w+)")));
    EXPECT_EQ(m[1], "false");
    EXPECT_NE(after.find("\"tabs\":[\"General\",\"Macros\"],\"cur\":1"), std::string::npos);
}

TEST_F(OptionsDialogTest, TheSaveQuestionAnsweredCancelNoAndYes) {
    // Cancel must leave the dialog open, or the second tap on the done button would find no dialog
    // to ask the question again.
    run(tapOk() + "tap " + xy(answers["Cancel"]) + "\n" + tapOk() + "tap " + xy(answers["No"]) +
        "\n");
    EXPECT_EQ(record.answers, (std::vector<int>{IDCANCEL, IDNO}));
    EXPECT_EQ(result, IDNO);
    record = Record{};
    run(tapOk() + "tap " + xy(answers["Yes"]) + "\n");
    EXPECT_EQ(record.answers, (std::vector<int>{IDYES}));
    EXPECT_EQ(result, IDYES);
    record = Record{};
    // Escape stands for Cancel and keeps the dialog open. Enter then takes the default button,
    // Yes, and ends it.
    run(tapOk() + "key Escape\n" + tapOk() + "key Enter\n");
    EXPECT_EQ(record.answers, (std::vector<int>{IDCANCEL, IDYES}));
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_EQ(GetForegroundWindow(), main);
}

TEST_F(OptionsDialogTest, TypingGoesToTheFocusedBoxAndCloseEndsWithoutSaving) {
    // End puts the caret after the text already there, so the typed part is added and does not
    // replace it. The dump doubles each backslash, which makes four in the literal below.
    std::string out = run("key End\ntype \\메모\ndump\nclose\n");
    EXPECT_NE(out.find("\"id\":1002,\"text\":\"\\\\My Documents\\\\메모\""), std::string::npos)
        << out;
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(record.answers.empty());
}

}  // namespace
