/*
 * Checks the conversions between UTF-16 and the UTF-8 and Korean code pages: the sizes reported
 * for a null buffer, the converted text, and what happens when room or a character is lacking.
 */
#include <gtest/gtest.h>

#include "platform/api/platform.h"

namespace {

TEST(CodePages, SizesAreAskedFirstAndTheTerminatorCountsWithMinusOne) {
    // The characters take 1 + 3 + 4 = 8 bytes in UTF-8 and 1 + 1 + 2 = 4 units in UTF-16, so the
    // terminator makes 9 and 5.
    const char utf8[] = "a\xea\xb0\x80\xf0\x9f\x98\x80";  // a, 가, an emoji
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0), 5);
    WCHAR wide[5];
    ASSERT_EQ(MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide, 5), 5);
    EXPECT_EQ(std::u16string(wide), u"a가😀");
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide, 4), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));

    // An explicit length of 4 leaves the terminator out of the count.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, wide, 4, nullptr, 0, nullptr, nullptr), 8);
    char back[9] = {};
    ASSERT_EQ(WideCharToMultiByte(CP_UTF8, 0, wide, -1, back, 9, nullptr, nullptr), 9);
    EXPECT_STREQ(back, utf8);
    EXPECT_EQ(WideCharToMultiByte(1252, 0, wide, -1, back, 9, nullptr, nullptr), 0);
}

// The Korean code page as the memo reader reads it; a character it has no form for is '?'.
TEST(CodePages, TheKoreanCodePageBothWays) {
    const WCHAR wide[] = u"a가😀";
    BOOL usedDefault = FALSE;
    // One byte for a, two for 가, a single '?' for the emoji's surrogate pair, and the terminator.
    EXPECT_EQ(WideCharToMultiByte(CP_KOREAN, 0, wide, -1, nullptr, 0, nullptr, &usedDefault), 5);
    char bytes[5] = {};
    ASSERT_EQ(WideCharToMultiByte(CP_KOREAN, 0, wide, -1, bytes, 5, nullptr, &usedDefault), 5);
    EXPECT_STREQ(bytes, "a\xB0\xA1?");
    EXPECT_TRUE(usedDefault);
    // Converts just "a가", which also shows that the flag is set back to FALSE.
    ASSERT_EQ(WideCharToMultiByte(CP_KOREAN, 0, wide, 2, bytes, 5, nullptr, &usedDefault), 3);
    EXPECT_FALSE(usedDefault);
    WCHAR back[3] = {};
    ASSERT_EQ(MultiByteToWideChar(CP_KOREAN, 0, "\xB0\xA1\xB3\xAA", 4, back, 3), 2);
    EXPECT_EQ(std::u16string(back, 2), u"가나");
}

}  // namespace
