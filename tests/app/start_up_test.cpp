// Start-up pieces: finding the INI file, the main window's command routing, accelerators and
// the About box.
#include "app/start_up.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "app/shell.h"
#include "config/settings.h"
#include "frame/mode.h"
#include "platform/core/window_manager.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "tests/support/platform_test.h"
#include "tests/support/script_driver.h"

namespace {

// Follows the program from start to quit: loadSettings choosing between the INI file named in the
// registry, the fallback file and the built-in defaults, then the main window's commands, menu
// bar, private messages and accelerators, and the About box. The fixture owns one Shell and passes
// it to the main window as its creation parameter, so that a test and mainWindowProc work on the
// same state and hooks. A test changes that state, for example by setting the current mode, and
// then sends a message to see the effect. The device's files and registry live in a temporary host
// folder.
class StartUpTest : public testing_support::PlatformTest {
  protected:
    platform::SessionOptions sessionOptions() const override {
        auto o = PlatformTest::sessionOptions();
        o.deviceRoot = root;
        return o;
    }
    void SetUp() override {
        PlatformTest::SetUp();
        shell_.state.instance = instance;
        // The resources are registered under the same instance value that the windows and
        // LoadAcceleratorsW use, and before any test makes a window that needs a menu.
        RegisterResourceTable(instance, &programResources());
        SHInitExtraControls();
    }
    void TearDown() override {
        PlatformTest::TearDown();
        std::filesystem::remove_all(root);
    }

    HWND createMainWindow() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = mainWindowProc;
        wc.hInstance = instance;
        wc.lpszClassName = u"BRENQUIL";
        RegisterClassW(&wc);
        HWND main =
            CreateWindowExW(0, u"BRENQUIL", u"Brenquil", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, &shell_);
        // The messages sent during creation have been handled by now, so the window procedure ran
        // for them before this field was set. The menu bar already exists at this point.
        shell_.state.mainWindow = main;
        return main;
    }

    // Writes the value that loadSettings reads to find the INI file. It returns void because
    // ASSERT_EQ leaves a function with a plain return.
    void setInstallDir(const std::u16string& folder) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kRegistryKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(key, kInstallDirValue, 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(folder.c_str()),
                       static_cast<DWORD>((folder.size() + 1) * sizeof(char16_t)));
        RegCloseKey(key);
    }

    void writeHostFile(const std::string& relative, const std::string& bytes) {
        std::filesystem::path path = root + "/" + relative;
        // An ofstream creates a file but not the folders above it.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    HINSTANCE instance = reinterpret_cast<HINSTANCE>(0x10000);
    Shell shell_;
    std::string root = testing_support::makeTempDir();
};

// One start: what the registry and the storage hold, and what loadSettings must make of it.
// Without an installDir the registry value is not written.
struct LoadCase {
    const char* name;
    std::optional<std::u16string> installDir;
    std::map<std::string, std::string> files;
    std::u16string expectedPath;
    int expectedH1Size;
    // It is 0 wherever a file loaded, since none of the files sets it, and 40 where the built-in
    // defaults apply. That tells a loaded file from the defaults.
    int expectedVerRatio;
};

TEST_F(StartUpTest, LoadSettingsTakesTheRegistryPathThenTheFallback) {
    const std::string ini = "Program Files/Brenquil/Brenquil.ini";
    const std::string fallback = "BrenquilTest/Brenquil.txt";
    const std::u16string iniPath = u"\\Program Files\\Brenquil\\Brenquil.ini";
    // The folder has 251 characters and \Brenquil.ini adds 13, which makes 264 and exceeds
    // MAX_PATH, 260. The row also puts a file at that place, so the length and not a missing file
    // must cause the fallback.
    const std::u16string longFolder = u"\\" + std::u16string(250, u'x');
    // The registry path comes first, with or without a trailing backslash. A missing file, a line
    // that does not parse or a path that is too long leads to the fallback file. If neither loads,
    // the defaults apply, but iniPath still names the registry path if there is one.
    const LoadCase cases[] = {
        {"ini", u"\\Program Files\\Brenquil", {{ini, "[font]\nh1.size = 20\n"}}, iniPath, 20, 0},
        {"trailing backslash",
         u"\\Program Files\\Brenquil\\",
         {{ini, "[font]\nh1.size = 20\n"}},
         iniPath,
         20,
         0},
        {"ini missing",
         u"\\Program Files\\Brenquil",
         {{fallback, "[font]\nh1.size = 21\n"}},
         kFallbackIniPath,
         21,
         0},
        {"ini broken",
         u"\\Program Files\\Brenquil",
         {{ini, "[font]\nbroken line\n"}, {fallback, "[font]\nh1.size = 21\n"}},
         kFallbackIniPath,
         21,
         0},
        {"no registry",
         std::nullopt,
         {{fallback, "[font]\nh1.size = 22\n"}},
         kFallbackIniPath,
         22,
         0},
        {"path too long",
         longFolder,
         {{std::string(250, 'x') + "/Brenquil.ini", "[font]\nh1.size = 20\n"},
          {fallback, "[font]\nh1.size = 23\n"}},
         kFallbackIniPath,
         23,
         0},
        {"nothing loads", u"\\Program Files\\Brenquil", {}, iniPath, 13, 40},
        {"nothing at all", std::nullopt, {}, kFallbackIniPath, 13, 40},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // This also clears the registry between rows: "nothing at all" follows a row that sets
        // InstallDir, yet expects the fallback path.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        if (c.installDir) setInstallDir(*c.installDir);
        for (const auto& [path, bytes] : c.files) writeHostFile(path, bytes);
        Settings settings;
        loadSettings(settings);
        EXPECT_EQ(std::u16string(settings.iniPath), c.expectedPath);
        // Even the rows in which no file loads must end up with a store, built from the defaults.
        EXPECT_TRUE(settings.hasStore());
        EXPECT_EQ(settings.fontSize[0], c.expectedH1Size);
        EXPECT_EQ(settings.verRatio, c.expectedVerRatio);
    }
}

TEST_F(StartUpTest, TheDefaultsStoreSavesProperSectionsToTheRegistryPath) {
    setInstallDir(u"\\Program Files\\Brenquil");
    // The folder is there but holds no INI file, so loadSettings takes the defaults and save() has
    // a place to write to.
    std::filesystem::create_directories(root + "/Program Files/Brenquil");
    Settings settings;
    loadSettings(settings);
    ASSERT_TRUE(settings.save());
    Settings reloaded;
    ASSERT_TRUE(reloaded.load(u"\\Program Files\\Brenquil\\Brenquil.ini"));
    // A loaded file that lacks this value gives 0, as in the table above, so 40 must have come
    // from the saved file.
    EXPECT_EQ(reloaded.verRatio, 40);
    EXPECT_EQ(reloaded.horRatio, 50);
    EXPECT_EQ(reloaded.getString("Font:facename"), std::optional<std::u16string>(u"Tahoma"));
}

class AnsweringMode : public Mode {
  public:
    void create(HINSTANCE, HWND) override {}
    int paint(HDC, UINT, WPARAM, LPARAM) override { return 0; }
    int layout(UINT, WPARAM, LPARAM) override { return 0; }
    int command(UINT, WPARAM wParam, LPARAM) override {
        commands.push_back(LOWORD(wParam));
        return answer;
    }
    int notify(UINT, WPARAM, LPARAM) override { return 0; }
    // What command() returns to the main window; -1 means that the mode did not handle the
    // command.
    int answer = -1;
    std::vector<int> commands;
};

// An answer of 0 counts as handled just as 7 does, and both come back as the message's result.
// With -1 the main window acts on kCmdExit itself and is destroyed. The mode is asked first all
// three times.
TEST_F(StartUpTest, ACommandTheModeHandlesNeverReachesExit) {
    HWND main = createMainWindow();
    AnsweringMode mode;
    mode.answer = 0;
    shell_.state.currentMode = &mode;
    EXPECT_EQ(SendMessageW(main, WM_COMMAND, kCmdExit, 0), 0);
    EXPECT_TRUE(IsWindow(main));
    mode.answer = 7;
    EXPECT_EQ(SendMessageW(main, WM_COMMAND, kCmdExit, 0), 7);
    EXPECT_TRUE(IsWindow(main));
    mode.answer = -1;
    SendMessageW(main, WM_COMMAND, kCmdExit, 0);
    EXPECT_FALSE(IsWindow(main));
    EXPECT_EQ(mode.commands, (std::vector<int>{kCmdExit, kCmdExit, kCmdExit}));
}

// Its title names the memo it has open; a second start raises it all the same.
TEST_F(StartUpTest, ARunningInstanceIsFoundByItsClassWhateverItsTitle) {
    HWND running = createMainWindow();
    SetWindowTextW(running, u"Brenquil-memo.txt");
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"Other";
    RegisterClassW(&wc);
    HWND other = CreateWindowExW(0, u"Other", u"Other", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    // With another window in front, finding the running one there afterwards proves that the
    // second start raised it.
    SetForegroundWindow(other);
    ASSERT_EQ(GetForegroundWindow(), other);
    WCHAR commandLine[] = u"";
    EXPECT_EQ(brenquilMain(instance, nullptr, commandLine, 1), 0);
    EXPECT_EQ(GetForegroundWindow(), running);
    EXPECT_FALSE(std::filesystem::exists(root + "/.registry"))
        << "a raising start provisions nothing";
}

TEST_F(StartUpTest, MainWindowMakesAndDestroysItsMenuBar) {
    HWND main = createMainWindow();
    HWND bar = shell_.state.menuBar;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(GetWindow(bar, GW_OWNER), main);
    EXPECT_EQ(shell_.state.activation.cbSize, sizeof(SHACTIVATEINFO));
    // Showing a menu replaces the bar: the old window is destroyed and the state takes the new
    // handle.
    EXPECT_TRUE(showMenuBar(main, kEditorMenu));
    EXPECT_FALSE(IsWindow(bar));
    HWND editorBar = shell_.state.menuBar;
    EXPECT_NE(editorBar, nullptr);
    // A menu id that cannot be shown still costs the old bar, and the state is set to null rather
    // than left with a dead handle.
    EXPECT_FALSE(showMenuBar(main, 999));
    EXPECT_EQ(shell_.state.menuBar, nullptr);
    EXPECT_FALSE(IsWindow(editorBar));
    EXPECT_TRUE(showMenuBar(main, kBrowserMenu));
    // Fetched again, because the handle from the start of the test belongs to a bar that is gone.
    bar = shell_.state.menuBar;
    DestroyWindow(main);
    EXPECT_FALSE(IsWindow(bar));
    EXPECT_EQ(shell_.state.menuBar, nullptr);
}

TEST_F(StartUpTest, PrivateMessagesGoToTheHooks) {
    HWND main = createMainWindow();
    std::vector<std::string> calls;
    shell_.hooks.openMemo = [&](HWND, WPARAM node) {
        calls.push_back("open " + std::to_string(node));
    };
    shell_.hooks.showBrowser = [&](HWND) { calls.push_back("browser"); };
    EXPECT_EQ(SendMessageW(main, WM_OPENMEMO, 42, 0), 0);
    EXPECT_EQ(SendMessageW(main, WM_SHOWBROWSER, 0, 0), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"open 42", "browser"}));
    // The values are fixed as WM_USER (1024) plus 2 and plus 3.
    EXPECT_EQ(WM_OPENMEMO, 1026u);
    EXPECT_EQ(WM_SHOWBROWSER, 1027u);
}

// The accelerators aim at the main window, so they work while a child has the focus.
TEST_F(StartUpTest, AcceleratorsWorkWhileAChildHasTheFocus) {
    HWND main = createMainWindow();
    HWND child = CreateWindowExW(0, u"button", u"Child", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, main,
                                 reinterpret_cast<HMENU>(502), instance, nullptr);
    ASSERT_NE(child, nullptr);
    SetFocus(child);
    HACCEL table = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(kAcceleratorTable));
    ASSERT_NE(table, nullptr);
    int code = -1;
    // Ctrl+A opens the About box, whose text the first dump must show; close ends the box and
    // Ctrl+Q the program. The second dump is there to prove that the script stops with the message
    // loop.
    std::string out = testing_support::runWithScript("key ctrl+a\ndump\nclose\nkey ctrl+q\ndump\n",
                                                     [&] { code = runMessageLoop(main, table); });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(IsWindow(main));
    EXPECT_NE(out.find("BrenquilTest 정보"), std::string::npos) << out;
    // A dump shows one TopBar, so a second match would mean that the last dump ran too.
    size_t first = out.find("\"class\":\"TopBar\"");
    EXPECT_EQ(out.find("\"class\":\"TopBar\"", first + 1), std::string::npos)
        << "nothing may be dumped after ctrl+q: " << out;
}

TEST_F(StartUpTest, TheAboutBoxEndsWithDoneOrClose) {
    HWND main = createMainWindow();
    INT_PTR result = 0;
    // The tap goes to a fixed position on the screen, so the script has to change if the Done
    // button moves.
    testing_support::runWithScript("tap 219 13\n", [&] { result = showAboutBox(main); });
    EXPECT_EQ(result, IDOK);
    testing_support::runWithScript("close\n", [&] { result = showAboutBox(main); });
    // The result still holds IDOK from the first box, so 16 can only come from this one. The close
    // must end the box and leave the main window alone.
    EXPECT_EQ(result, 16);
    EXPECT_TRUE(IsWindow(main));
}

}  // namespace
