// The script commands on the clipboard: `clip TEXT` sets its text, `clip?` prints it.
#pragma once

#include "platform/backend/script.h"

namespace platform {

std::string checkClip(const ScriptLine& line);
std::string runClip(const ScriptLine& line, ScriptContext& context);
std::string checkClipQuery(const ScriptLine& line);
// Prints the text as a JSON string on its own line, or null when there is none.
std::string runClipQuery(const ScriptLine& line, ScriptContext& context);

}  // namespace platform
