/*
 * Checks that a PatternExpander built without a clock function fills its tokens from the device's
 * local time, here 14:05:09 on 26 November 2009.
 */
#include <gtest/gtest.h>

#include <string>

#include "store/pattern_expander.h"
#include "tests/support/platform_test.h"

namespace {

class PatternExpanderClock : public testing_support::PlatformTest {};

TEST_F(PatternExpanderClock, ReadsTheDevicesLocalTime) {
    PatternExpander e;
    WCHAR out[64];
    e.expand(u"[YYYY]-[MM]-[DD] [WEEKDAY] [hh]:[mm]:[ss]", out, 64);
    EXPECT_EQ(std::u16string(out), u"2009-11-26 Thursday 14:05:09");
}

}  // namespace
