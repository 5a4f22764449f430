// Other running instances on the same device root: FindWindowW and SetForegroundWindow reach
// their windows through a small local socket that each instance serves while it waits for input.
#pragma once

#include <string>
#include <string_view>

#include "platform/api/window.h"

namespace platform {

void startInstanceServer(const std::string& deviceRootHostPath);
void stopInstanceServer();
int instanceServerFd();              // -1 when not serving
void serveInstances(int timeoutMs);  // answers requests that arrive within the time

// One instance per device root: an exclusive lock on a file in the private runtime folder, held
// until the process ends. False when another process holds it.
bool lockDeviceRoot(const std::string& deviceRootHostPath);

// Hands a start's request (a resolved memo file, or none) to the instance that holds the lock,
// waiting only for its receipt while it lives. True once it took the request; false when the
// lock came free (that instance ended), which this process then holds.
bool handOverToLockHolder(const std::string& hostFile);

bool isRemoteHandle(HWND hwnd);
HWND remoteFindWindow(std::u16string_view className, std::u16string_view title, bool anyTitle);
bool remoteSetForeground(HWND hwnd);

// Local top-level window of that class (any case) and exact title; nullptr when none.
HWND localFindWindow(std::u16string_view className, std::u16string_view title, bool anyClass,
                     bool anyTitle);

}  // namespace platform
