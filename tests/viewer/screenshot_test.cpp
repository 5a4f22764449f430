// Pictures of a memo with every markup feature, at both screen sizes, compared with the ones
// in tests/viewer/reference/.
#include <gtest/gtest.h>

#include "tests/support/platform_test.h"
#include "tests/support/reference_image.h"
#include "tests/support/viewer_harness.h"

namespace {

using testing_support::PlatformTest;
using testing_support::ViewerHarness;

// Besides the regular markup it holds a line with a lone "=" and one with unclosed markers, which
// has to show them as text. The Korean text and the long bullet test wrapping. Changing a
// character here makes the reference pictures stale.
const char16_t* const kMemo =
    u"= 제목 Heading one =\r\n"
    u"== Heading two ==\r\n"
    u"=== Heading three ===\r\n"
    u"==== Heading four ====\r\n"
    u"===== Heading five =====\r\n"
    u"Plain text with **bold**, //italic//, __underlined__ and --struck-- words, "
    u"and **bold //bold italic// bold** nested.\r\n"
    u"한국어 문장은 공백이 없어도 글자 사이에서 줄이 바뀌어야 합니다. "
    u"가나다라마바사아자차카타파하\r\n"
    u"* First bullet\r\n"
    u"** Second level bullet that is long enough to wrap onto the next line of the pane\r\n"
    u"*** Third level\r\n"
    u"# One\r\n"
    u"# Two\r\n"
    u"## Two A\r\n"
    u"## Two B\r\n"
    u"### Deeper\r\n"
    u"#### Deepest\r\n"
    u"# Three\r\n"
    u"=\r\n"
    u"Unmatched **markers stay //as text\r\n"
    u"Last line.";

class ScreenshotTest : public PlatformTest, public ::testing::WithParamInterface<bool> {
  protected:
    platform::SessionOptions sessionOptions() const override {
        platform::SessionOptions o = PlatformTest::sessionOptions();
        // False keeps the base fixture's screen. True asks for 480 by 640 at 192 dpi, and the
        // other options stay as they were.
        if (GetParam()) {
            o.width = 480;
            o.height = 640;
            o.dpi = 192;
        }
        return o;
    }
};

TEST_P(ScreenshotTest, MemoWithEveryFeature) {
    ViewerHarness harness;
    RECT client{};
    GetClientRect(harness.holder, &client);
    harness.create(client);
    harness.load(kMemo);
    // The folder object has to live until the comparisons are done, since the pictures are read
    // from it.
    testing_support::TempFolder shots;
    const std::string& folder = shots.path();
    std::string name = GetParam() ? "memo-480x640" : "memo-240x320";
    // The script's End key goes to the focused window, so the viewer needs the focus first.
    harness.viewer.focus();
    // The first picture must be taken before End scrolls the memo away from its top.
    runScript("shot " + folder + "/" + name + "-top.png\nkey End\nshot " + folder + "/" + name +
              "-end.png\n");
    // A mismatch does not stop the loop, so one run reports on both pictures.
    for (const char* part : {"-top.png", "-end.png"}) {
        EXPECT_TRUE(testing_support::matchesReference(folder + "/" + name + part,
                                                      "tests/viewer/reference/" + name + part));
    }
}

INSTANTIATE_TEST_SUITE_P(BothScreens, ScreenshotTest, ::testing::Values(false, true));

}  // namespace
