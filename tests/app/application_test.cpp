// The application's wiring with the browser: the objects set up in order, the initial mode
// shown and placed, and the program object driven by scripts across a change of the disk.
#include "app/application.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "app/shell.h"
#include "config/settings.h"
#include "platform/base/text.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "tests/support/platform_test.h"
#include "tests/support/program_text.h"
#include "wiki/text_style.h"

namespace {

// Runs the whole application against a temporary directory that stands for the device's root: the
// device path "\My Documents\a.txt" is the host file root + "/My Documents/a.txt". Tests change
// the disk through the host and look at the result through scripts, windows and the store.
class ApplicationTest : public testing_support::PlatformTest {
  protected:
    platform::SessionOptions sessionOptions() const override {
        auto o = PlatformTest::sessionOptions();
        o.deviceRoot = root;
        return o;
    }
    void SetUp() override {
        PlatformTest::SetUp();
        shell_.state.instance = instance;
        RegisterResourceTable(instance, &programResources());
        SHInitExtraControls();
        settings.loadDefaults(u"\\Brenquil.ini");
        // On disk before startProgram wires the store, so the first tree already holds it.
        writeMemo("a.txt", "= A\nfirst");
    }
    void TearDown() override {
        // The styles go while the platform session is still up; the directory goes last, after the
        // session's own teardown.
        app.styles.destroy();
        PlatformTest::TearDown();
        std::filesystem::remove_all(root);
    }
    void writeMemo(const std::string& relative, const std::string& text) const {
        std::filesystem::path path = root + "/My Documents/" + relative;
        // A path such as "F/inner.txt" thereby makes the folder F as well.
        std::filesystem::create_directories(path.parent_path());
        // Binary, so that line ends and NUL characters reach the disk exactly as the test gives
        // them.
        std::ofstream(path, std::ios::binary) << text;
    }
    // The main window as start-up makes it, with the application plugged in, then wired.
    void startProgram() {
        // Plugged in before the window is created, because messages sent during creation already
        // reach the window procedure.
        app.plugInto(shell_.hooks);
        // Replaces the application's own hook, so it must come after plugInto. Opening a memo then
        // only records its node and leaves the browser showing; ModeSwitchTest puts the real hook
        // back.
        shell_.hooks.openMemo = [this](HWND, WPARAM node) {
            opened.push_back(reinterpret_cast<MemoNode*>(node));
        };
        WNDCLASSW wc{};
        wc.lpfnWndProc = mainWindowProc;
        wc.hInstance = instance;
        wc.lpszClassName = u"BRENQUIL";
        RegisterClassW(&wc);
        main =
            CreateWindowExW(0, u"BRENQUIL", u"Brenquil", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, &shell_);
        shell_.state.mainWindow = main;
        // Needs the finished main window, which becomes the parent of the browser's window.
        app.wire(instance, main);
        pump();
    }
    // Looks at the root's direct children only, so a memo inside a folder is not found; nullptr
    // when there is no such name.
    MemoNode* child(std::u16string_view name) const {
        for (MemoNode* c = app.store.root->child.get(); c; c = c->next.get()) {
            if (c->name == name) return c;
        }
        return nullptr;
    }

    std::string root = testing_support::makeTempDir();
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(0x10000);
    Settings settings;
    Shell shell_;
    // Declared after settings and shell_, which it refers to, so that it is built after them and
    // destroyed before them.
    Application app{settings, shell_.state};
    HWND main = nullptr;
    std::vector<MemoNode*> opened;
};

TEST_F(ApplicationTest, WiringShowsTheBrowserOverTheMainWindow) {
    startProgram();
    ASSERT_NE(app.browser.window(), nullptr);
    EXPECT_EQ(GetParent(app.browser.window()), main);
    EXPECT_EQ(GetDlgCtrlID(app.browser.window()), 501);
    EXPECT_TRUE(IsWindowVisible(app.browser.window()));
    EXPECT_EQ(shell_.state.currentMode, &app.browser);
    EXPECT_EQ(app.document.settings, &settings);
    ASSERT_NE(app.store.root, nullptr);
    // The program starts with the root selected, not with an empty selection.
    EXPECT_EQ(app.store.current(), app.store.root);
    EXPECT_NE(child(u"a.txt"), nullptr);
    EXPECT_NE(app.styles.normalStyle(), nullptr);
    EXPECT_EQ(GetFocus(), app.browser.folderBrowser().window());
    WNDCLASSW wc{};
    // GetClassInfoW succeeds only for a registered class, so this shows that wiring registers the
    // editor's class too, although the browser is the mode shown.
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
    // Client rectangles start at 0,0, so an equal right and bottom mean an equal width and height.
    EXPECT_EQ(mode.right, client.right);
    EXPECT_EQ(mode.bottom, client.bottom);
    EXPECT_EQ(app.browser.folderBrowser().bounds().right, client.right);
}

// The hooks are plugged in but wire is not called, so the size messages arrive while the browser
// has no window. The handler has to cope with that, as the main window is created before the
// modes.
TEST_F(ApplicationTest, ASizeChangeBeforeTheModesExistPlacesNothing) {
    app.plugInto(shell_.hooks);
    WNDCLASSW wc{};
    wc.lpfnWndProc = mainWindowProc;
    wc.lpszClassName = u"BRENQUIL";
    RegisterClassW(&wc);
    main = CreateWindowExW(0, u"BRENQUIL", u"Brenquil", WS_VISIBLE, 0, 26, 240, 268, nullptr,
                           nullptr, instance, &shell_);
    SetWindowPos(main, nullptr, 0, 26, 200, 150, 0);
    EXPECT_EQ(app.browser.window(), nullptr);
}

TEST_F(ApplicationTest, TheInitialModeIsTheBrowserForEveryNameButTheEditors) {
    // Neither case, nor an empty name, nor an unknown one may leave the program without a mode.
    for (std::u16string_view name : {u"browser", u"Browser", u"", u"nothing"}) {
        EXPECT_EQ(app.initialMode(name), &app.browser);
    }
}

TEST_F(ApplicationTest, RefreshShowsFilesAddedOutsideBetweenTwoScripts) {
    startProgram();
    std::string before = runScript("dump\n");
    EXPECT_EQ(before.find("b.txt"), std::string::npos);
    writeMemo("b.txt", "second");
    // Shows that Refresh reads below the root as well: the root has depth 0, F 1 and inner.txt 2.
    writeMemo("F/inner.txt", "");
    std::string unchanged = runScript("dump\n");
    EXPECT_EQ(unchanged.find("b.txt"), std::string::npos) << "the tree changes only on Refresh";
    std::string after = runScript("menu Menu>Edit>Refresh\ndump\n");
    EXPECT_NE(after.find("{\"text\":\"b.txt\",\"depth\":1"), std::string::npos) << after;
    EXPECT_NE(after.find("{\"text\":\"inner.txt\",\"depth\":2"), std::string::npos) << after;
    EXPECT_NE(after.find("{\"text\":\"ROOT\",\"depth\":0,\"selected\":true"), std::string::npos)
        << after;
    EXPECT_EQ(app.store.current(), app.store.root);
}

// The recording hook keeps the browser in front, so one run can open three memos in turn.
TEST_F(ApplicationTest, QuickNewFileAndOpenSendTheirNodeToTheMainWindow) {
    startProgram();
    runScript("key Down\nmenu File>Open file\n");
    ASSERT_EQ(opened.size(), 1u);
    // Compared before the Refresh below, which may free the node this pointer refers to.
    EXPECT_EQ(opened[0], child(u"a.txt"));
    writeMemo("c.txt", "third");
    // c.txt sorts after a.txt and is the last row, so two steps down end on it.
    runScript("menu Menu>Edit>Refresh\nkey Down\nkey Down\nmenu File>Open file\n");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], child(u"c.txt"));
    runScript("menu File>Quick new file\n");
    ASSERT_EQ(opened.size(), 3u);
    // The new memo has to be in the tree before its node is sent, and on disk as well, as checked
    // below.
    EXPECT_EQ(opened[2], child(u"New file.txt"));
    EXPECT_EQ(opened[2]->parent, app.store.root);
    EXPECT_TRUE(std::filesystem::exists(root + "/My Documents/New file.txt"));
    EXPECT_EQ(app.browser.folderBrowser().selectedNode(), opened[2]);
}

// The switches between the modes, with the real hooks of the application.
class ModeSwitchTest : public ApplicationTest {
  protected:
    void SetUp() override {
        ApplicationTest::SetUp();
        startProgram();
        // Plugged in a second time to put back the application's openMemo, which startProgram
        // replaced with the recorder.
        app.plugInto(shell_.hooks);
    }
    std::string title() const {
        WCHAR text[80] = {};
        GetWindowTextW(main, text, 80);
        return platform::toUtf8(text);
    }
    // The label of the left soft key: "File" for the browser's menu, "Smart" for the editor's.
    std::string leftSoftKey() {
        std::string out = runScript("dump\n");
        std::size_t at = out.find("\"class\":\"SoftKey\",\"id\":1,\"text\":\"");
        if (at == std::string::npos) return "";
        // The search starts at the soft key's own entry, so it finds that key's text and no
        // earlier one. The 8 is the length of the marker "text":" with its quotes, which puts
        // start on the label's first character; the label runs to the next quote.
        std::size_t start = out.find("\"text\":\"", at) + 8;
        return out.substr(start, out.find('"', start) - start);
    }
    // Reads through the store by device path, so the result compares directly with the program's
    // UTF-16 text. It ends at the first NUL.
    std::u16string fileText(const std::string& relative) const {
        std::vector<WCHAR> text(kMemoCapacity, 0);
        std::u16string path = u"\\My Documents\\" + platform::fromUtf8(relative);
        MemoStore::readMemo(path.c_str(), text.data());
        return text.data();
    }
};

TEST_F(ModeSwitchTest, OpeningAMemoShowsTheEditorAndClosingTheBrowser) {
    MemoNode* a = child(u"a.txt");
    // SendMessageW returns only once the message is handled, so the checks can follow without a
    // pump.
    SendMessageW(main, WM_OPENMEMO, reinterpret_cast<WPARAM>(a), 0);
    EXPECT_EQ(shell_.state.currentMode, &app.editor);
    EXPECT_EQ(app.store.current(), a);
    EXPECT_TRUE(IsWindowVisible(app.editor.window()));
    EXPECT_FALSE(IsWindowVisible(app.browser.window()));
    EXPECT_EQ(title(), "Brenquil-a.txt");
    EXPECT_EQ(leftSoftKey(), "Smart");
    SendMessageW(main, WM_SHOWBROWSER, 0, 0);
    EXPECT_EQ(shell_.state.currentMode, &app.browser);
    EXPECT_FALSE(IsWindowVisible(app.editor.window()));
    EXPECT_TRUE(IsWindowVisible(app.browser.window()));
    EXPECT_EQ(title(), "Brenquil");
    EXPECT_EQ(leftSoftKey(), "File");
    // Going back to the browser keeps the memo selected; only the mode, the title and the soft
    // keys change.
    EXPECT_EQ(app.store.current(), a);
}

TEST_F(ModeSwitchTest, AMemoThatCannotBeReadIsReportedAndNothingChanges) {
    writeMemo("big.txt", std::string(40000, 'b'));
    writeMemo("gone.txt", "soon gone");
    writeMemo("folder/inner.txt", "x");
    // The explicit length of 9 keeps the NUL and what follows it; without it the string would end
    // after "ab" and the file would be an ordinary memo.
    writeMemo("nul.txt", std::string("ab\0cd\r\nef", 9));
    runScript("menu Menu>Edit>Refresh\n");
    struct Case {
        const char* name;
        StringId message;
    };
    const Case cases[] = {
        {"big.txt", kOpenTooLargeString},
        {"gone.txt", kOpenNotMemoString},
        {"folder", kOpenNotMemoString},
        {"nul.txt", kOpenHoldsNulString},
    };
    // Removed after the Refresh, so the tree still holds a node whose file no longer exists.
    std::filesystem::remove(root + "/My Documents/gone.txt");
    // The selection and the text from before the failures; a refused memo must leave both as they
    // were.
    MemoNode* before = app.store.current();
    std::u16string text = app.document.text ? app.document.text : u"";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoNode* node = child(platform::fromUtf8(c.name));
        ASSERT_NE(node, nullptr);
        // Posted, not sent: the message box waits for an answer, and a sent message would not
        // return before the script could press Enter.
        PostMessageW(main, WM_OPENMEMO, reinterpret_cast<WPARAM>(node), 0);
        std::string out = runScript("dump\nkey Enter\n");
        EXPECT_NE(out.find(testing_support::programText(c.message)), std::string::npos);
        EXPECT_EQ(shell_.state.currentMode, &app.browser);
        EXPECT_EQ(app.store.current(), before);
        EXPECT_EQ(std::u16string(app.document.text ? app.document.text : u""), text);
        EXPECT_EQ(title(), "Brenquil");
        EXPECT_EQ(leftSoftKey(), "File");
    }
}

TEST_F(ModeSwitchTest, BackInTheBrowserThePreviewShowsTheFile) {
    SendMessageW(main, WM_OPENMEMO, reinterpret_cast<WPARAM>(child(u"a.txt")), 0);
    runScript("softkey 1\ntype thrown away\nsoftkey 1\n");
    // The typing went in before the first character, and the file's "\n" has become "\r\n" in the
    // editor.
    ASSERT_EQ(platform::toUtf8(app.document.text), "thrown away= A\r\nfirst");
    // Enter alone takes the default answer, which saves, as the closing test below shows; Tab
    // first moves on to the next button.
    runScript("menu Menu>File>Close\nkey Tab Enter\n");
    EXPECT_EQ(shell_.state.currentMode, &app.browser);
    // Editor and preview share document.text, so returning to the browser has to load the file
    // again, or the preview would still show the abandoned typing.
    EXPECT_EQ(std::u16string(app.document.text), fileText("a.txt"));
}

TEST_F(ModeSwitchTest, ClosingTheWindowAsksAboutUnsavedChanges) {
    SendMessageW(main, WM_OPENMEMO, reinterpret_cast<WPARAM>(child(u"a.txt")), 0);
    runScript("softkey 1\ntype x\n");
    // Escape calls the closing off: the window stays and the text still counts as modified, so the
    // Exit that follows asks again.
    std::string out = runScript("close\ndump\nkey Escape\n");
    EXPECT_NE(out.find(testing_support::programText(kUnsavedQuestionString)), std::string::npos);
    EXPECT_TRUE(IsWindow(main));
    EXPECT_TRUE(app.editor.modified());
    runScript("menu Menu>Exit\nkey Enter\n");
    EXPECT_FALSE(IsWindow(main));
    // Enter saved before the window closed: the typed x stands in front of the old text.
    EXPECT_EQ(fileText("a.txt"), u"x= A\r\nfirst");
}

// Loading turns the file's "\n" into "\r\n"; that difference alone must not count as an unsaved
// change.
TEST_F(ModeSwitchTest, TheWindowClosesAtOnceWithNothingUnsaved) {
    SendMessageW(main, WM_OPENMEMO, reinterpret_cast<WPARAM>(child(u"a.txt")), 0);
    std::string out = runScript("close\ndump\n");
    EXPECT_EQ(out.find("Warning"), std::string::npos);
    EXPECT_FALSE(IsWindow(main));
}

class EditorFirstTest : public ModeSwitchTest {
  protected:
    void SetUp() override {
        // Skips ModeSwitchTest's SetUp, which would start the program before initMode is set.
        ApplicationTest::SetUp();
        std::u16string editor = u"editor";
        editor.copy(settings.initMode, editor.size());
        // copy writes no terminator, so the NUL goes in by hand, at index 6 after the six letters.
        settings.initMode[editor.size()] = 0;
        startProgram();
        app.plugInto(shell_.hooks);
    }
};

// No memo is open here, so the title has no memo name and the left soft key keeps the browser's
// label even though the editor has the focus.
TEST_F(EditorFirstTest, StartsWithTheEmptyEditorUnderTheBrowsersBar) {
    EXPECT_EQ(app.initialMode(u"editor"), &app.editor);
    EXPECT_EQ(shell_.state.currentMode, &app.editor);
    EXPECT_TRUE(IsWindowVisible(app.editor.window()));
    EXPECT_FALSE(IsWindowVisible(app.browser.window()));
    EXPECT_EQ(GetFocus(), app.editor.editControl());
    EXPECT_EQ(title(), "Brenquil");
    EXPECT_EQ(leftSoftKey(), "File");
}

TEST_F(EditorFirstTest, TextTypedThereIsSavedIntoANewMemo) {
    runScript("type hello\n");
    // There is no memo yet, so the unsaved mark stands where the name would follow the dash.
    EXPECT_EQ(title(), "Brenquil-* ");
    // Sent straight to the editor, because the bar shown is the browser's and has no Save of the
    // editor's.
    app.editor.command(WM_COMMAND, kCmdSave, 0);
    pump();
    MemoNode* made = app.store.current();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent, app.store.root);
    // The test does not choose the new memo's name, so it takes it from the node the save
    // selected.
    EXPECT_EQ(fileText(platform::toUtf8(made->name)), u"hello");
    EXPECT_EQ(app.browser.folderBrowser().selectedNode(), made);
    EXPECT_EQ(title(), "Brenquil-" + platform::toUtf8(made->name));
    // Under the browser's bar the editor's own commands are out of reach; Exit asks.
    runScript("type !\nmenu Menu>Exit\nkey Enter\n");
    EXPECT_FALSE(IsWindow(main));
    EXPECT_EQ(fileText(platform::toUtf8(made->name)), u"hello!");
}

}  // namespace
