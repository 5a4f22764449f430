// The desktop module's one entry, looked up by name when the program opens a window.
#include "platform/backend/desktop_module.h"
#include "platform/backend/sdl_backend.h"

extern "C" __attribute__((visibility("default"))) platform::Backend* brenquilDesktopBackend(
    int zoom) {
    return platform::makeSdlBackend(zoom).release();
}
