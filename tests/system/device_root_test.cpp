#include "platform/system/device_root.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/text.h"
#include "tests/support/temp_device_root.h"

namespace {

using platform::hostPathOf;
using testing_support::TempDeviceRoot;

TEST(DeviceRoot, PathsThatCouldLeaveTheRootAreRefused) {
    TempDeviceRoot root;
    const std::u16string refused[] = {
        u"",
        u"relative\\a.txt",
        u"..\\a.txt",
        u"\\..",
        u"\\..\\etc\\passwd",
        u"\\My Documents\\..\\..\\x",
        u"\\My Documents\\.\\a.txt",
        u"\\.",
        u"\\a/../../b",
        u"\\My Documents\\a/b.txt",
        u"\\My Documents\\\\a.txt",
        u"\\a:b",
        u"\\a*",
        u"\\a?",
        u"\\a\"b",
        u"\\a<b>",
        u"\\a|b",
        u"\\a\tb",
        std::u16string(u"\\a\0b", 4),
        std::u16string(u"\\a") + char16_t(0xD800),
        u"\\" + std::u16string(259, u'x'),
    };
    for (const std::u16string& path : refused) {
        SCOPED_TRACE(platform::toUtf8(path));
        EXPECT_FALSE(hostPathOf(path).has_value());
    }
}

TEST(DeviceRoot, DevicePathsMapBelowTheRoot) {
    TempDeviceRoot root;
    struct Case {
        std::u16string device;
        std::string host;
    };
    const Case cases[] = {
        {u"\\", root.host()},
        {u"\\My Documents", root.hostOf("My Documents")},
        {u"\\My Documents\\", root.hostOf("My Documents")},
        {u"\\My Documents\\메모.txt", root.hostOf("My Documents/메모.txt")},
        {u"\\...txt", root.hostOf("...txt")},
        {u"\\a..b", root.hostOf("a..b")},
        {u"\\" + std::u16string(258, u'x'), root.hostOf(std::string(258, 'x'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.device));
        EXPECT_EQ(hostPathOf(c.device), c.host);
    }
}

TEST(DeviceRoot, HostNamesADevicePathCannotExpressHaveNoDeviceName) {
    const std::string hidden[] = {"a\\b", "a:b", "\xff\xfe", "\xed\xa0\x80", ".", "..", ""};
    for (const std::string& name : hidden) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(platform::deviceNameOf(name).has_value());
    }
    EXPECT_EQ(platform::deviceNameOf("메모.txt"), u"메모.txt");
    EXPECT_EQ(platform::deviceNameOf(".registry"), u".registry");
}

}  // namespace
