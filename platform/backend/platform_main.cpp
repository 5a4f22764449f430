// The host's main: command line, device root, backend, then the program's entry.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/api/entry.h"
#include "platform/backend/command_line.h"
#include "platform/backend/desktop_module.h"
#include "platform/backend/headless.h"
#include "platform/backend/session.h"
#include "platform/backend/start_arguments.h"
#include "platform/base/text.h"
#include "platform/core/activation.h"
#include "platform/core/end_signals.h"
#include "platform/core/instances.h"
#include "platform/gdi/text_engine.h"
#include "platform/system/device_root.h"

using namespace platform;

namespace {
bool hasDisplay() {
    const char* x = getenv("DISPLAY");
    const char* w = getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// A script is what a person would type, far less than this; the bound keeps a stream without
// end, such as /dev/zero, from taking all memory.
constexpr size_t kMaxScriptBytes = 16 << 20;

// All of the stream; none when reading fails or it is longer than the bound.
std::optional<std::string> readAll(std::istream& in) {
    std::string text;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        if (text.size() > kMaxScriptBytes) {
            errno = EFBIG;
            return std::nullopt;
        }
    }
    if (in.bad()) return std::nullopt;
    return text;
}

std::optional<std::string> readScript(const std::string& name) {
    if (name == "-") return readAll(std::cin);
    // A folder opens as a stream that reads nothing.
    std::error_code ec;
    if (std::filesystem::is_directory(name, ec)) {
        errno = EISDIR;
        return std::nullopt;
    }
    errno = 0;
    std::ifstream f(name, std::ios::binary);
    if (!f) return std::nullopt;
    return readAll(f);
}

[[noreturn]] void endProcess(int code) {
    stopInstanceServer();
    std::cout.flush();
    fflush(nullptr);
    _exit(code);
}

// The script's text: empty without one; none when it cannot be read.
std::optional<std::string> scriptOf(const CommandLine& line) {
    if (line.script.empty()) return std::string();
    return readScript(line.script);
}

std::unique_ptr<Backend> headlessBackend(const std::string& text) {
    auto parsed = parseScript(text);
    if (auto* error = std::get_if<ScriptError>(&parsed)) {
        reportScriptError(*error);
        endProcess(2);
    }
    auto runner = std::make_unique<ScriptRunner>(
        std::get<std::vector<ScriptLine>>(std::move(parsed)), std::cout);
    return std::make_unique<HeadlessBackend>(std::move(runner), [](int code) { endProcess(code); });
}

// Why the root cannot be used as the device's file system; empty when it can.
std::string rootProblem(const std::string& root) {
    std::error_code made, ec;
    std::filesystem::create_directories(root, made);
    if (std::filesystem::is_directory(root, ec)) return "";
    if (std::filesystem::exists(root, ec)) return strerror(ENOTDIR);
    return made ? made.message() : strerror(ENOENT);
}

// A root that takes no writes would otherwise look normal while nothing is saved.
void reportUnwritableRoot(const std::string& root) {
    if (access(root.c_str(), W_OK) == 0) return;
    std::cerr << "brenquil: device root " << root << " cannot be written (" << strerror(errno)
              << "): memos and settings will not be saved" << std::endl;
}

constexpr const char* kHeadlessHint =
    "brenquil: to run without a display, use --headless --script FILE";
}  // namespace

int PlatformMain(int argc, char** argv, WinMainProc entry) {
    auto parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (auto* problem = std::get_if<std::string>(&parsed)) {
        std::cerr << "brenquil: " << *problem << "\n" << usageText();
        return 2;
    }
    CommandLine line = std::get<CommandLine>(parsed);
    if (line.help) {
        std::cout << usageText() << "\n" << helpText();
        return 0;
    }
    if (line.version) {
        std::cout << "brenquil " BRENQUIL_VERSION "\n";
        return 0;
    }
    // Everything that can refuse the start is checked before the root is written to.
    std::optional<std::string> script = scriptOf(line);
    if (!script) {
        std::cerr << "brenquil: cannot read script " << line.script << " ("
                  << strerror(errno ? errno : EIO) << ")" << std::endl;
        return 2;
    }
    // A script drives the program as a person would, so it always runs headless.
    bool headless = line.headless || !line.script.empty();
    if (!headless && !hasDisplay()) {
        std::cerr << "brenquil: no desktop display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n"
                  << kHeadlessHint << std::endl;
        return 1;
    }
    std::string root = resolveDeviceRoot(line);
    if (std::string problem = rootProblem(root); !problem.empty()) {
        std::cerr << "brenquil: cannot use device root " << root << " (" << problem << ")"
                  << std::endl;
        return 1;
    }
    auto files = resolveStartFiles(line, root);
    if (auto* problem = std::get_if<std::string>(&files)) {
        std::cerr << "brenquil: " << *problem << std::endl;
        return 2;
    }
    // Before anything is written: one instance per root, and a later start only hands over.
    const StartFiles& given = std::get<StartFiles>(files);
    if (!lockDeviceRoot(root) && handOverToLockHolder(given.memoFile)) {
        std::cerr << "brenquil: already running on " << root << "; brought it to the front"
                  << (given.notesFolder.empty() || !given.memoFile.empty()
                          ? ""
                          : " (it keeps its own memo folder)")
                  << std::endl;
        return 0;
    }
    setStartFiles(given);
    reportUnwritableRoot(root);

    // Before any thread starts, so that every thread leaves the signals to the loop.
    watchEndSignals();
    startFontSetUp();
    SessionOptions options;
    options.width = line.width;
    options.height = line.height;
    options.dpi = line.dpi;
    options.deviceRoot = root;
    options.virtualClock = headless;
    options.clockStart = line.clock;
    options.serveInstances = true;
    startSession(options);

    std::unique_ptr<Backend> backend =
        headless ? headlessBackend(*script) : loadDesktopBackend(line.zoom);
    if (!backend) {
        std::cerr << kHeadlessHint << std::endl;
        stopInstanceServer();
        return 1;
    }
    setBackend(backend.get());

    std::u16string commandLine;
    for (int i = 1; i < argc; ++i) commandLine += (i > 1 ? u" " : u"") + fromUtf8(argv[i]);
    int code = entry(reinterpret_cast<HINSTANCE>(1), nullptr, commandLine.data(), 1);
    if (raisedAnotherInstance()) {
        std::cerr << "brenquil: already running on " << root << "; brought it to the front"
                  << std::endl;
    }
    // A program that ended by itself returns, so its objects are destroyed in order at exit.
    stopInstanceServer();
    // Threads that still post find no backend to wake once it goes.
    setBackend(nullptr);
    stopWatchingEndSignals();
    return code;
}
