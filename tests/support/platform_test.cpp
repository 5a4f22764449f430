/*
 * Starts and ends a platform session around each test and runs scripts against it. runScript
 * parses the whole script first, then lets a HeadlessBackend drive an ordinary message loop until
 * a quit message carries the exit code back. The file helpers below it work on the host's own
 * files and need no session.
 */
#include "tests/support/platform_test.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/api/window.h"
#include "platform/backend/command_line.h"
#include "platform/backend/headless.h"
#include "platform/core/message_queue.h"

namespace testing_support {

using namespace platform;

void PlatformTest::SetUp() {
    startSession(sessionOptions());
}

void PlatformTest::TearDown() {
    endSession();
}

SessionOptions PlatformTest::sessionOptions() const {
    SessionOptions o;
    o.width = 240;
    o.height = 320;
    o.dpi = 96;
    o.clockStart = parseClock("2009-11-26T14:05:09");
    return o;
}

std::string PlatformTest::runScript(std::string_view script, int* exitCode) {
    auto parsed = parseScript(script);
    // A parse error ends the run before any line takes effect.
    if (auto* error = std::get_if<ScriptError>(&parsed)) {
        ADD_FAILURE() << "script line " << error->line << ": " << error->message;
        if (exitCode) *exitCode = 2;
        return "";
    }
    std::ostringstream out;
    auto runner =
        std::make_unique<ScriptRunner>(std::get<std::vector<ScriptLine>>(std::move(parsed)), out);
    HeadlessBackend backend(std::move(runner), [](int code) { PostQuitMessage(code); });
    // The new backend lives on the stack, so the earlier one must be back in place before this
    // returns.
    Backend* previous = platform::backend();
    setBackend(&backend);
    MSG msg{};
    // GetMessageW gives 0 for WM_QUIT, whose wParam is the code that the callback passed to
    // PostQuitMessage.
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    setBackend(previous);
    if (exitCode) *exitCode = static_cast<int>(msg.wParam);
    return out.str();
}

void PlatformTest::pump() {
    runUntilIdle();
}

HWND PlatformTest::makeParentWindow(LPCWSTR title, HBRUSH background) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"Parent";
    wc.hbrBackground = background;
    RegisterClassW(&wc);
    return CreateWindowExW(0, u"Parent", title, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
}

std::string readFile(const std::string& path) {
    // Binary mode keeps the bytes as they are; a file that cannot be opened gives an empty string.
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string makeTempDir() {
    const char* base = getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/brenquil-test-XXXXXX";
    // mkdtemp fills in the six X characters in place. On failure the path is empty, which the
    // destructor of TempFolder checks for.
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

TempFolder::~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
