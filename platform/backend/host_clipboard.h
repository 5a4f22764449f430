// The device's clipboard text as the desktop keeps it: UTF-8 with LF line ends outside,
// UTF-16 with CR LF inside.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string toDesktopText(std::u16string_view deviceText);
std::u16string toDeviceText(std::string_view desktopText);

// Connects the device's clipboard and primary selection to the desktop's through SDL;
// disconnectDesktopClipboard undoes it.
void connectDesktopClipboard();
void disconnectDesktopClipboard();

}  // namespace platform
