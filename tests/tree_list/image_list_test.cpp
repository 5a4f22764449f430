// Image lists and the program's item bitmaps: images cut from bitmaps, drawn at their size
// scaled with the dpi, keeping the finer pixels of a picture on a dense screen.
#include <gtest/gtest.h>

#include "platform/api/platform.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "tests/support/platform_test.h"

namespace {

// Runs at 192 dpi, twice the usual 96, so a 16-pixel image covers 32 screen pixels. The tests
// share one list of 16 by 16 images, made anew for each of them.
class ImageListTest : public testing_support::PlatformTest {
  protected:
    platform::SessionOptions sessionOptions() const override {
        platform::SessionOptions o = PlatformTest::sessionOptions();
        o.width = 480;
        o.height = 640;
        o.dpi = 192;
        return o;
    }
    void SetUp() override {
        PlatformTest::SetUp();
        // Must come before the first add, which loads its bitmaps by id from this table.
        RegisterResourceTable(nullptr, &programResources());
        list = ImageList_Create(16, 16, ILC_COLOR24, 1, 0);
        ASSERT_NE(list, nullptr);
    }
    void TearDown() override {
        ImageList_Destroy(list);
        PlatformTest::TearDown();
    }
    // Returns the index that ImageList_Add gives, or -1. The bitmap is deleted at once, so
    // whatever a test draws afterwards has to come from the list's own copy of the pixels.
    int add(WORD id) {
        HBITMAP bitmap = LoadBitmapW(nullptr, MAKEINTRESOURCEW(id));
        EXPECT_NE(bitmap, nullptr) << id;
        int index = ImageList_Add(list, bitmap, nullptr);
        DeleteObject(bitmap);
        return index;
    }
    HIMAGELIST list = nullptr;
};

// Turns a 0xAARRGGBB pixel into a COLORREF, which keeps red in the low byte, and drops the alpha:
// 0xFF102030 becomes RGB(0x10, 0x20, 0x30), or 0x00302010.
COLORREF colorOf(DWORD argb) {
    return RGB(static_cast<BYTE>(argb >> 16), static_cast<BYTE>(argb >> 8),
               static_cast<BYTE>(argb));
}

TEST_F(ImageListTest, TheProgramsBitmapsGoInOneImageEachAndOutliveTheirBitmaps) {
    EXPECT_EQ(add(kFolderBitmap), 0);
    EXPECT_EQ(add(kNotePadBitmap), 1);
    // Adding the same bitmap again gives a new index; the list does not look for duplicates.
    EXPECT_EQ(add(kNotePadBitmap), 2);
    EXPECT_EQ(ImageList_GetImageCount(list), 3);
    EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCEW(999)), nullptr);
}

TEST_F(ImageListTest, AWideBitmapGivesAnImagePerWidthAndANarrowOneNone) {
    HBITMAP wide = CreateCompatibleBitmap(nullptr, 32, 16);
    HBITMAP narrow = CreateCompatibleBitmap(nullptr, 8, 16);
    // The width decides the number of images: 32 / 16 gives two, and the call returns the index of
    // the first. The narrow bitmap gives 8 / 16, which is none, so it fails with -1 just as a null
    // bitmap does.
    EXPECT_EQ(ImageList_Add(list, wide, nullptr), 0);
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    EXPECT_EQ(ImageList_Add(list, narrow, nullptr), -1);
    EXPECT_EQ(ImageList_Add(list, nullptr, nullptr), -1);
    DeleteObject(wide);
    DeleteObject(narrow);
}

// A handle stays recognisable as dead after its list is destroyed: adding gives -1, a second
// destroy gives FALSE and the count is 0. A list with a zero width is not created at all.
TEST_F(ImageListTest, ADestroyedListIsRefused) {
    HIMAGELIST gone = ImageList_Create(16, 16, ILC_COLOR24, 1, 0);
    ASSERT_TRUE(ImageList_Destroy(gone));
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 16, 16);
    EXPECT_EQ(ImageList_Add(gone, bitmap, nullptr), -1);
    EXPECT_FALSE(ImageList_Destroy(gone));
    EXPECT_EQ(ImageList_GetImageCount(gone), 0);
    DeleteObject(bitmap);
    EXPECT_EQ(ImageList_Create(0, 16, ILC_COLOR24, 1, 0), nullptr);
}

TEST_F(ImageListTest, TheClassesNeedNoSetUpButTheRecordIsChecked) {
    INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX),
                              ICC_TREEVIEW_CLASSES | ICC_LISTVIEW_CLASSES};
    EXPECT_TRUE(InitCommonControlsEx(&init));
    // A size smaller than the record has to be refused, even though the class flags are still
    // valid.
    init.dwSize = 4;
    EXPECT_FALSE(InitCommonControlsEx(&init));
    EXPECT_FALSE(InitCommonControlsEx(nullptr));
    WNDCLASSW info{};
    EXPECT_TRUE(GetClassInfoW(nullptr, WC_TREEVIEWW, &info));
    EXPECT_TRUE(GetClassInfoW(nullptr, WC_LISTVIEWW, &info));
}

// At 192 dpi the 16-pixel image is drawn 32 pixels wide from the folder's 32-pixel picture,
// so a line one fine pixel high shows as one screen pixel, not smeared over two.
TEST_F(ImageListTest, ImagesAreDrawnScaledWithTheDpiFromTheirFinerPixels) {
    ASSERT_EQ(add(kFolderBitmap), 0);
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP target = CreateCompatibleBitmap(hdc, 40, 40);
    HGDIOBJ old = SelectObject(hdc, target);
    RECT all{0, 0, 40, 40};
    FillRect(hdc, &all, GetSysColorBrush(COLOR_WINDOW));
    ASSERT_TRUE(ImageList_Draw(list, 0, hdc, 4, 4, ILD_NORMAL));
    // The picture is stored row by row, 32 pixels wide, and is drawn at (4, 4). For x = 10 and y =
    // 12 the source is fine[12 * 32 + 10], or fine[394], and the screen pixel is (14, 16).
    const DWORD* fine = folderBitmap().picture->pixels;
    for (int y : {12, 13, 14, 15, 20}) {
        for (int x : {3, 10, 28}) {
            EXPECT_EQ(GetPixel(hdc, 4 + x, 4 + y), colorOf(fine[y * 32 + x])) << x << "," << y;
        }
    }
    // The drawn image covers offsets 0 to 31, so offset 33 must still show the window colour.
    EXPECT_EQ(GetPixel(hdc, 4 + 33, 4 + 20), GetSysColor(COLOR_WINDOW)) << "32 pixels wide";
    EXPECT_FALSE(ImageList_Draw(list, 1, hdc, 0, 0, ILD_NORMAL));
    // The old bitmap goes back first, because GDI does not delete a bitmap that is still selected
    // into a device context.
    SelectObject(hdc, old);
    DeleteObject(target);
    DeleteDC(hdc);
}

TEST_F(ImageListTest, AMaskMakesItsWhitePixelsClear) {
    HIMAGELIST masked = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 0);
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP image = CreateCompatibleBitmap(hdc, 16, 16);
    HBITMAP mask = CreateCompatibleBitmap(hdc, 16, 16);
    HGDIOBJ old = SelectObject(hdc, image);
    RECT all{0, 0, 16, 16};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(hdc, &all, red);
    SelectObject(hdc, mask);
    FillRect(hdc, &all, GetStockObject(BLACK_BRUSH));
    // White in the left 8 of 16 columns clears that half. Doubled by the dpi, it covers screen
    // columns 0 to 15, so x = 4 shows the green background, while x = 24 comes from image column
    // 12 and is red.
    RECT left{0, 0, 8, 16};
    FillRect(hdc, &left, GetStockObject(WHITE_BRUSH));
    ASSERT_EQ(ImageList_Add(masked, image, mask), 0);
    HBITMAP target = CreateCompatibleBitmap(hdc, 40, 40);
    SelectObject(hdc, target);
    RECT back{0, 0, 40, 40};
    HBRUSH green = CreateSolidBrush(RGB(0, 128, 0));
    FillRect(hdc, &back, green);
    ImageList_Draw(masked, 0, hdc, 0, 0, ILD_TRANSPARENT);
    EXPECT_EQ(GetPixel(hdc, 4, 10), RGB(0, 128, 0)) << "white in the mask: the background shows";
    EXPECT_EQ(GetPixel(hdc, 24, 10), RGB(255, 0, 0));
    SelectObject(hdc, old);
    for (HGDIOBJ o : {image, mask, target, red, green}) DeleteObject(o);
    DeleteDC(hdc);
    ImageList_Destroy(masked);
}

}  // namespace
