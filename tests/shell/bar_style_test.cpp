// The bars' shared font cache: one font per face, made again on a dpi change without keeping
// the old one alive.
#include "platform/shell/bar_style.h"

#include "platform/core/screen.h"
#include "platform/gdi/device_context.h"
#include "tests/support/platform_test.h"

namespace {

using namespace platform;

// Asks the shared bar and menu fonts for their handles across dpi changes and watches the count of
// live GDI objects. The same dpi must give the same handle, and a new dpi must replace the font
// without adding to the count.
class BarStyleTest : public testing_support::PlatformTest {};

struct FontCase {
    const char* name;
    HFONT (*font)();
    int pixelsAt192;
};

const FontCase kFaces[] = {{"bar", barFont, 26}, {"menu", menuFont, 24}};

TEST_F(BarStyleTest, ADpiChangeMakesTheFaceAgainAndDeletesTheOldOne) {
    for (const FontCase& c : kFaces) {
        SCOPED_TRACE(c.name);
        screen().configure(240, 320, 96);
        HFONT first = c.font();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(c.font(), first);
        // Counted once the first font exists, so an equal count later means that each new font
        // came with one deletion.
        size_t live = liveGdiObjectCount();
        for (int dpi : {192, 96, 192}) {
            screen().configure(240, 320, dpi);
            ASSERT_NE(c.font(), nullptr);
            EXPECT_EQ(liveGdiObjectCount(), live) << "at " << dpi << " dpi";
        }
        // Relies on the loop having ended at 192 dpi. A negative lfHeight asks for a character
        // height in pixels, hence the minus sign below.
        Font* made = objectOf<Font>(c.font(), GdiObject::Kind::Font);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(-made->logFont.lfHeight, c.pixelsAt192);
    }
}

TEST_F(BarStyleTest, TheFacesAreDistinct) {
    EXPECT_NE(barFont(), menuFont());
}

}  // namespace
