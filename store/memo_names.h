// Names and paths of the memo tree.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/api/files.h"
#include "store/memo_node.h"

namespace memo_names {

// Whether the last characters of name equal the ASCII suffix, ignoring case only.
bool endsWith(std::u16string_view name, std::u16string_view suffix);
NodeKind kindOfFile(std::u16string_view name);

// A name that cannot change what a path does: not empty, ".", ".." and no '\', '/' or NUL. The
// file system refuses what else it cannot hold.
bool isSafeName(std::u16string_view name);

// The folder's path, "\", the name; none when it would be longer than a path buffer holds.
std::optional<std::u16string> childPath(std::u16string_view folderPath, std::u16string_view name);
// Whether childPath(folderPath, name) fits a path buffer, without making it.
bool fitsBelow(std::u16string_view folderPath, std::u16string_view name);

// Removes the entry when it is a save's temporary file that its writer left behind, at least
// minimumAgeSeconds old; removeLeftoversIn does so for every entry of the folder.
void removeLeftover(std::u16string_view folderPath, const WIN32_FIND_DATAW& entry,
                    DWORD minimumAgeSeconds);
void removeLeftoversIn(std::u16string_view folderPath, DWORD minimumAgeSeconds);

}  // namespace memo_names
