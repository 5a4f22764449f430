// The bridge between the device's clipboard and the desktop's, with a stand-in desktop, and
// the caret place that the input method's candidate window follows.
#include "platform/backend/host_clipboard.h"

#include <gtest/gtest.h>

#include "platform/api/platform.h"
#include "platform/backend/caret_place.h"
#include "platform/base/text.h"
#include "platform/core/clipboard.h"
#include "tests/support/platform_test.h"

namespace {

using platform::toDesktopText;
using platform::toDeviceText;

TEST(DesktopText, LineEndsAndEncoding) {
    struct Case {
        std::u16string device;
        std::string desktop;
    };
    const Case cases[] = {
        {u"", ""},
        {u"a\r\nb", "a\nb"},
        {u"\r\n\r\n", "\n\n"},
        {u"한글\r\n\U0001F600", "한글\n\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desktop);
        EXPECT_EQ(toDesktopText(c.device), c.desktop);
        EXPECT_EQ(toDeviceText(c.desktop), c.device);
    }
    // What the desktop may hold besides: CR LF already, and a lone CR kept as it is.
    EXPECT_EQ(toDeviceText("a\r\nb\rc"), u"a\r\nb\rc");
    EXPECT_EQ(toDesktopText(u"a\rb"), "a\rb");
}

class HostClipboardTest : public testing_support::PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        platform::HostClipboard host;
        host.publish = [this](std::u16string_view text) {
            desktop = std::u16string(text);
            ++published;
        };
        host.fetch = [this] { return desktop; };
        platform::setHostClipboard(std::move(host));
    }
    std::optional<std::u16string> desktop;
    int published = 0;
};

TEST_F(HostClipboardTest, ACopyHereReachesTheDesktop) {
    ASSERT_TRUE(platform::setClipboardText(u"one\r\ntwo"));
    EXPECT_EQ(desktop, u"one\r\ntwo");
    EXPECT_EQ(published, 1);
    // Reading does not publish again.
    EXPECT_EQ(platform::clipboardText(), u"one\r\ntwo");
    EXPECT_EQ(published, 1);
}

TEST_F(HostClipboardTest, ACopyOnTheDesktopPastesHere) {
    desktop = u"from outside";
    EXPECT_EQ(platform::clipboardText(), u"from outside");
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    // A later copy here wins over the desktop text already taken.
    platform::setClipboardText(u"mine");
    EXPECT_EQ(platform::clipboardText(), u"mine");
    desktop = u"newer outside";
    EXPECT_EQ(platform::clipboardText(), u"newer outside");
}

TEST_F(HostClipboardTest, AnEmptiedClipboardEmptiesTheDesktopToo) {
    platform::setClipboardText(u"x");
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(desktop, u"");
    EXPECT_EQ(published, 2);
}

// The desktop keeps UTF-8 with LF line ends, which not every device text survives; a copy here
// must still paste here exactly as it was copied, until the desktop gets a new text.
TEST_F(HostClipboardTest, ACopyHerePastesHereUnchangedThroughADesktopThatConverts) {
    std::string converting;
    platform::HostClipboard host;
    host.publish = [&](std::u16string_view text) { converting = toDesktopText(text); };
    host.fetch = [&]() -> std::optional<std::u16string> { return toDeviceText(converting); };
    platform::setHostClipboard(std::move(host));
    for (std::u16string text : {u"a\r\r\nb", u"bare\nline feed", u"x\xD800y"}) {
        SCOPED_TRACE(platform::toUtf8(text));
        ASSERT_TRUE(platform::setClipboardText(text));
        EXPECT_EQ(platform::clipboardText(), text);
    }
    converting = "outside\n";
    EXPECT_EQ(platform::clipboardText(), u"outside\r\n");
}

class CaretPlaceTest : public testing_support::PlatformTest {};

TEST_F(CaretPlaceTest, FollowsTheFocusedEditControlsCaret) {
    HWND holder = CreateWindowExW(0, u"static", u"", WS_VISIBLE, 0, 26, 240, 268, nullptr, nullptr,
                                  nullptr, nullptr);
    HWND edit = CreateWindowExW(0, u"edit", u"ab\r\ncd", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 10,
                                20, 200, 100, holder, nullptr, nullptr, nullptr);
    EXPECT_FALSE(platform::focusCaretRect().has_value());
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 5, 5);
    std::optional<RECT> caret = platform::focusCaretRect();
    ASSERT_TRUE(caret.has_value());
    LRESULT at = SendMessageW(edit, EM_POSFROMCHAR, 5, 0);
    POINT p{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    ClientToScreen(edit, &p);
    EXPECT_EQ(caret->left, p.x);
    EXPECT_EQ(caret->top, p.y);
    EXPECT_GT(caret->bottom, caret->top);
    EXPECT_GT(p.y, 20 + 26);  // on the second line
    DestroyWindow(holder);
}

}  // namespace
