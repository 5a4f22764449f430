// Support for libraries that write only to a C stream (the INI library's dump).
#pragma once

#include <cstdio>
#include <string>

#include "platform/api/types.h"

// Opens a stream whose bytes collect in memory; nullptr when it cannot be made.
FILE* OpenMemoryStream();

// Closes a stream from OpenMemoryStream and gives the bytes written to it. FALSE (and bytes
// left empty) when writing or closing failed, so that no partial text is taken for the whole.
BOOL CloseMemoryStream(FILE* stream, std::string* bytes);
