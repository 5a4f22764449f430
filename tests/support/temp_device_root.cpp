/*
 * Switches the global device root to a new host folder for the object's lifetime and fills that
 * folder through plain host file calls.
 */
#include "tests/support/temp_device_root.h"

#include <filesystem>
#include <fstream>

#include "platform/system/device_root.h"
#include "tests/support/platform_test.h"

namespace testing_support {

TempDeviceRoot::TempDeviceRoot() : host_(makeTempDir()), previous_(platform::deviceRoot()) {
    platform::setDeviceRoot(host_);
}

TempDeviceRoot::~TempDeviceRoot() {
    // The old root returns before the folder goes, and the error code keeps a failed removal from
    // throwing out of the destructor.
    platform::setDeviceRoot(previous_);
    std::error_code ec;
    std::filesystem::remove_all(host_, ec);
}

std::string TempDeviceRoot::hostOf(std::string_view relative) const {
    return host_ + "/" + std::string(relative);
}

// The parent folder must exist already, as ofstream creates none.
void TempDeviceRoot::writeHostFile(std::string_view relative, std::string_view bytes) const {
    std::ofstream f(hostOf(relative), std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TempDeviceRoot::makeHostFolder(std::string_view relative) const {
    std::filesystem::create_directories(hostOf(relative));
}

}  // namespace testing_support
