// What the user is told about settings files that did not load and were kept.
#pragma once

#include <string>
#include <string_view>

#include "config/settings.h"

namespace config {

// Which file and why, the line where known: said once at start.
std::u16string iniProblemText(const IniLoadProblem& problem);
// After a save that first kept the unreadable file under keptAs.
std::u16string iniKeptText(std::u16string_view keptAs);

}  // namespace config
