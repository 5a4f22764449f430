/*
 * Parses a script, then swaps in a headless backend that plays it while body runs, and puts the
 * former backend back afterwards. A script that does not parse fails the test without running
 * body.
 */
#include "tests/support/script_driver.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/api/platform.h"
#include "platform/backend/headless.h"

namespace testing_support {

std::string runWithScript(std::string_view script, const std::function<void()>& body) {
    auto parsed = platform::parseScript(script);
    if (auto* error = std::get_if<platform::ScriptError>(&parsed)) {
        ADD_FAILURE() << "script line " << error->line << ": " << error->message;
        return "";
    }
    // Declared before the backend, whose runner writes to it, so that it outlives both.
    std::ostringstream out;
    auto runner = std::make_unique<platform::ScriptRunner>(
        std::get<std::vector<platform::ScriptLine>>(std::move(parsed)), out);
    platform::HeadlessBackend backend(std::move(runner), [](int code) { PostQuitMessage(code); });
    platform::Backend* previous = platform::backend();
    platform::setBackend(&backend);
    body();
    platform::setBackend(previous);
    return out.str();
}

}  // namespace testing_support
