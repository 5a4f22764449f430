// Runs a script beside code that runs its own message loop (the program's loop, a modal box).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace testing_support {

// Runs body with a headless backend that feeds the script whenever the queue is idle; gives
// what the script printed. When the script ends first, the quit message ends body's loop.
std::string runWithScript(std::string_view script, const std::function<void()>& body);

}  // namespace testing_support
