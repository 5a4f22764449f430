// A device root in a fresh temporary folder for one test; the previous root comes back and the
// folder is removed when it goes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace testing_support {

class TempDeviceRoot {
  public:
    TempDeviceRoot();
    ~TempDeviceRoot();
    TempDeviceRoot(const TempDeviceRoot&) = delete;
    TempDeviceRoot& operator=(const TempDeviceRoot&) = delete;

    const std::string& host() const { return host_; }
    // The host path of a device-relative name such as "My Documents/a.txt".
    std::string hostOf(std::string_view relative) const;
    void writeHostFile(std::string_view relative, std::string_view bytes) const;
    void makeHostFolder(std::string_view relative) const;
    // The desktop's data folder while this root lives ($XDG_DATA_HOME): its Trash is the
    // desktop's for the code under test.
    std::string desktopData() const { return host_ + "/.desktop-data"; }

  private:
    std::string host_;
    std::string previous_;
    std::optional<std::string> previousData_;
};

}  // namespace testing_support
