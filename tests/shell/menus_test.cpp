// Menus, popup menus, the soft-key bar and the program's resources.
#include <string>
#include <vector>

#include "platform/api/platform.h"
#include "platform/core/input.h"
#include "platform/core/screen.h"
#include "platform/shell/menu_bar.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "tests/support/platform_test.h"

namespace {

// File-scope because ownerProc is a plain callback with no way back to the fixture. SetUp empties
// it, and tests that loop over cases empty it again for each one.
std::vector<UINT> commandsReceived;
// While this is null, ownerProc records no texts.
HWND watchedEdit = nullptr;
std::vector<std::u16string> textsAtCommands;  // the watched edit's text as each command arrives
// Posted, not called directly: TrackPopupMenuEx returns only when its popup closes, so it has to
// run from the message loop that the script drives.
constexpr UINT kTrack = WM_USER + 50;         // wParam: the TPM_ flags
HMENU trackedPopup = nullptr;
// A BOOL that may carry a command id, since TPM_RETURNCMD makes the call return the chosen item.
// The value -1 means that no call has returned yet.
BOOL trackResult = -1;

// Reads at most 63 characters; a longer text would come back cut.
std::u16string textOf(HWND hwnd) {
    WCHAR text[64] = {};
    GetWindowTextW(hwnd, text, 64);
    return text;
}

LRESULT CALLBACK ownerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // A command from a menu or a soft key has a zero lParam. A control's notification carries the
    // control's window there, so the edit boxes that some tests create do not add entries.
    if (msg == WM_COMMAND && lp == 0) {
        commandsReceived.push_back(LOWORD(wp));
        // Read while the command is still being handled, which lets a test tell a syllable
        // committed before the command from one committed after it.
        if (watchedEdit) textsAtCommands.push_back(textOf(watchedEdit));
    }
    if (msg == kTrack) {
        // The popup comes from a global because wParam is taken by the flags. The fixed point
        // (100, 100) is what the tap positions and the expected rectangles of the popup tests are
        // reckoned from.
        trackResult =
            TrackPopupMenuEx(trackedPopup, static_cast<UINT>(wp), 100, 100, hwnd, nullptr);
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

// Gives each test the program's resources, an owner window and empty records. A test that wants a
// soft-key bar builds it with makeBar; one that wants a popup sets trackedPopup and posts kTrack
// to the owner.
class MenusTest : public testing_support::PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        commandsReceived.clear();
        watchedEdit = nullptr;
        textsAtCommands.clear();
        // Has to come before any load: menus, strings, icons and bars are all looked up under this
        // same instance value.
        RegisterResourceTable(instance, &programResources());
        WNDCLASSW wc{};
        wc.lpfnWndProc = ownerProc;
        wc.lpszClassName = u"Owner";
        RegisterClassW(&wc);
        owner = CreateWindowExW(0, u"Owner", u"Owner", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    }
    // Returns the bar's window, or null when the bar is refused. SHCMBF_HMENU makes nToolBarId the
    // number of a menu resource, whose top-level items become the soft keys.
    HWND makeBar(UINT menuId, DWORD flags = SHCMBF_HMENU) {
        SHMENUBARINFO info{};
        info.cbSize = sizeof(info);
        info.hwndParent = owner;
        info.dwFlags = flags;
        info.nToolBarId = menuId;
        info.hInstRes = instance;
        return SHCreateMenuBar(&info) ? info.hwndMB : nullptr;
    }
    // Just a number that ties the table registered in SetUp to the calls that load from it; no
    // module stands behind it.
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(0x10000);
    HWND owner = nullptr;
};

// One line an item: indent by depth, the label, then its marks.
void describe(HMENU menu, int depth, std::string& out) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        out += std::string(depth * 2, ' ');
        HMENU sub = GetSubMenu(menu, i);
        UINT id = GetMenuItemID(menu, i);
        // The state is learned by changing it: EnableMenuItem returns the previous state, so the
        // item is grayed for a moment and the next line puts the old state back. Without that
        // second call the walk would leave every item grayed.
        UINT state = EnableMenuItem(menu, i, MF_BYPOSITION | MF_GRAYED);
        EnableMenuItem(menu, i, MF_BYPOSITION | state);
        // A separator shows as id 0 with no submenu. It gets no state mark, so the loop moves on
        // at once.
        if (!sub && id == 0) {
            out += "----\n";
            continue;
        }
        // An item that opens a submenu has no command id of its own, so a fixed word stands in its
        // place.
        out += sub ? "[menu]" : std::to_string(id);
        if (state & MF_GRAYED) out += " grayed";
        out += "\n";
        // Each level adds two spaces: an item inside Menu>Edit is at depth 2 and is printed after
        // four.
        if (sub) describe(sub, depth + 1, out);
    }
}

// Compares each whole tree as text, so an item that is added, lost, moved, nested elsewhere or
// grayed differently shows up in the failure message.
TEST_F(MenusTest, ProgramMenusAreComplete) {
    HMENU browser = LoadMenuW(instance, MAKEINTRESOURCEW(kBrowserMenu));
    ASSERT_NE(browser, nullptr);
    std::string text;
    describe(browser, 0, text);
    EXPECT_EQ(text,
              "[menu]\n  32867\n  32863\n  32910\n  32864\n"
              "[menu]\n  [menu]\n    32871\n    32872\n    32873\n    32914\n"
              "  [menu]\n    32883 grayed\n    32884 grayed\n    32885 grayed\n    32886\n"
              "    32887\n    ----\n    32908\n"
              "  32874\n  40002\n  40000\n");
    HMENU editor = LoadMenuW(instance, MAKEINTRESOURCEW(kEditorMenu));
    ASSERT_NE(editor, nullptr);
    // describe appends, so the first menu's text must go before the second is written.
    text.clear();
    describe(editor, 0, text);
    EXPECT_EQ(text,
              "32891\n"
              "[menu]\n  [menu]\n    32827\n    32830\n    32889\n"
              "  [menu]\n    32820\n    32822\n    32821\n    32823\n    32838\n    ----\n"
              "    32895\n    32896\n    ----\n    32842\n    32843\n    32844\n    32845\n"
              "    32846\n    ----\n    [menu]\n      32902\n      32903\n      32904\n"
              "      32905\n      32906\n"
              "  [menu]\n    32824\n    32825\n    32826\n"
              "  ----\n  40002\n  32913\n  32841\n");
    DestroyMenu(browser);
    DestroyMenu(editor);
}

TEST_F(MenusTest, ItemStatesByCommandAndByPosition) {
    HMENU menu = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuW(sub, MF_STRING, 11, u"Inner"));
    ASSERT_TRUE(AppendMenuW(menu, MF_STRING, 10, u"Outer"));
    ASSERT_TRUE(AppendMenuW(menu, MF_SEPARATOR, 0, nullptr));
    // For MF_POPUP the id argument carries the submenu's handle. From here on the outer menu owns
    // it, which is why only the outer one is destroyed below.
    ASSERT_TRUE(AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"Sub"));
    EXPECT_EQ(GetMenuItemCount(menu), 3);
    EXPECT_EQ(GetMenuItemID(menu, 0), 10u);
    EXPECT_EQ(GetMenuItemID(menu, 2), 0xFFFFFFFFu);
    EXPECT_EQ(GetSubMenu(menu, 2), sub);
    // Item 11 is in the submenu, yet the call names the outer menu: a lookup by command goes down
    // into submenus. The result is the state before the call, so the next line sees MF_GRAYED.
    EXPECT_EQ(EnableMenuItem(menu, 11, MF_GRAYED), static_cast<UINT>(MF_ENABLED));
    EXPECT_EQ(EnableMenuItem(menu, 11, MF_ENABLED), static_cast<UINT>(MF_GRAYED));
    // Position 0 and command 10 are the same item, so the gray set by position is what the call by
    // command reports.
    EXPECT_EQ(EnableMenuItem(menu, 0, MF_BYPOSITION | MF_GRAYED), static_cast<UINT>(MF_ENABLED));
    EXPECT_EQ(EnableMenuItem(menu, 10, MF_ENABLED), static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(CheckMenuItem(menu, 10, MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
    EXPECT_EQ(CheckMenuItem(menu, 10, MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
    // All bits set is the answer for a command found nowhere in the tree, which keeps it apart
    // from MF_ENABLED, whose value is 0.
    EXPECT_EQ(EnableMenuItem(menu, 99, MF_GRAYED), 0xFFFFFFFFu);
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_EQ(GetMenuItemCount(menu), -1);
    EXPECT_EQ(GetMenuItemCount(sub), -1) << "a submenu goes with its menu";
    EXPECT_FALSE(DestroyMenu(menu));
}

TEST_F(MenusTest, TheBarNeedsItsOwnStructureSize) {
    SHMENUBARINFO info{};
    // Every other field is already valid, so the refusal can come only from the size; the same
    // structure passes once cbSize is corrected.
    info.cbSize = 36;
    info.hwndParent = owner;
    info.dwFlags = SHCMBF_HMENU;
    info.nToolBarId = kBrowserMenu;
    info.hInstRes = instance;
    EXPECT_FALSE(SHCreateMenuBar(&info));
    info.cbSize = sizeof(info);
    EXPECT_TRUE(SHCreateMenuBar(&info));
    EXPECT_NE(info.hwndMB, nullptr);
    SHACTIVATEINFO activation{};
    // The same rule for the activation structure: 12 is refused, its real size accepted.
    activation.cbSize = 12;
    EXPECT_FALSE(SHHandleWMActivate(owner, WA_ACTIVE, 0, &activation, 0));
    activation.cbSize = sizeof(activation);
    EXPECT_TRUE(SHHandleWMActivate(owner, WA_ACTIVE, 0, &activation, 0));
    EXPECT_TRUE(SHHandleWMSettingChange(owner, 0, 0, &activation));
}

TEST_F(MenusTest, SoftKeysOpenMenusUpwardsAndSendCommands) {
    HWND bar = makeBar(kEditorMenu);
    ASSERT_NE(bar, nullptr);
    // F2 opens the right key's menu and Escape closes it, with a dump in each state. F1 then
    // presses the left key, which has a command instead of a menu, so exactly one command is
    // expected in the end.
    std::string out = runScript("key F2\ndump\nkey Escape\ndump\nkey F1\n");
    // Both dumps come back in one string. It is cut at the later bar entry so that the popup can
    // be looked for before and after Escape separately.
    size_t second = out.find("\"class\":\"TopBar\"", 1);
    std::string open = out.substr(0, second), closed = out.substr(second);
    EXPECT_NE(open.find("\"class\":\"MenuPopup\""), std::string::npos) << open;
    EXPECT_NE(open.find("{\"text\":\"Option\",\"id\":32913"), std::string::npos) << open;
    EXPECT_EQ(open.find("Save macro"), std::string::npos) << "no cascade is open yet";
    EXPECT_EQ(closed.find("MenuPopup"), std::string::npos) << closed;
    EXPECT_EQ(commandsReceived, (std::vector<UINT>{kCmdSmart}));
}

// A soft key acts on the whole text: the syllable being composed is committed into its box
// first, once, so neither the focus moving nor the input method's own commit afterwards types
// it again. A box that was hidden in mid-syllable has no place for it.
TEST_F(MenusTest, ASoftKeyCommitsTheSyllableBeingComposedFirstAndOnce) {
    ASSERT_NE(makeBar(kEditorMenu), nullptr);
    struct Case {
        const char* press;
        bool hidden;
        UINT command;
        std::u16string text;
    };
    // The same two commands reached by key, by script command, by tap and by menu path. At y 307 a
    // tap hits the bar, x 40 on the left key and x 200 on the right one.
    const Case cases[] = {
        {"key F1\n", false, kCmdSmart, u"한"},
        {"softkey 1\n", false, kCmdSmart, u"한"},
        {"tap 40 307\n", false, kCmdSmart, u"한"},
        {"key F2\nmenu File>Save\n", false, kCmdSave, u"한"},
        {"tap 200 307\nmenu File>Save\n", false, kCmdSave, u"한"},
        {"menu Menu>File>Save\n", false, kCmdSave, u"한"},
        {"key F1\n", true, kCmdSmart, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        commandsReceived.clear();
        textsAtCommands.clear();
        // New boxes for each case, so no text or composition is carried over. The second box is
        // there to receive the focus later.
        HWND edit = CreateWindowExW(0, u"edit", u"", WS_CHILD | WS_VISIBLE, 0, 0, 240, 30, owner,
                                    nullptr, nullptr, nullptr);
        HWND other = CreateWindowExW(0, u"edit", u"", WS_CHILD | WS_VISIBLE, 0, 40, 240, 30, owner,
                                     nullptr, nullptr, nullptr);
        watchedEdit = edit;
        SetFocus(edit);
        runScript("compose 한\nwait 1\n");
        // Hidden only after the composition has begun; the command must still arrive, with the box
        // left empty.
        if (c.hidden) ShowWindow(edit, SW_HIDE);
        // The closing commit plays the input method finishing on its own after the press. If the
        // syllable were still pending it would be typed again, giving 한한.
        runScript(std::string(c.press) + "wait 1\ncommit\n");
        EXPECT_EQ(commandsReceived, (std::vector<UINT>{c.command}));
        EXPECT_EQ(textsAtCommands, (std::vector<std::u16string>{c.text}));
        // Moving the focus is the other moment at which a leftover syllable could land, in either
        // box.
        SetFocus(other);
        runScript("wait 1\n");
        EXPECT_EQ(textOf(edit), c.text);
        EXPECT_EQ(textOf(other), u"");
        EXPECT_EQ(platform::compositionText(), u"");
        // Cleared before the box is destroyed, so that ownerProc cannot ask a dead window for its
        // text.
        watchedEdit = nullptr;
        DestroyWindow(edit);
        DestroyWindow(other);
    }
}

TEST_F(MenusTest, TheBarAndItsKeysFollowTheScreen) {
    HWND bar = makeBar(kBrowserMenu);
    ASSERT_NE(bar, nullptr);
    // Resized after the bar exists, so the bar has to move by itself. It stays 26 pixels high at
    // the bottom edge: 240 - 26 = 214.
    platform::screen().resize(320, 240);
    RECT r{};
    GetWindowRect(bar, &r);
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}),
              (std::vector<LONG>{0, 214, 320, 240}));
    std::string out = runScript("dump\n");
    EXPECT_NE(out.find("\"text\":\"Menu\",\"rect\":[192,214,320,240]"), std::string::npos) << out;
}

TEST_F(MenusTest, MenuCommandChoosesThroughCascades) {
    ASSERT_NE(makeBar(kEditorMenu), nullptr);
    int code = -1;
    runScript("menu Menu>Edit>Save macro>Save macro 3\nmenu Menu>File>Save  Close\n", &code);
    EXPECT_EQ(code, 0);
    // The macro commands are numbered in sequence, so the third is the first plus 2.
    EXPECT_EQ(commandsReceived, (std::vector<UINT>{kCmdSaveMacro1 + 2, kCmdSaveClose}));
}

TEST_F(MenusTest, MenuCommandWorksInTheOpenKeyMenu) {
    ASSERT_NE(makeBar(kBrowserMenu), nullptr);
    int code = -1;
    std::string out =
        runScript("softkey 1\nmenu File>New file\nsoftkey 1\nmenu Open file\ndump\n", &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(commandsReceived, (std::vector<UINT>{kCmdNewFile, kCmdOpenFile}));
    EXPECT_EQ(out.find("MenuPopup"), std::string::npos) << out;
}

TEST_F(MenusTest, KeysDoNothingWhileTheOwnerIsDisabled) {
    ASSERT_NE(makeBar(kEditorMenu), nullptr);
    EnableWindow(owner, FALSE);
    int code = -1;
    // This code is overwritten by the next script's and not checked. That the key sent nothing is
    // shown by the last line, where the one command is from the press after enabling.
    runScript("key F1\n", &code);
    runScript("menu Smart\n", &code);
    EXPECT_EQ(code, 2);
    EnableWindow(owner, TRUE);
    runScript("key F1\n");
    EXPECT_EQ(commandsReceived, (std::vector<UINT>{kCmdSmart}));
}

// A tap reaches the key itself, a window of the bar's own that the owner's being disabled does
// not disable: it must neither open the key's menu nor send its command.
TEST_F(MenusTest, TapsOnTheKeysDoNothingWhileTheOwnerIsDisabled) {
    HWND bar = makeBar(kEditorMenu);
    ASSERT_NE(bar, nullptr);
    RECT left, right;
    // The keys are children 1 (left) and 2 (right) of the bar. Tapping 2 pixels inside their own
    // rectangles keeps the test independent of the bar's layout.
    GetWindowRect(GetDlgItem(bar, 1), &left);
    GetWindowRect(GetDlgItem(bar, 2), &right);
    std::string taps = "tap " + std::to_string(left.left + 2) + " " + std::to_string(left.top + 2) +
                       "\ntap " + std::to_string(right.left + 2) + " " +
                       std::to_string(right.top + 2) + "\ndump\n";
    EnableWindow(owner, FALSE);
    std::string out = runScript(taps);
    EXPECT_EQ(out.find("MenuPopup"), std::string::npos) << out;
    EnableWindow(owner, TRUE);
    EXPECT_TRUE(commandsReceived.empty());
    // The same taps with the owner enabled do open a menu, which proves that they hit the keys in
    // the first run.
    out = runScript(taps);
    EXPECT_NE(out.find("MenuPopup"), std::string::npos) << out;
}

TEST_F(MenusTest, MenuCommandReportsWhatIsWrong) {
    ASSERT_NE(makeBar(kBrowserMenu), nullptr);
    // In order: two grayed items, a name that does not exist, a submenu where a command is needed,
    // a path going on past a command, and an unknown key.
    for (const char* path : {"Menu>Edit>Paste", "Menu>Edit>Cut", "Menu>Nope", "Menu>Edit",
                             "File>New file>More", "Other"}) {
        SCOPED_TRACE(path);
        int code = -1;
        runScript(std::string("menu ") + path + "\n", &code);
        EXPECT_EQ(code, 2);
    }
    EXPECT_TRUE(commandsReceived.empty());
}

TEST_F(MenusTest, KeysMoveThroughAnOpenMenuAndSkipGrayedItems) {
    ASSERT_NE(makeBar(kBrowserMenu), nullptr);
    // The second Down lands on Edit, Right opens it, Down skips the grayed Copy, Cut and Paste.
    runScript("softkey 2\nkey Down\nkey Down\nkey Right\nkey Down\nkey Enter\n");
    // Delete is the fourth item of Edit and the first that is not grayed.
    EXPECT_EQ(commandsReceived, (std::vector<UINT>{kCmdDelete}));
}

TEST_F(MenusTest, TrackPopupMenuExReturnsTheChoiceOrNothing) {
    trackedPopup = CreatePopupMenu();
    AppendMenuW(trackedPopup, MF_STRING, 21, u"One");
    AppendMenuW(trackedPopup, MF_STRING | MF_GRAYED, 22, u"Two");
    AppendMenuW(trackedPopup, MF_STRING, 23, u"Three");
    struct Case {
        const char* script;
        UINT flags;
        BOOL result;
        std::vector<UINT> posted;
    };
    // Without TPM_RETURNCMD the choice arrives as a command and the call returns just TRUE. The
    // tap at (5, 40) is outside the popup and closes it. From the top at y 100, y 110 falls on One
    // and y 131 on the grayed Two, which leaves the popup open, hence the Escape.
    const Case cases[] = {
        {"menu Three\n", TPM_RETURNCMD, 23, {}},
        {"menu Three\n", 0, TRUE, {23}},
        {"tap 5 40\n", TPM_RETURNCMD, 0, {}},
        {"key Escape\n", TPM_RETURNCMD, 0, {}},
        {"menu Two\nkey Escape\n", TPM_RETURNCMD, 0, {}},
        {"key Down\nkey Down\nkey Enter\n", TPM_RETURNCMD, 23, {}},
        {"tap 130 110\n", TPM_RETURNCMD, 21, {}},
        {"tap 130 131\nkey Escape\n", TPM_RETURNCMD, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        commandsReceived.clear();
        // Reset so that a result left by the previous case cannot pass for this one.
        trackResult = -1;
        PostMessageW(owner, kTrack, c.flags, 0);
        std::string out = runScript(std::string(c.script) + "dump\n");
        EXPECT_EQ(trackResult, c.result);
        EXPECT_EQ(commandsReceived, c.posted);
        EXPECT_EQ(out.find("MenuPopup"), std::string::npos) << "the popup closes: " << out;
    }
    DestroyMenu(trackedPopup);
}

TEST_F(MenusTest, APopupStaysInsideTheScreen) {
    trackedPopup = CreatePopupMenu();
    // Long enough to run past the right edge at 240 when started at x 100, where only 140 pixels
    // remain.
    AppendMenuW(trackedPopup, MF_STRING, 21, u"A rather long item label");
    PostMessageW(owner, kTrack, TPM_RETURNCMD, 0);
    std::string out = runScript("dump\nkey Escape\n");
    size_t at = out.find("\"class\":\"MenuPopup\"");
    ASSERT_NE(at, std::string::npos) << out;
    int left = 0, top = 0, right = 0, bottom = 0;
    sscanf(out.c_str() + out.find("\"rect\":[", at), "\"rect\":[%d,%d,%d,%d]", &left, &top, &right,
           &bottom);
    EXPECT_EQ(top, 100);
    EXPECT_LE(right, 240);
    EXPECT_GE(left, 0);
    EXPECT_LT(left, 100) << "moved left to fit";
    DestroyMenu(trackedPopup);
}

// The rectangle of the open popup that lists label, from a dump.
std::vector<int> popupRectListing(const std::string& dump, const std::string& label) {
    // An empty result means that the label is not listed; callers check for four values before
    // using them.
    size_t item = dump.find("{\"text\":\"" + label + "\"");
    if (item == std::string::npos) return {};
    // Searching backwards from the item finds the nearest popup before it, which matters when a
    // cascade has several open.
    size_t at = dump.rfind("\"class\":\"MenuPopup\"", item);
    if (at == std::string::npos) return {};
    int left = 0, top = 0, right = 0, bottom = 0;
    sscanf(dump.c_str() + dump.find("\"rect\":[", at), "\"rect\":[%d,%d,%d,%d]", &left, &top,
           &right, &bottom);
    return {left, top, right, bottom};
}

// The Edit menu of the editor is taller than the room below the top bar, at every dpi: it
// must still show whole on the screen, as the tap-and-hold popup and as a cascade.
TEST_F(MenusTest, APopupTallerThanTheRoomStaysOnTheScreen) {
    HMENU loaded = LoadMenuW(instance, MAKEINTRESOURCEW(kEditorMenu));
    // Position 1 of the editor's bar is Menu, and position 1 inside that is Edit. The handle still
    // belongs to loaded, so only loaded is destroyed at the end.
    trackedPopup = GetSubMenu(GetSubMenu(loaded, 1), 1);
    ASSERT_NE(trackedPopup, nullptr);
    ASSERT_NE(makeBar(kEditorMenu), nullptr);
    PostMessageW(owner, kTrack, TPM_RETURNCMD, 0);
    const std::string held = runScript("dump\nkey Escape\n");
    const std::string cascade = runScript(
        "softkey 2\nkey Down\nkey Down\nkey Right\ndump\n"
        "key Escape\n");
    const int screenHeight = platform::screen().height();
    const int border = 2 * GetSystemMetrics(SM_CXBORDER);
    // Edit has 13 text rows, counting the one that opens the macros, and 3 separators. Unscaled
    // that is 13 * 21 + 3 * 7 = 294 pixels plus the borders. Adding an item to the menu means
    // changing these counts.
    const int fullHeight =
        13 * platform::screen().scaled(21) + 3 * platform::screen().scaled(7) + border;
    for (const std::string* dump : {&held, &cascade}) {
        std::vector<int> r = popupRectListing(*dump, "Undo");
        ASSERT_EQ(r.size(), 4u) << *dump;
        EXPECT_GE(r[1], 0);
        EXPECT_LE(r[3], screenHeight);
        EXPECT_EQ(r[3] - r[1], fullHeight) << "every item is seen";
    }
    DestroyMenu(loaded);
}

TEST_F(MenusTest, IconsDrawTheirPictureAndLeaveTransparentPixels) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 40, 40);
    SelectObject(dc, bitmap);
    RECT all{0, 0, 40, 40};
    // A known background: a pixel still white at (0, 0) afterwards is one that the icon left
    // alone.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // The About box's icon is drawn in pixels, each where the test can name it.
    HICON icon = LoadIconW(instance, MAKEINTRESOURCEW(kAboutIcon));
    ASSERT_TRUE(DrawIcon(dc, 0, 0, icon));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 4, 15), RGB(0x1B, 0x2F, 0x5E));
    EXPECT_EQ(GetPixel(dc, 10, 22), RGB(255, 255, 255));
    EXPECT_FALSE(DrawIcon(dc, 0, 0, nullptr));
    // The device context goes first, because a bitmap cannot be deleted while it is selected into
    // one.
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST_F(MenusTest, ResourcesByNumber) {
    WCHAR text[4];
    // The size counts the terminator, so a buffer of 4 holds 3 characters and the title is cut to
    // fit.
    EXPECT_EQ(LoadStringW(instance, kTitleString, text, 4), 3);
    EXPECT_EQ(std::u16string(text), u"Bre");
    WCHAR name[16];
    EXPECT_EQ(LoadStringW(instance, kClassNameString, name, 16), 8);
    EXPECT_EQ(std::u16string(name), u"BRENQUIL");
    EXPECT_EQ(LoadStringW(instance, 77, name, 16), 0);
    // A resource is found by number and type together: the dialog's number finds nothing among the
    // menus.
    EXPECT_EQ(FindResourceW(instance, MAKEINTRESOURCEW(kAboutDialog), RT_MENU), nullptr);
    HRSRC about = FindResourceW(instance, MAKEINTRESOURCEW(kAboutDialog), RT_DIALOG);
    ASSERT_NE(about, nullptr);
    auto* dialog = static_cast<const DialogTemplate*>(LockResource(LoadResource(instance, about)));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(std::u16string(dialog->caption), u"BrenquilTest 정보");
    HICON icon = LoadIconW(instance, MAKEINTRESOURCEW(kProgramIcon));
    EXPECT_NE(icon, nullptr);
    // Loading the same icon again gives the same handle, not a second copy.
    EXPECT_EQ(LoadIconW(instance, MAKEINTRESOURCEW(kProgramIcon)), icon);
    EXPECT_NE(LoadIconW(instance, MAKEINTRESOURCEW(kAboutIcon)), nullptr);
    EXPECT_EQ(LoadIconW(instance, MAKEINTRESOURCEW(5)), nullptr);
    EXPECT_NE(LoadAcceleratorsW(instance, MAKEINTRESOURCEW(kAcceleratorTable)), nullptr);
}

}  // namespace
