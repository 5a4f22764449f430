// The desktop backend lives in a module of its own, loaded only when the program opens a
// window, so that a headless run maps none of SDL, X or ibus.
#pragma once

#include <memory>

#include "platform/core/message_queue.h"

namespace platform {

// The name the module gives its maker, which returns none when no display can be opened.
inline constexpr const char* kDesktopBackendEntry = "brenquilDesktopBackend";
using DesktopBackendMaker = Backend*(int zoom);

// None (said on stderr) when the module cannot be loaded or no display can be opened.
std::unique_ptr<Backend> loadDesktopBackend(int zoom);

}  // namespace platform
