#include "platform/backend/sdl_backend.h"

namespace platform {

std::unique_ptr<Backend> makeSdlBackend(int) {
    return nullptr;
}

}  // namespace platform
