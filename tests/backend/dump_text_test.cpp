// The dump shows what a window answers to WM_GETTEXT, for controls that keep their own text as
// for windows whose text is the default procedure's.
#include <string>

#include "platform/api/platform.h"
#include "platform/backend/dump.h"
#include "platform/base/text.h"
#include "platform/shell/top_bar.h"
#include "tests/support/platform_test.h"

namespace {

using namespace platform;

class DumpTextTest : public testing_support::PlatformTest {
  protected:
    // The base set-up runs first, since the parent window needs the session it prepares.
    void SetUp() override {
        PlatformTest::SetUp();
        parent = makeParentWindow();
    }
    HWND child(LPCWSTR cls, LPCWSTR text, DWORD style = 0) {
        return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 200, 100, parent,
                               nullptr, nullptr, nullptr);
    }
    HWND parent = nullptr;
};

// Reads the text as a program would and checks that the reported length agrees with what was
// copied. The buffer holds 63 characters and the terminator, so a longer text would be cut and
// fail the length check.
std::string textOf(HWND hwnd) {
    char16_t buffer[64] = {};
    int n = GetWindowTextW(hwnd, buffer, 64);
    EXPECT_EQ(GetWindowTextLengthW(hwnd), n);
    return toUtf8(std::u16string_view(buffer, static_cast<size_t>(n)));
}

// Compares one text along two paths: the answer to the caller and the dump's "text" field. The
// text goes into the search string unescaped, so pass none with quotes or backslashes.
void expectShown(HWND hwnd, const std::string& text) {
    EXPECT_EQ(textOf(hwnd), text);
    EXPECT_NE(dumpWindow(hwnd).find("\"text\":\"" + text + "\""), std::string::npos)
        << dumpWindow(hwnd);
}

TEST_F(DumpTextTest, AnEditShowsItsTextAsItChanges) {
    HWND e = child(u"edit", u"ab");
    expectShown(e, "ab");
    // An empty selection at 2 puts the caret behind "ab", so the typed c is appended.
    SendMessageW(e, EM_SETSEL, 2, 2);
    SendMessageW(e, WM_CHAR, u'c', 0);
    expectShown(e, "abc");
    SetWindowTextW(e, u"new");
    expectShown(e, "new");
    // Selects only the n of "new"; WM_CLEAR removes it and leaves "ew".
    SendMessageW(e, EM_SETSEL, 0, 1);
    SendMessageW(e, WM_CLEAR, 0, 0);
    expectShown(e, "ew");
}

TEST_F(DumpTextTest, AComboShowsItsCurrentItem) {
    HWND c = child(u"combobox", u"made", CBS_DROPDOWNLIST);
    expectShown(c, "made");
    SendMessageW(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"one"));
    SendMessageW(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"two"));
    SendMessageW(c, CB_SETCURSEL, 1, 0);
    expectShown(c, "two");
    SetWindowTextW(c, u"other");  // a drop-down list shows only its items
    expectShown(c, "two");
    // Index -1 removes the selection, and the shown text becomes empty.
    SendMessageW(c, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    expectShown(c, "");
}

TEST_F(DumpTextTest, TheTopBarShowsTheForegroundTitle) {
    SetForegroundWindow(parent);
    pump();
    expectShown(topBar(), "Parent");
    SetWindowTextW(parent, u"Renamed");
    pump();
    expectShown(topBar(), "Renamed");
}

}  // namespace
