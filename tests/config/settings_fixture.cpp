/*
 * Gives a test its own temporary folder and makes it the device root, so the device path \t.ini
 * and the host path root_/t.ini name one file. Text is written through the host path, and Settings
 * then loads it through the device path.
 */
#include "tests/config/settings_fixture.h"

#include <filesystem>
#include <fstream>

#include "config/utf8.h"
#include "platform/system/device_root.h"
#include "tests/support/platform_test.h"

namespace config_test {

void SettingsFixture::SetUp() {
    root_ = testing_support::makeTempDir();
    // Stops the setup before an empty path could become the device root.
    ASSERT_FALSE(root_.empty());
    platform::setDeviceRoot(root_);
}

void SettingsFixture::TearDown() {
    // Moves the root away before its folder is deleted.
    platform::setDeviceRoot(".");
    std::filesystem::remove_all(root_);
}

std::string SettingsFixture::hostOf(std::string_view relative) const {
    return root_ + "/" + std::string(relative);
}

void SettingsFixture::writeHostFile(std::string_view relative, std::string_view bytes) const {
    std::ofstream out(hostOf(relative), std::ios::binary);
    out << bytes;
}

std::string SettingsFixture::readHostFile(std::string_view relative) const {
    return testing_support::readFile(hostOf(relative));
}

bool SettingsFixture::loadText(Settings& settings, std::string_view text) const {
    writeHostFile("t.ini", text);
    return settings.load(u"\\t.ini");
}

std::string utf8(std::u16string_view text) {
    return config::utf8Of(text);
}

}  // namespace config_test
