/*
 * Checks the device's local time against the tests' virtual clock, and the string comparison calls
 * against a table of expected orders. The clock is moved by hand, so the times are exact.
 */
#include <gtest/gtest.h>

#include "platform/api/files.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "tests/support/platform_test.h"

namespace {

class LocalTime : public testing_support::PlatformTest {};

TEST_F(LocalTime, ReadsTheVirtualClock) {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    EXPECT_EQ(t.wYear, 2009);
    EXPECT_EQ(t.wMonth, 11);
    EXPECT_EQ(t.wDay, 26);
    EXPECT_EQ(t.wDayOfWeek, 4) << "Thursday";
    EXPECT_EQ(t.wHour, 14);
    EXPECT_EQ(t.wMinute, 5);
    EXPECT_EQ(t.wSecond, 9);
    EXPECT_EQ(t.wMilliseconds, 0);
    // Ten hours and a little later it is Friday.
    platform::deviceClock().advanceTo(platform::deviceClock().nowMs() + 10 * 3600 * 1000 +
                                      51 * 1000 + 250);
    GetLocalTime(&t);
    EXPECT_EQ(t.wDay, 27);
    EXPECT_EQ(t.wDayOfWeek, 5);
    EXPECT_EQ(t.wHour, 0);
    EXPECT_EQ(t.wMinute, 6);
    EXPECT_EQ(t.wSecond, 0);
    EXPECT_EQ(t.wMilliseconds, 250);
}

// Reduces a result to -1, 0 or 1, as only its sign is compared.
int sign(int n) {
    return (n > 0) - (n < 0);
}

TEST(StringCompare, CollatesRatherThanComparingCodeUnits) {
    struct Case {
        LPCWSTR a;
        LPCWSTR b;
        int caseSensitive;
        int ignoringCase;
    };
    // Lower case sorts before upper only when the strings are otherwise equal, hence "a" before
    // "A" yet also before "B". A null string equals an empty one.
    const Case cases[] = {
        {u"A", u"Z", -1, -1},      {u"a.txt", u"b.txt", -1, -1},
        {u"a", u"B", -1, -1},  // code-unit order would put B first
        {u"a", u"A", -1, 0},       {u"New file.txt", u"new FILE.TXT", 1, 0},
        {u"가나", u"나", -1, -1},  {u"same", u"same", 0, 0},
        {u"", u"x", -1, -1},       {nullptr, u"", 0, 0},
        {u"a.txt", u".TXT", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::toUtf8(platform::viewOf(c.a)) + " / " +
                     platform::toUtf8(platform::viewOf(c.b)));
        EXPECT_EQ(sign(lstrcmpW(c.a, c.b)), c.caseSensitive);
        // Swapping the arguments must flip the sign, and equal strings stay at 0.
        EXPECT_EQ(sign(lstrcmpW(c.b, c.a)), -c.caseSensitive);
        EXPECT_EQ(sign(lstrcmpiW(c.a, c.b)), c.ignoringCase);
    }
}

}  // namespace
