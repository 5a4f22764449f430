#include "app/provisioning.h"

#include <cstdio>
#include <string>

#include "app/start_up.h"
#include "config/settings.h"
#include "config/utf8.h"
#include "platform/api/platform.h"
#include "platform/api/window.h"

namespace {
// Every feature of the markup: five heading levels, nested bullets and numbers, the four
// inline styles, and Korean text. A line that starts with '*' is a bullet, so the styles
// come after a word.
constexpr char16_t kWelcomeMemo[] =
    u"= Brenquil에 오신 것을 환영합니다 =\r\n"
    u"Brenquil keeps your memos as plain text files in folders.\r\n"
    u"== Headings ==\r\n"
    u"=== Third level ===\r\n"
    u"==== Fourth level ====\r\n"
    u"===== Fifth level =====\r\n"
    u"== Lists ==\r\n"
    u"* A bulleted item\r\n"
    u"** A nested bullet\r\n"
    u"*** Deeper still\r\n"
    u"# First numbered item\r\n"
    u"## A nested number\r\n"
    u"# Second numbered item\r\n"
    u"== Inline styles ==\r\n"
    u"You can write **bold**, //italic//, __underline__ and --strike-out--, or **//both//**.\r\n"
    u"== 한국어 ==\r\n"
    u"* 메모를 두 번 누르면 편집기가 열립니다.\r\n"
    u"* **Smart** 키로 원문과 보기를 바꿉니다.\r\n";

bool writeRegistry() {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kRegistryKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    DWORD bytes = static_cast<DWORD>(sizeof(kInstallDir));
    LONG result = RegSetValueExW(key, kInstallDirValue, 0, REG_SZ,
                                 reinterpret_cast<const BYTE*>(kInstallDir), bytes);
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

// Anything at the path, even what cannot be read, is the user's and stays as it is.
bool somethingAt(LPCWSTR path) {
    if (GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES) return true;
    DWORD error = GetLastError();
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

bool writeIniFile(LPCWSTR path) {
    CreateDirectoryW(u"\\Program Files", nullptr);
    CreateDirectoryW(kInstallDir, nullptr);
    Settings defaults;
    defaults.loadDefaults(path);
    return defaults.save();
}

bool writeWelcomeMemo() {
    CreateDirectoryW(u"\\My Documents", nullptr);
    std::string bytes = config::utf8Of(kWelcomeMemo);
    return DeviceReplaceFile(kWelcomeMemoPath, bytes.data(), static_cast<DWORD>(bytes.size())) !=
           FALSE;
}

void reportUnwritten(const char* what, std::u16string_view path) {
    std::fprintf(stderr, "brenquil: could not write %s %s\n", what, config::utf8Of(path).c_str());
}
}  // namespace

// Only what is missing is written, never over a file the user has. The registry value marks
// the device as provisioned whatever could be written, so a later start never writes the
// welcome memo again over the user's edits.
void provisionDevice() {
    std::u16string iniPath = std::u16string(kInstallDir) + kIniFileName;
    if (!somethingAt(iniPath.c_str()) && !writeIniFile(iniPath.c_str()))
        reportUnwritten("the settings file", iniPath);
    if (!somethingAt(kWelcomeMemoPath) && !writeWelcomeMemo())
        reportUnwritten("the welcome memo", kWelcomeMemoPath);
    if (!writeRegistry()) reportUnwritten("the registry value", kInstallDirValue);
}
