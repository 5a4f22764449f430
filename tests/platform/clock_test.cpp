// The one clock: ticks, timers and the device's local time.
#include <gtest/gtest.h>

#include "platform/api/platform.h"
#include "tests/support/platform_test.h"

namespace {

class ClockTest : public testing_support::PlatformTest {};

// Programs keep "0" for "no press pending", as a device that has been running never shows it.
TEST_F(ClockTest, TheTickCountIsNotZeroAtStartAndTheLocalTimeIsTheStartTime) {
    DWORD start = GetTickCount();
    EXPECT_NE(start, 0u);
    SYSTEMTIME t{};
    GetLocalTime(&t);
    EXPECT_EQ(t.wYear, 2009);
    EXPECT_EQ(t.wMonth, 11);
    EXPECT_EQ(t.wDay, 26);
    EXPECT_EQ(t.wHour, 14);
    EXPECT_EQ(t.wMinute, 5);
    EXPECT_EQ(t.wSecond, 9);
    EXPECT_EQ(t.wMilliseconds, 0);
    runScript("wait 1500\n");
    EXPECT_EQ(GetTickCount() - start, 1500u);
    GetLocalTime(&t);
    EXPECT_EQ(t.wSecond, 10);
    EXPECT_EQ(t.wMilliseconds, 500);
}

}  // namespace
