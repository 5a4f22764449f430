// How a value is written to the INI file so that the loader reads it back as written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace config {

// The loader rejects the whole file when a line, without its line end, is longer than this.
constexpr size_t kMaxIniLineBytes = 1022;

// Width of the key column of a written key line: "%-30s = %s".
constexpr size_t kKeyColumn = 30;

// The bytes of the line that come before the value: the padded key and " = ".
size_t valueOffsetOf(std::string_view writtenKey);

// The form of value to write after that offset: cut at its first line end (which would end
// the line), cut at a character boundary so that the line fits, and put in double quotes (single
// quotes when it holds a double quote) when the loader would otherwise lose part of it. A value
// that needs quotes but holds both kinds is cut before the later one.
// forceQuotes quotes any non-empty value.
std::string savedFormOf(std::string_view value, size_t valueOffset, bool forceQuotes = false);

// The value the loader reads from a form savedFormOf gave.
std::string loadedFormOf(std::string_view savedForm);

}  // namespace config
