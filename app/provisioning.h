// What a new device carries before Brenquil first starts: the registry value, the INI file
// with every key at its default, and the memo root with a welcome memo.
#pragma once

inline constexpr char16_t kInstallDir[] = u"\\Program Files\\Brenquil";
inline constexpr char16_t kWelcomeMemoPath[] = u"\\My Documents\\Welcome to Brenquil.txt";

void provisionDevice();
