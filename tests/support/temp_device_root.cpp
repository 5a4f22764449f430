/*
 * Swaps the device root and $XDG_DATA_HOME for a test's own and puts the old values back on
 * destruction, so nested objects must end in reverse order.
 */
#include "tests/support/temp_device_root.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/system/device_root.h"
#include "tests/support/platform_test.h"

namespace testing_support {

DesktopDataIn::DesktopDataIn(const std::string& folder) {
    const char* data = getenv("XDG_DATA_HOME");
    if (data) previous_ = data;
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
}

DesktopDataIn::~DesktopDataIn() {
    // An unset variable is kept apart from an empty one, and is unset again.
    if (previous_)
        setenv("XDG_DATA_HOME", previous_->c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

// The members initialise in declaration order, and desktopData() needs host_ to be filled first.
TempDeviceRoot::TempDeviceRoot()
    : host_(makeTempDir()), previous_(platform::deviceRoot()), data_(desktopData()) {
    platform::setDeviceRoot(host_);
}

TempDeviceRoot::~TempDeviceRoot() {
    platform::setDeviceRoot(previous_);
    std::error_code ec;
    // The error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(host_, ec);
}

std::string TempDeviceRoot::hostOf(std::string_view relative) const {
    return host_ + "/" + std::string(relative);
}

void TempDeviceRoot::writeHostFile(std::string_view relative, std::string_view bytes) const {
    std::ofstream f(hostOf(relative), std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TempDeviceRoot::makeHostFolder(std::string_view relative) const {
    std::filesystem::create_directories(hostOf(relative));
}

}  // namespace testing_support
