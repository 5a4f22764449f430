// What a new device carries before Brenquil first starts: the registry value, the INI file
// with every key at its default, and the memo root with a welcome memo.
#pragma once

inline constexpr char16_t kInstallDir[] = u"\\Program Files\\Brenquil";
inline constexpr char16_t kWelcomeMemoPath[] = u"\\My Documents\\Welcome to Brenquil.txt";

// Writes what a new device carries where nothing is yet, then the registry value that marks
// the device provisioned; stderr names what could not be written.
void provisionDevice();
