// The edit control and the desktop's primary selection: what the user selects is offered to it,
// once a drag ends, and a middle click pastes it where it clicks; the clipboard is left alone.
#include "platform/core/primary_selection.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/api/platform.h"
#include "platform/core/clipboard.h"
#include "platform/core/input.h"
#include "tests/support/platform_test.h"

namespace {

class PrimarySelectionTest : public testing_support::PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        parent = makeParentWindow();
        platform::HostPrimarySelection host;
        host.publish = [this](std::u16string_view text) { offered.emplace_back(text); };
        host.fetch = [this] { return desktop; };
        platform::setHostPrimarySelection(std::move(host));
    }
    void TearDown() override {
        platform::setHostPrimarySelection({});
        PlatformTest::TearDown();
    }
    HWND make(DWORD style, const char16_t* text) {
        HWND e = CreateWindowExW(0, u"edit", text, WS_CHILD | WS_VISIBLE | WS_BORDER | style, 0, 0,
                                 240, 200, parent, nullptr, nullptr, nullptr);
        SetFocus(e);
        return e;
    }
    HWND memo(const char16_t* text) { return make(ES_MULTILINE | ES_AUTOVSCROLL, text); }
    // The screen point a stylus takes to reach the character at index.
    static POINT screenPointAt(HWND e, int index) {
        LRESULT r = SendMessageW(e, EM_POSFROMCHAR, static_cast<WPARAM>(index), 0);
        POINT p{GET_X_LPARAM(r) + 1, GET_Y_LPARAM(r) + 4};
        ClientToScreen(e, &p);
        return p;
    }
    static std::string at(HWND e, int index) {
        POINT p = screenPointAt(e, index);
        return std::to_string(p.x) + " " + std::to_string(p.y);
    }
    static std::u16string textOf(HWND e) {
        std::u16string buffer(static_cast<size_t>(GetWindowTextLengthW(e)) + 1, u'\0');
        buffer.resize(
            static_cast<size_t>(GetWindowTextW(e, buffer.data(), static_cast<int>(buffer.size()))));
        return buffer;
    }
    void middleClick(POINT p) {
        platform::injectMiddleClick(p);
        pump();
    }
    HWND parent = nullptr;
    std::vector<std::u16string> offered;
    std::optional<std::u16string> desktop;
};

TEST_F(PrimarySelectionTest, TheUsersSelectionIsOfferedOnceADragEnds) {
    HWND e = memo(u"alpha beta gamma");
    runScript("down " + at(e, 0) + "\nmove " + at(e, 3) + "\nmove " + at(e, 6) + "\n");
    EXPECT_TRUE(offered.empty()) << "each step of a drag would claim the selection again";
    runScript("move " + at(e, 10) + "\nup " + at(e, 10) + "\n");
    EXPECT_EQ(offered, std::vector<std::u16string>{u"alpha beta"});

    struct Case {
        const char* how;
        std::string script;
        std::u16string selected;
    };
    for (const Case& c :
         {Case{"a double tap", "wait 600\ndtap " + at(e, 12) + "\n", u"gamma"},
          Case{"Shift and an arrow", "key Home Shift+Right Shift+Right\n", u"al"},
          Case{"Ctrl+Shift+End", "key Ctrl+Home Ctrl+Shift+End\n", u"alpha beta gamma"}}) {
        SCOPED_TRACE(c.how);
        offered.clear();
        runScript(c.script);
        ASSERT_FALSE(offered.empty());
        EXPECT_EQ(offered.back(), c.selected);
    }
}

// A drag also ends when another window takes the stylus (a box that opens under it, say): what
// it selected is still the user's, not the text selected before it.
TEST_F(PrimarySelectionTest, ADragCutShortByALostCaptureStillOffersItsSelection) {
    HWND e = memo(u"alpha beta gamma");
    runScript("down " + at(e, 0) + "\nmove " + at(e, 5) + "\n");
    ASSERT_EQ(GetCapture(), e);
    SetCapture(parent);
    EXPECT_EQ(offered, std::vector<std::u16string>{u"alpha"});
    ReleaseCapture();
    runScript("up " + at(e, 5) + "\n");
    EXPECT_EQ(offered, std::vector<std::u16string>{u"alpha"}) << "offered once";
}

TEST_F(PrimarySelectionTest, NothingIsOfferedWithoutASelectionOrFromAPasswordBox) {
    HWND e = memo(u"alpha beta");
    runScript("tap " + at(e, 4) + "\nkey Right Left End\n");
    EXPECT_TRUE(offered.empty());
    // Program selections (a found match, say) are not the user's, nor when scrolled into view
    // as the editor's find shows its match.
    SendMessageW(e, EM_SETSEL, 0, 5);
    EXPECT_TRUE(offered.empty());
    SendMessageW(e, EM_SCROLLCARET, 0, 0);
    EXPECT_TRUE(offered.empty());
    HWND password = make(ES_PASSWORD, u"secret");
    SetFocus(password);
    runScript("key Home Shift+End\n");
    EXPECT_TRUE(offered.empty());
}

TEST_F(PrimarySelectionTest, AMiddleClickPastesWhereItClicksAndLeavesTheClipboard) {
    HWND e = memo(u"alpha gamma");
    platform::setClipboardText(u"clipboard");
    desktop = u"beta ";
    SendMessageW(e, EM_SETSEL, 0, 2);
    middleClick(screenPointAt(e, 6));
    EXPECT_EQ(textOf(e), u"alpha beta gamma");
    DWORD start = 0, end = 0;
    SendMessageW(e, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 11u);
    EXPECT_EQ(end, 11u);
    EXPECT_EQ(platform::clipboardText(), std::u16string(u"clipboard"));
    EXPECT_TRUE(SendMessageW(e, EM_CANUNDO, 0, 0));
    SendMessageW(e, EM_UNDO, 0, 0);
    EXPECT_EQ(textOf(e), u"alpha gamma");
}

TEST_F(PrimarySelectionTest, AMiddleClickChangesNothingItCannotPasteInto) {
    struct Case {
        const char* what;
        DWORD style;
        std::optional<std::u16string> desktop;
        std::u16string after;
    };
    for (const Case& c :
         {Case{"nothing selected anywhere", ES_MULTILINE, std::nullopt, u"memo"},
          Case{"an empty selection", ES_MULTILINE, u"", u"memo"},
          Case{"a read-only box", ES_MULTILINE | ES_READONLY, u"text", u"memo"},
          Case{"a single line: the first line only", 0, u"one\r\ntwo", u"onememo"}}) {
        SCOPED_TRACE(c.what);
        HWND e = make(c.style, u"memo");
        desktop = c.desktop;
        middleClick(screenPointAt(e, 0));
        EXPECT_EQ(textOf(e), c.after);
        DestroyWindow(e);
    }
}

}  // namespace
