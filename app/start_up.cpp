#include "app/start_up.h"

#include <cstdio>

#include "app/program_root.h"
#include "app/provisioning.h"
#include "app/shell.h"
#include "config/settings.h"
#include "config/utf8.h"
#include "frame/window_class.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"

namespace {
constexpr int kResourceTextCapacity = 101;  // 100 characters and the terminator
constexpr DWORD kInstallDirCapacity = 1024;
// The platform is allowed this many bytes: 511 characters and the terminator.
constexpr DWORD kInstallDirBytes = 1024;

std::optional<std::u16string> installFolder() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kRegistryKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    WCHAR buffer[kInstallDirCapacity] = {};
    DWORD type = 0;
    DWORD size = kInstallDirBytes;
    LONG result = RegQueryValueExW(key, kInstallDirValue, nullptr, &type,
                                   reinterpret_cast<LPBYTE>(buffer), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return std::nullopt;
    buffer[kInstallDirCapacity - 1] = 0;
    return std::u16string(buffer);
}

// Another instance shows the browser: it comes to the front with the windows it owns. It is
// found by its class alone, as its title names the memo it has open.
bool raiseRunningInstance(LPCWSTR className) {
    HWND running = FindWindowW(className, nullptr);
    if (!running) return false;
    SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<ULONG_PTR>(running) | 1));
    return true;
}

// The work area includes the bar's strip; the main window ends where the bar begins.
void shortenByMenuBar(HWND main, const ShellState& state) {
    HWND bar = state.menuBar;
    if (!bar) return;
    RECT window{}, barRect{};
    GetWindowRect(main, &window);
    GetWindowRect(bar, &barRect);
    LONG bottom = window.bottom - (barRect.bottom - barRect.top);
    MoveWindow(main, window.left, window.top, window.right - window.left, bottom - window.top,
               FALSE);
}

// A folder that is there but takes no writes; one that is not there yet is made when needed.
bool refusesWrites(std::u16string_view folder) {
    std::u16string path(folder.empty() ? u"\\" : folder);
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    return !(attributes & FILE_ATTRIBUTE_DIRECTORY) || (attributes & FILE_ATTRIBUTE_READONLY);
}

std::u16string_view folderOf(std::u16string_view path) {
    size_t slash = path.rfind(u'\\');
    return slash == std::u16string_view::npos ? std::u16string_view() : path.substr(0, slash);
}

// Without a word, a folder that takes no writes would look normal while nothing is saved.
// The platform names a whole root that takes none, so only the folders inside it are said here.
void reportUnwritableFolders(const Settings& settings) {
    if (refusesWrites(u"\\")) return;
    std::u16string_view iniFolder = folderOf(settings.iniPath);
    std::u16string_view memoRoot = settings.defaultDir;
    if (refusesWrites(iniFolder)) {
        std::fprintf(
            stderr,
            "brenquil: the settings folder %s cannot be written: options will not be saved\n",
            config::utf8Of(iniFolder).c_str());
    }
    if (memoRoot != iniFolder && refusesWrites(memoRoot)) {
        std::fprintf(stderr,
                     "brenquil: the memo folder %s cannot be written: memos will not be saved\n",
                     config::utf8Of(memoRoot).c_str());
    }
}
}  // namespace

std::optional<std::u16string> iniPathFromRegistry() {
    std::optional<std::u16string> folder = installFolder();
    if (!folder) return std::nullopt;
    if (!folder->empty() && folder->back() == u'\\') folder->pop_back();
    std::u16string path = *folder + kIniFileName;
    if (path.size() >= kPathCapacity) return std::nullopt;
    return path;
}

void loadSettings(Settings& settings) {
    std::optional<std::u16string> path = iniPathFromRegistry();
    if (path && settings.load(*path)) return;
    if (settings.load(kFallbackIniPath)) return;
    settings.loadDefaults(path ? *path : std::u16string(kFallbackIniPath));
}

int runMessageLoop(HWND main, HACCEL accelerators) {
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        // The main window is the target whichever child has the focus, so Ctrl+Q and Ctrl+A
        // always reach it.
        if (TranslateAcceleratorW(main, accelerators, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
int brenquilMain(HINSTANCE instance, HINSTANCE, LPWSTR, int show) {
    Shell& shell = programRoot().shell();
    Settings& settings = programRoot().settings();
    shell.state.instance = instance;
    RegisterResourceTable(instance, &programResources());
    SHInitExtraControls();
    WCHAR title[kResourceTextCapacity] = {};
    WCHAR className[kResourceTextCapacity] = {};
    LoadStringW(instance, kTitleString, title, kResourceTextCapacity);
    LoadStringW(instance, kClassNameString, className, kResourceTextCapacity);
    if (raiseRunningInstance(className)) return 0;
    // Only once no other instance runs here, so that two starts never provision at once.
    if (!installFolder()) provisionDevice();
    if (!registerClass(instance, className, mainWindowProc)) return 0;
    HWND main = CreateWindowExW(0, className, title, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, &shell);
    if (!main) return 0;
    shortenByMenuBar(main, shell.state);
    shell.state.mainWindow = main;
    loadSettings(settings);
    // A notes folder given at start takes the memo root's place before anything reads it.
    if (!DeviceBindMemoRoot(settings.defaultDir) && GetLastError() == ERROR_ACCESS_DENIED)
        std::fprintf(stderr, "brenquil: the memo root is \\, so the notes folder is not used\n");
    reportUnwritableFolders(settings);
    if (shell.hooks.wire) shell.hooks.wire(instance, main, settings);
    ShowWindow(main, show);
    UpdateWindow(main);
    // The watch and the start's memo come after the first paint, never delaying it; a memo
    // handed over meanwhile is posted behind them.
    PostDeferredMessageW(main, WM_STARTED, 0, 0);
    SetHandOverWindow(main, WM_HANDOVER);
    HACCEL accelerators = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(kAcceleratorTable));
    return runMessageLoop(main, accelerators);
}
