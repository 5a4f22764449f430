// The drop-down list combo box: sorted items, the selection, and its list opened by a tap.
#include <gtest/gtest.h>

#include <string>

#include "platform/api/platform.h"
#include "tests/support/message_recorder.h"
#include "tests/support/platform_test.h"
#include "tests/support/reference_image.h"

namespace {

using testing_support::expected;
using testing_support::expectedAnyParam;
using testing_support::MessageRecorder;
using testing_support::optional;

constexpr int kId = 1028;

class ComboBoxTest : public testing_support::PlatformTest {
  protected:
    // The items are added out of order, so the order the tests find comes from CBS_SORT. The
    // height of 180 covers the field and its open list together; the field alone is much lower.
    void SetUp() override {
        PlatformTest::SetUp();
        parent = makeParentWindow(u"Options", GetSysColorBrush(COLOR_WINDOW));
        combo = CreateWindowExW(
            0, u"combobox", u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_SORT,
            10, 40, 200, 180, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kId)), nullptr,
            nullptr);
        for (const char16_t* item :
             {u"Normal", u"Heading 3", u"Heading 1", u"Heading 5", u"Heading 2", u"Heading 4"})
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    // The message copies without being told the buffer's size, so an item must stay below 64
    // units.
    std::u16string itemText(int i) const {
        WCHAR buffer[64] = {};
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }
    // Screen point of the middle of item i of the open list, which opens below the field.
    std::string itemPoint(const std::string& dump, int i) const {
        // Starts at the list's class name so that the rectangle found next belongs to the list and
        // not to a window dumped earlier. An empty answer means that no list is open.
        size_t at = dump.find("\"class\":\"ComboLBox\"");
        if (at == std::string::npos) return "";
        // Skips the eight characters of the "rect":[ text, which leaves the index at the
        // rectangle's first number.
        size_t rect = dump.find("\"rect\":[", at) + 8;
        // The second number is the top edge; stoi stops by itself at the comma after it.
        int top = std::stoi(dump.substr(dump.find(',', rect) + 1));
        RECT field;
        GetWindowRect(combo, &field);
        int h = field.bottom - field.top - 2;  // the field is one item and two pixels high
        // One pixel of border, then i whole items, then half of one: with items 20 high, item 2 is
        // tapped at top + 1 + 40 + 10.
        return std::to_string(field.left + 20) + " " + std::to_string(top + 1 + h * i + h / 2);
    }
    HWND parent = nullptr;
    HWND combo = nullptr;
};

TEST_F(ComboBoxTest, SortedItemsAndTheSelection) {
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 6);
    const char16_t* order[] = {u"Heading 1", u"Heading 2", u"Heading 3",
                               u"Heading 4", u"Heading 5", u"Normal"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(itemText(i), order[i]);
    // Goes to index 0 despite its small h, so sorting ignores case; by code units it would come
    // after Normal.
    EXPECT_EQ(SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"heading 0")), 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    MessageRecorder rec(combo);
    // With the item just added there are seven, so 6 is the last valid index.
    EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 6, 0), 6);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 6);
    // An index out of range gives CB_ERR and also clears the selection that was there.
    EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 99, 0), CB_ERR);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    // No WM_COMMAND may appear in this list: a selection made by message is not reported to the
    // parent.
    EXPECT_SEQUENCE(rec, {expected(combo, CB_SETCURSEL, 6), expected(combo, CB_GETCURSEL, 0),
                          expected(combo, CB_SETCURSEL, 99), expected(combo, CB_GETCURSEL, 0)});
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
}

TEST_F(ComboBoxTest, TheFieldIsOneItemHighAndTheListUsesTheRest) {
    RECT field;
    GetWindowRect(combo, &field);
    // The window was created 180 high, yet its own rectangle covers just the field while the list
    // is closed.
    EXPECT_LT(field.bottom - field.top, 40);
    std::string out =
        runScript("tap 50 " + std::to_string((field.top + field.bottom) / 2) + "\ndump\n");
    EXPECT_NE(out.find("\"class\":\"ComboLBox\""), std::string::npos);
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), TRUE);
}

TEST_F(ComboBoxTest, TapOpensTheListAndATapOnAnItemSelectsItAndCloses) {
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    RECT field;
    GetWindowRect(combo, &field);
    std::string tapField = "tap 50 " + std::to_string((field.top + field.bottom) / 2) + "\n";
    std::string opened = runScript(tapField + "dump\n");
    std::string item = itemPoint(opened, 2);
    ASSERT_NE(item, "");
    // Attached after the list has opened, so the record starts with the tap on the item.
    MessageRecorder rec(combo);
    std::string out = runScript("tap " + item + "\ndump\n");
    EXPECT_EQ(out.find("ComboLBox"), std::string::npos);
    EXPECT_NE(out.find("\"id\":1028,\"text\":\"Heading 3\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"cur\":2"), std::string::npos);
    // The parent hears that the list has closed before it hears of the new selection.
    EXPECT_SEQUENCE(rec, {optional(WM_CAPTURECHANGED), optional(WM_TIMER),
                          expected(parent, WM_COMMAND, MAKEWPARAM(kId, CBN_CLOSEUP)),
                          expected(parent, WM_COMMAND, MAKEWPARAM(kId, CBN_SELCHANGE))});
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
    // Opening again and tapping outside the list closes it with no change.
    runScript(tapField + "tap 120 300\n");
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
}

TEST_F(ComboBoxTest, ArrowKeysMoveTheSelectionAndReportIt) {
    SetFocus(combo);
    // Item 4 is the last but one: Down goes to 5, the second Down stays there, and Up comes back
    // to 4.
    SendMessageW(combo, CB_SETCURSEL, 4, 0);
    MessageRecorder rec(combo);
    runScript("key Down Down Up\n");
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 4);
    int changes = 0;
    for (const auto& m : rec.messages()) {
        if (m.hwnd == parent && m.msg == WM_COMMAND && HIWORD(m.wParam) == CBN_SELCHANGE) ++changes;
    }
    EXPECT_EQ(changes, 2);  // the second Down is at the last item already
}

TEST_F(ComboBoxTest, ScreenshotWithTheListOpen) {
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    RECT field;
    GetWindowRect(combo, &field);
    testing_support::TempFolder folder;
    // The path belongs to the folder object, which must therefore live until the picture has been
    // compared.
    const std::string& dir = folder.path();
    // Opening the list by a tap on the field puts both the field and the list into one screenshot.
    runScript("tap 50 " + std::to_string((field.top + field.bottom) / 2) + "\nshot " + dir +
              "/combo.png\n");
    EXPECT_TRUE(testing_support::matchesReference(dir + "/combo.png",
                                                  "tests/controls/reference/combo.png"));
}

}  // namespace
