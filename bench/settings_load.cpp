// Loading the largest INI file the program accepts: 64 KB of short keys in one section. The
// loader's time grows with the square of the number of keys, which the size bound keeps small.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "config/settings.h"
#include "platform/system/device_root.h"
#include "tests/support/platform_test.h"

namespace {

std::string largestAcceptedIni() {
    std::string text = "[Macro]\n";
    for (int i = 0; text.size() + 16 <= Settings::kMaxIniBytes; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "k%06d = v\n", i);
        text += line;
    }
    text.resize(Settings::kMaxIniBytes, '\n');
    return text;
}

void LoadTheLargestAcceptedIni(benchmark::State& state) {
    testing_support::TempFolder device;
    platform::setDeviceRoot(device.path());
    std::ofstream(device.path() + "/large.ini", std::ios::binary) << largestAcceptedIni();
    for (auto _ : state) {
        Settings settings;
        if (!settings.load(u"\\large.ini")) state.SkipWithError("the file did not load");
    }
    platform::setDeviceRoot(".");
}
BENCHMARK(LoadTheLargestAcceptedIni)->Unit(benchmark::kMillisecond);

}  // namespace
