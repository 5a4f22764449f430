// A device root in a fresh temporary folder for one test; the previous root comes back and the
// folder is removed when it goes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace testing_support {

// While it lives, $XDG_DATA_HOME is the folder given, so what the code under test deletes goes
// to a Trash of the test's own, never the desktop's.
class DesktopDataIn {
  public:
    explicit DesktopDataIn(const std::string& folder);
    ~DesktopDataIn();
    DesktopDataIn(const DesktopDataIn&) = delete;
    DesktopDataIn& operator=(const DesktopDataIn&) = delete;

  private:
    std::optional<std::string> previous_;
};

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
    DesktopDataIn data_;
};

}  // namespace testing_support
