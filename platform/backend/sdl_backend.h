// The desktop backend: a real window that shows the device screen.
#pragma once

#include <memory>

#include "platform/core/message_queue.h"

namespace platform {

// None when no display can be opened.
std::unique_ptr<Backend> makeSdlBackend(int zoom);

}  // namespace platform
