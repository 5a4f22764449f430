#include "tests/support/temp_device_root.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/system/device_root.h"
#include "tests/support/platform_test.h"

namespace testing_support {

TempDeviceRoot::TempDeviceRoot() : host_(makeTempDir()), previous_(platform::deviceRoot()) {
    platform::setDeviceRoot(host_);
    // What a test deletes goes to a Trash of its own, never the desktop's.
    const char* data = getenv("XDG_DATA_HOME");
    previousData_ = data ? std::optional<std::string>(data) : std::nullopt;
    setenv("XDG_DATA_HOME", desktopData().c_str(), 1);
}

TempDeviceRoot::~TempDeviceRoot() {
    platform::setDeviceRoot(previous_);
    if (previousData_)
        setenv("XDG_DATA_HOME", previousData_->c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    std::error_code ec;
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
