// The screen composed from the windows' own surfaces, and its resizing.
#include "platform/core/screen.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <map>

#include "platform/api/platform.h"
#include "tests/support/platform_test.h"

namespace {

// Builds plain coloured windows, composes the screen and reads single pixels back to see which
// window shows at a point; a second test follows a change of screen size. The colours come from
// the class background brush, so a test has to pump after creating, hiding or moving a window and
// before it reads a pixel.
class ScreenTest : public testing_support::PlatformTest {
  protected:
    // Brushes outlive the sessions, like the program's own, so each colour is made once.
    static HBRUSH brushOf(COLORREF color) {
        static auto* brushes = new std::map<COLORREF, HBRUSH>;
        // Indexing the map adds a null entry for a new colour, and that null is what leads to the
        // brush being made.
        HBRUSH& b = (*brushes)[color];
        if (!b) b = CreateSolidBrush(color);
        return b;
    }
    static HWND window(const char16_t* cls, COLORREF color, DWORD style, int x, int y, int w, int h,
                       HWND parent) {
        WNDCLASSW wc{};
        // The class is registered on first use, so color counts only then; a later window of the
        // same class keeps the first brush.
        if (!GetClassInfoW(nullptr, cls, &wc)) {
            wc.lpfnWndProc = DefWindowProcW;
            wc.hbrBackground = brushOf(color);
            wc.lpszClassName = cls;
            RegisterClassW(&wc);
        }
        return CreateWindowExW(0, cls, u"", style | WS_VISIBLE, x, y, w, h, parent, nullptr,
                               nullptr, nullptr);
    }
    static long pixel(int x, int y) {
        cairo_surface_t* s = platform::screen().compose();
        // The stride counts bytes, so the row is found on the byte pointer and x then steps over
        // whole 32-bit pixels. The mask drops the top byte, leaving red in the high bits, the
        // reverse of COLORREF: RGB(255, 0, 0) reads as 0xFF0000.
        const unsigned char* row =
            cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        return static_cast<long>(reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF);
    }
};

TEST_F(ScreenTest, ChildrenDrawOverTheirParentClippedToItAndHiddenOnesNotAtAll) {
    HWND top = window(u"Red", RGB(255, 0, 0), 0, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                      CW_USEDEFAULT, nullptr);
    HWND green = window(u"Green", RGB(0, 255, 0), WS_CHILD, 200, 10, 100, 20, top);
    HWND blue = window(u"Blue", RGB(0, 0, 255), WS_CHILD, 0, 100, 20, 20, top);
    pump();
    // Child positions count from the parent's corner at 0,26. Green therefore covers y 36 to 56
    // from x 200, and blue y 126 to 146 from x 0.
    EXPECT_EQ(pixel(5, 50), 0xFF0000);
    EXPECT_EQ(pixel(210, 40), 0x00FF00);
    EXPECT_EQ(pixel(5, 130), 0x0000FF);
    ShowWindow(blue, SW_HIDE);
    pump();
    EXPECT_EQ(pixel(5, 130), 0xFF0000);
    // A child's pixels outside its parent stay hidden behind the parent's edge.
    MoveWindow(green, -50, 10, 100, 20, TRUE);
    pump();
    // Green now runs from x -50 to 50, so x 5 lies in the part that is still visible.
    EXPECT_EQ(pixel(5, 40), 0x00FF00);
}

TEST_F(ScreenTest, ResizingTheScreenResizesFullScreenWindowsAndTheTopBar) {
    static int sizes = 0;
    sizes = 0;
    HWND top = window(u"Red", RGB(255, 0, 0), 0, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                      CW_USEDEFAULT, nullptr);
    // Shortened by a bar's height, as the program's main window is.
    MoveWindow(top, 0, 26, 240, 268, FALSE);
    static WNDPROC previous;
    // The procedure is replaced after the MoveWindow above, so sizes counts just the WM_SIZE
    // caused by the screen change.
    previous = reinterpret_cast<WNDPROC>(SetWindowLongW(
        top, GWL_WNDPROC,
        reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            if (m == WM_SIZE) ++sizes;
            return CallWindowProcW(previous, h, m, w, l);
        })));
    platform::screen().resize(320, 240);
    RECT r;
    GetWindowRect(top, &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 26);
    EXPECT_EQ(r.right, 320);
    // The window ended at 294, 26 short of the old height of 320. It keeps that gap at the new
    // height: 240 - 26 = 214.
    EXPECT_EQ(r.bottom, 214);
    EXPECT_EQ(sizes, 1);
    std::string out = runScript("dump\n");
    EXPECT_NE(out.find("\"class\":\"TopBar\",\"id\":0,\"text\":\"\",\"rect\":[0,0,320,26]"),
              std::string::npos)
        << out;
}

}  // namespace
