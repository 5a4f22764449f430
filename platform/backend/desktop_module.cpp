/*
 * Finds the desktop module on disk, opens it with dlopen and calls the maker it exports. The
 * candidate places are tried in order, and the first file that exists decides the outcome, whether
 * it loads or not.
 */
#include "platform/backend/desktop_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace platform {

namespace {
constexpr const char* kModuleName = "brenquil-desktop.so";

// Installed, in the program's own library folder; in a build folder, beside the program.
std::vector<std::filesystem::path> placesOfModule() {
    std::error_code ec;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    std::filesystem::path folder = program.parent_path();
    // An absolute module folder replaces the program's folder in this join; a relative one is
    // resolved against it, with any ".." folded away.
    return {(folder / BRENQUIL_DESKTOP_MODULE_DIR / kModuleName).lexically_normal(),
            folder / kModuleName};
}
}  // namespace

std::unique_ptr<Backend> loadDesktopBackend(int zoom) {
    std::string why = "not found beside the program";
    for (const std::filesystem::path& place : placesOfModule()) {
        if (access(place.c_str(), F_OK) != 0) continue;
        // Never closed: the backend's code runs until the process ends.
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        auto* make =
            module ? reinterpret_cast<DesktopBackendMaker*>(dlsym(module, kDesktopBackendEntry))
                   : nullptr;
        // The maker gives a bare pointer, owned from here on by the caller; it may be null.
        if (make) return std::unique_ptr<Backend>(make(zoom));
        why = place.string() + ": " + dlerror();
        // A module that exists but fails ends the search, so the message keeps its real cause.
        break;
    }
    std::cerr << "brenquil: cannot load the desktop backend " << kModuleName << " (" << why << ")"
              << std::endl;
    return nullptr;
}

}  // namespace platform
