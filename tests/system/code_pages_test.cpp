#include <gtest/gtest.h>

#include "platform/api/platform.h"

namespace {

TEST(CodePages, SizesAreAskedFirstAndTheTerminatorCountsWithMinusOne) {
    const char utf8[] = "a\xea\xb0\x80\xf0\x9f\x98\x80";  // a, 가, an emoji
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0), 5);
    WCHAR wide[5];
    ASSERT_EQ(MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide, 5), 5);
    EXPECT_EQ(std::u16string(wide), u"a가😀");
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide, 4), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));

    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, wide, 4, nullptr, 0, nullptr, nullptr), 8);
    char back[9] = {};
    ASSERT_EQ(WideCharToMultiByte(CP_UTF8, 0, wide, -1, back, 9, nullptr, nullptr), 9);
    EXPECT_STREQ(back, utf8);
    EXPECT_EQ(WideCharToMultiByte(949, 0, wide, -1, back, 9, nullptr, nullptr), 0);
}

}  // namespace
