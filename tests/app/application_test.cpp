// The application's wiring with the browser: the objects set up in order, the initial mode
// shown and placed, and the program object driven by scripts across a change of the disk.
#include "app/application.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "app/shell.h"
#include "config/settings.h"
#include "resources/program_resources.h"
#include "tests/support/platform_test.h"
#include "wiki/text_style.h"

namespace {

class ApplicationTest : public testing_support::PlatformTest {
  protected:
    platform::SessionOptions sessionOptions() const override {
        auto o = PlatformTest::sessionOptions();
        o.deviceRoot = root;
        return o;
    }
    void SetUp() override {
        PlatformTest::SetUp();
        shell() = ShellState{};
        shellHooks() = ShellHooks{};
        shell().instance = instance;
        RegisterResourceTable(instance, &programResources());
        SHInitExtraControls();
        settings.loadDefaults(u"\\Brenquil.ini");
        writeMemo("a.txt", "= A\nfirst");
    }
    void TearDown() override {
        currentStyleTable().destroy();
        PlatformTest::TearDown();
        std::filesystem::remove_all(root);
    }
    void writeMemo(const std::string& relative, const std::string& text) const {
        std::filesystem::path path = root + "/My Documents/" + relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // The main window as start-up makes it, with the application plugged in, then wired.
    void startProgram() {
        app.plugInto(shellHooks());
        shellHooks().openMemo = [this](HWND, WPARAM node) {
            opened.push_back(reinterpret_cast<MemoNode*>(node));
        };
        WNDCLASSW wc{};
        wc.lpfnWndProc = mainWindowProc;
        wc.hInstance = instance;
        wc.lpszClassName = u"BRENQUIL";
        RegisterClassW(&wc);
        main =
            CreateWindowExW(0, u"BRENQUIL", u"Brenquil", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
        shell().mainWindow = main;
        app.wire(instance, main);
        pump();
    }
    MemoNode* child(std::u16string_view name) const {
        for (MemoNode* c = app.store.root->child; c; c = c->next) {
            if (c->name == name) return c;
        }
        return nullptr;
    }

    std::string root = testing_support::makeTempDir();
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(0x10000);
    Settings settings;
    Application app{settings};
    HWND main = nullptr;
    std::vector<MemoNode*> opened;
};

TEST_F(ApplicationTest, WiringShowsTheBrowserOverTheMainWindow) {
    startProgram();
    ASSERT_NE(app.browser.window(), nullptr);
    EXPECT_EQ(GetParent(app.browser.window()), main);
    EXPECT_EQ(GetDlgCtrlID(app.browser.window()), 501);
    EXPECT_TRUE(IsWindowVisible(app.browser.window()));
    EXPECT_EQ(shell().currentMode, &app.browser);
    EXPECT_EQ(app.document.settings, &settings);
    ASSERT_NE(app.store.root, nullptr);
    EXPECT_EQ(app.store.current, app.store.root);
    EXPECT_NE(child(u"a.txt"), nullptr);
    EXPECT_NE(currentStyleTable().normalStyle(), nullptr);
    EXPECT_EQ(GetFocus(), app.browser.folderBrowser.window());
    WNDCLASSW wc{};
    for (LPCWSTR name : {u"ModeBrowser", u"ModeEditor", u"MemoViewer"}) {
        EXPECT_TRUE(GetClassInfoW(instance, name, &wc));
    }
}

TEST_F(ApplicationTest, EverySizeChangePlacesTheModeOverTheClientArea) {
    startProgram();
    SetWindowPos(main, nullptr, 0, 26, 200, 150, 0);
    pump();
    RECT client{}, mode{};
    GetClientRect(main, &client);
    GetClientRect(app.browser.window(), &mode);
    EXPECT_EQ(mode.right, client.right);
    EXPECT_EQ(mode.bottom, client.bottom);
    EXPECT_EQ(app.browser.folderBrowser.bounds().right, client.right);
}

TEST_F(ApplicationTest, ASizeChangeBeforeTheModesExistPlacesNothing) {
    app.plugInto(shellHooks());
    WNDCLASSW wc{};
    wc.lpfnWndProc = mainWindowProc;
    wc.lpszClassName = u"BRENQUIL";
    RegisterClassW(&wc);
    main = CreateWindowExW(0, u"BRENQUIL", u"Brenquil", WS_VISIBLE, 0, 26, 240, 268, nullptr,
                           nullptr, instance, nullptr);
    SetWindowPos(main, nullptr, 0, 26, 200, 150, 0);
    EXPECT_EQ(app.browser.window(), nullptr);
}

TEST_F(ApplicationTest, TheInitialModeIsTheBrowserForEveryNameButTheEditors) {
    for (std::u16string_view name : {u"browser", u"Browser", u"", u"nothing"}) {
        EXPECT_EQ(app.initialMode(name), &app.browser);
    }
}

TEST_F(ApplicationTest, RefreshShowsFilesAddedOutsideBetweenTwoScripts) {
    startProgram();
    std::string before = runScript("dump\n");
    EXPECT_EQ(before.find("b.txt"), std::string::npos);
    writeMemo("b.txt", "second");
    writeMemo("F/inner.txt", "");
    std::string unchanged = runScript("dump\n");
    EXPECT_EQ(unchanged.find("b.txt"), std::string::npos) << "the tree changes only on Refresh";
    std::string after = runScript("menu Menu>Edit>Refresh\ndump\n");
    EXPECT_NE(after.find("{\"text\":\"b.txt\",\"depth\":1"), std::string::npos) << after;
    EXPECT_NE(after.find("{\"text\":\"inner.txt\",\"depth\":2"), std::string::npos) << after;
    EXPECT_NE(after.find("{\"text\":\"ROOT\",\"depth\":0,\"selected\":true"), std::string::npos)
        << after;
    EXPECT_EQ(app.store.current, app.store.root);
}

TEST_F(ApplicationTest, QuickNewFileAndOpenSendTheirNodeToTheMainWindow) {
    startProgram();
    runScript("key Down\nmenu File>Open file\n");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], child(u"a.txt"));
    writeMemo("c.txt", "third");
    runScript("menu Menu>Edit>Refresh\nkey Down\nkey Down\nmenu File>Open file\n");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], child(u"c.txt"));
    runScript("menu File>Quick new file\n");
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[2], child(u"New file.txt"));
    EXPECT_EQ(opened[2]->parent, app.store.root);
    EXPECT_TRUE(std::filesystem::exists(root + "/My Documents/New file.txt"));
    EXPECT_EQ(app.browser.folderBrowser.selectedNode(), opened[2]);
}

}  // namespace
