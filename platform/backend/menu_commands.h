// The script commands that use the soft keys and their menus: `softkey N` and `menu A>B>C`.
#pragma once

#include <string>

#include "platform/backend/script.h"

namespace platform {

std::string keyOneTwo(const ScriptLine& line);
std::string runSoft(const ScriptLine& line, ScriptContext& context);
std::string menuPath(const ScriptLine& line);
std::string runMenu(const ScriptLine& line, ScriptContext& context);

}  // namespace platform
