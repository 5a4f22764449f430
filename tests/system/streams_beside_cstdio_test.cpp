// The device's stream calls and the C library's, in one translation unit, in this order.
#include "platform/api/platform.h"
// The C library's headers come after the platform's on purpose: they name fclose themselves.
#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>

#include "tests/support/temp_device_root.h"

namespace {

TEST(TextStreams, LiveBesideTheCLibrarysStreams) {
    testing_support::TempDeviceRoot root;
    DeviceStream* device = _wfopen(u"\\a.txt", u"w");
    ASSERT_NE(device, nullptr);
    EXPECT_GE(fputws(u"device", device), 0);
    EXPECT_EQ(fclose(device), 0);

    FILE* host = std::fopen(root.hostOf("a.txt").c_str(), "r");
    ASSERT_NE(host, nullptr);
    char text[16] = {};
    EXPECT_NE(std::fgets(text, sizeof text, host), nullptr);
    EXPECT_EQ(fclose(host), 0);
    EXPECT_STREQ(text, "device");
}

}  // namespace
