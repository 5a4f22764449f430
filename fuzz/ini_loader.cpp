// Feeds arbitrary INI files to the settings loader, then saves and reloads what loaded: a file
// the program wrote must always load again, every written value back exactly as the save wrote
// it (cut short only where its line would be too long or its quotes demand).
#include <iniparser.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "config/ini_format.h"
#include "config/settings.h"
#include "platform/system/device_root.h"

namespace {
const std::string& fuzzRoot() {
    static const std::string root = [] {
        char pattern[] = "/tmp/brenquil-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) abort();  // no folder to work in
        platform::setDeviceRoot(made);
        return std::string(made);
    }();
    static const bool removedAtExit =
        std::atexit([] { std::filesystem::remove_all(fuzzRoot()); }) == 0;
    (void)removedAtExit;
    return root;
}

void check(bool condition, const char* what, const char* key = "") {
    if (condition) return;
    std::fprintf(stderr, "failed: %s %s\n", what, key);
    abort();
}

// What the save writes for the value of that key, as the loader reads it back.
std::string writtenValueOf(const char* key, const char* value) {
    std::string_view name(key);
    name.remove_prefix(std::min(name.size(), name.find(':') + 1));
    bool looksLikeSection = !name.empty() && name.front() == '[';
    return config::loadedFormOf(
        config::savedFormOf(value, config::valueOffsetOf(name), looksLikeSection));
}

// Every key the reloaded store holds was in the saved store, with the value the save wrote.
// A section entry may be new: a store without sections is saved with the sections its keys name.
void checkReloaded(const dictionary* saved, const dictionary* reloaded) {
    for (ssize_t i = 0; i < reloaded->size; ++i) {
        const char* key = reloaded->key[i];
        if (!key || !reloaded->val[i]) continue;
        check(iniparser_find_entry(saved, key) == 1, "reloaded key was not saved:", key);
        const char* before = iniparser_getstring(saved, key, nullptr);
        const char* after = reloaded->val[i];
        if (!before || !after) continue;
        check(writtenValueOf(key, before) == after, "reloaded value differs:", key);
    }
}

int quiet(const char*, ...) {
    return 0;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The loader's own diagnostics would flood the run.
    iniparser_set_error_callback(quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string& root = fuzzRoot();
    {
        std::ofstream out(root + "/in.ini", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Settings settings;
    if (!settings.load(u"\\in.ini")) return 0;
    settings.setString("Macro:macro.macro1", std::u16string(settings.macroDate) + u" ;# \\");
    check(settings.save(), "save");
    Settings reloaded;
    check(reloaded.load(u"\\in.ini"), "reload");
    checkReloaded(settings.ini, reloaded.ini);
    return 0;
}
