// A text of the program's string table in UTF-8, as the dumps show it.
#pragma once

#include <string>

#include "platform/base/text.h"
#include "resources/program_strings.h"
#include "resources/string_ids.h"

namespace testing_support {

inline std::string programText(StringId id) {
    return platform::toUtf8(programString(id));
}

}  // namespace testing_support
