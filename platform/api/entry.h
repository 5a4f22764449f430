// The program's entry as the platform calls it.
#pragma once

#include "platform/api/types.h"

using WinMainProc = int (*)(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show);

// Parses the host command line, starts the platform on its device root with its backend, and
// runs the entry; gives the process exit code.
int PlatformMain(int argc, char** argv, WinMainProc entry);
