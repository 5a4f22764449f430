// The sizes of the program's fixed text buffers, in UTF-16 units, each named once here and used
// wherever such a buffer is made or checked.
#pragma once

// A whole device path, its terminator included.
constexpr int kPathCapacity = 257;
// A label read from the tree or the list, and a new memo name expanded from a pattern, with the
// terminator.
constexpr int kNameCapacity = 256;
// A memo's text buffer, with the terminator.
constexpr int kMemoCapacity = 32176;
// The characters a memo may hold.
constexpr int kMemoTextLimit = kMemoCapacity - 1;
