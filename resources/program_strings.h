// The program's texts: one table, registered with the other resources and read by number.
#pragma once

#include <span>
#include <string_view>

#include "platform/api/shell.h"

struct ProgramString {
    int id;
    StringResource text;
};

std::span<const ProgramString> programStrings();
// The text with that number; empty for a number the table does not hold.
std::u16string_view programString(int id);
