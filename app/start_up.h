// The program's entry and the steps of start-up that can be tried on their own.
#pragma once

#include <optional>
#include <string>

#include "platform/api/platform.h"

class Settings;

inline constexpr char16_t kRegistryKey[] = u"\\Software\\Apps\\Duskbloom Brenquil";
inline constexpr char16_t kInstallDirValue[] = u"InstallDir";
inline constexpr char16_t kIniFileName[] = u"\\Brenquil.ini";
inline constexpr char16_t kFallbackIniPath[] = u"\\BrenquilTest\\Brenquil.txt";

// The INI path from the registry's install folder; none when the value is missing, cannot be
// read, or gives a path longer than the 256 characters that Settings holds.
std::optional<std::u16string> iniPathFromRegistry();

// Loads the settings from the registry's path, else from the fallback file; when neither
// loads, gives the record every key at its default, to be saved to the registry's path when
// there is one, else to the fallback.
void loadSettings(Settings& settings);

// Runs the queue until the quit message, with the accelerator table aimed at the main window;
// gives the quit message's code.
int runMessageLoop(HWND mainWindow, HACCEL accelerators);

int brenquilMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show);
