/*
 * Opens the Options dialog over a main window, plays a script to it and turns the printed dumps
 * into records that tests can search. run() posts WM_APP, the window procedure opens the dialog,
 * and its result goes into the fixture through file-level pointers. SetUp() makes two such runs to
 * learn where the tabs, buttons and level list lie. The script builders, such as tapTab() and
 * chooseLevel(), turn those rectangles into taps, so they can be used once SetUp() has filled
 * them.
 */
#include "tests/options_dialog/options_fixture.h"

#include <filesystem>
#include <regex>
#include <set>

#include "config/options_dialog.h"
#include "platform/api/platform.h"
#include "resources/options_ids.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"

namespace options_test {

namespace {
const HINSTANCE kInstance = reinterpret_cast<HINSTANCE>(0x10000);
// A window procedure has no fixture to refer to, so these lead to the fields of the running one.
// SetUp() sets them before the window exists, and WM_APP must not arrive earlier.
bool* savedBy = nullptr;
int* openingsBy = nullptr;
Settings* settingsBy = nullptr;

LRESULT CALLBACK mainProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_APP) {
        // Counted before the call, which returns when the dialog closes; the result then replaces
        // that of the opening before it.
        ++*openingsBy;
        *savedBy = showOptionsDialog(kInstance, hwnd, *settingsBy);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

// The main window as start-up makes it: the work area less the browser's soft-key bar.
HWND createMainWindow() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = mainProc;
    wc.hInstance = kInstance;
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = u"BRENQUIL";
    RegisterClassW(&wc);
    HWND main =
        CreateWindowExW(0, u"BRENQUIL", u"Brenquil", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, kInstance, nullptr);
    SHMENUBARINFO info{};
    info.cbSize = sizeof(SHMENUBARINFO);
    info.hwndParent = main;
    info.dwFlags = SHCMBF_HMENU;
    info.nToolBarId = kBrowserMenu;
    info.hInstRes = kInstance;
    SHCreateMenuBar(&info);
    RECT window, bar;
    GetWindowRect(main, &window);
    GetWindowRect(info.hwndMB, &bar);
    // Takes the bar's height off the bottom: a window 294 high with a bar of 26 becomes 268 high,
    // with its corner and width unchanged.
    MoveWindow(main, window.left, window.top, window.right - window.left,
               window.bottom - window.top - (bar.bottom - bar.top), FALSE);
    return main;
}

// Reads four groups in a row from the given one: parseDump() starts at 6, tabRectsOf() at 1. The
// patterns let through digits and a minus sign, so std::stoi fails here just on numbers too large
// for an int.
RECT rectOf(const std::smatch& m, int first) {
    return RECT{std::stoi(m[first]), std::stoi(m[first + 1]), std::stoi(m[first + 2]),
                std::stoi(m[first + 3])};
}

// Gives the first visible match or null. The pointer leads into the dump, which must outlive it.
const Shown* find(const std::vector<Shown>& dump, const std::string& cls, const std::string& text) {
    for (const Shown& s : dump) {
        if (s.cls == cls && s.text == text && s.visible) return &s;
    }
    return nullptr;
}
}  // namespace

std::vector<Shown> parseDump(const std::string& out) {
    // A backslash takes the next character with it, so an escaped quote does not end a string; the
    // texts stay escaped in the records. The tail takes in the rest of the line, which keeps
    // fields such as tabRects for s.line. Lines of another shape are passed over.
    static const std::regex line(
        "\\{\"hwnd\":(\\d+),\"parent\":(\\d+),\"class\":\"((?:[^\"\\\\]|\\\\.)*)\",\"id\":(-?\\d+),"
        "\"text\":\"((?:[^\"\\\\]|\\\\.)*)\",\"rect\":\\[(-?\\d+),(-?\\d+),(-?\\d+),(-?\\d+)\\],"
        "\"visible\":(\\w+),\"enabled\":(\\w+)[^\\n]*");
    std::vector<Shown> shown;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator();
         ++it) {
        const std::smatch& m = *it;
        Shown s;
        s.hwnd = std::stoi(m[1]);
        s.parent = std::stoi(m[2]);
        s.cls = m[3];
        s.id = std::stoi(m[4]);
        s.text = m[5];
        s.rect = rectOf(m, 6);
        s.visible = m[10] == "true";
        s.enabled = m[11] == "true";
        s.line = m[0];
        shown.push_back(s);
    }
    return shown;
}

std::vector<std::vector<Shown>> dumpsOf(const std::string& out) {
    std::vector<std::vector<Shown>> dumps;
    // Handles 1, 2, 3, 1, 4 give the dumps {1, 2, 3} and {1, 4}. The split relies on a dump
    // starting with a window that the one before it lists.
    std::set<int> seen;
    for (const Shown& s : parseDump(out)) {
        // A dump lists each window once: a window seen again starts the next dump.
        if (dumps.empty() || !seen.insert(s.hwnd).second) {
            dumps.emplace_back();
            seen = {s.hwnd};
        }
        dumps.back().push_back(s);
    }
    return dumps;
}

// Finds the dialog's handle first, since its controls are known by their parent. Without a dialog
// the map is empty, and of controls that share an id the last one stays.
std::map<int, Shown> dialogControls(const std::vector<Shown>& dump) {
    int dialog = 0;
    for (const Shown& s : dump) {
        if (s.cls == "#32770" && s.text == "Options") dialog = s.hwnd;
    }
    std::map<int, Shown> controls;
    for (const Shown& s : dump) {
        if (dialog && s.parent == dialog) controls[s.id] = s;
    }
    return controls;
}

std::vector<RECT> tabRectsOf(const std::string& line) {
    std::vector<RECT> rects;
    std::smatch m;
    // The match ends at the first "]]", which closes both the last rectangle and the list. From
    // [[0,1,2,3],[4,5,6,7]] it captures "[0,1,2,3],[4,5,6,7", so one bracket is put back before
    // the rectangles are read. A line without the field gives no rectangles.
    if (!std::regex_search(line, m, std::regex("\"tabRects\":\\[(.*?)\\]\\]"))) return rects;
    std::string list = m[1].str() + "]";
    std::regex one("\\[(-?\\d+),(-?\\d+),(-?\\d+),(-?\\d+)\\]");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), one);
         it != std::sregex_iterator(); ++it)
        rects.push_back(rectOf(*it, 1));
    return rects;
}

std::string centerOf(const RECT& r) {
    return std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2);
}

platform::SessionOptions OptionsFixture::sessionOptions() const {
    platform::SessionOptions o = PlatformTest::sessionOptions();
    // Takes root as it stands at the call, which is why SetUp() makes the folder before it calls
    // the base.
    o.deviceRoot = root;
    return o;
}

void OptionsFixture::SetUp() {
    root = testing_support::makeTempDir();
    ASSERT_FALSE(root.empty());
    PlatformTest::SetUp();
    savedBy = &saved;
    openingsBy = &openings;
    settingsBy = &settings;
    RegisterResourceTable(kInstance, &programResources());
    SHInitExtraControls();
    std::filesystem::create_directories(hostOf("Program Files/Brenquil"));
    {
        // Writes the defaults to the file through a separate object, so that the fixture's own
        // settings hold what a load gives. The folder must exist by now for the save to work.
        Settings fresh;
        fresh.loadDefaults(kIniPath);
        ASSERT_TRUE(fresh.save());
    }
    ASSERT_TRUE(settings.load(kIniPath));
    main = createMainWindow();

    // The first dump shows the dialog alone; Enter brings up the save question, whose buttons are
    // in the second.
    std::vector<std::vector<Shown>> first = dumpsOf(run("dump\nkey Enter\ndump\n"));
    ASSERT_EQ(first.size(), 2u);
    controls = dialogControls(first[0]);
    ASSERT_TRUE(controls.count(kOptTabs));
    tabRects = tabRectsOf(controls[kOptTabs].line);
    ASSERT_EQ(tabRects.size(), 4u);
    const Shown* ok = find(first[0], "button", "OK");
    ASSERT_NE(ok, nullptr);
    okButton = ok->rect;
    for (const char* name : {"Yes", "No", "Cancel"}) {
        const Shown* button = find(first[1], "button", name);
        ASSERT_NE(button, nullptr) << name;
        answers[name] = button->rect;
    }
    // The level list is a window of its own that shows while it is dropped down, so this run opens
    // it before the dump. tapTab() and controls are ready from the first run.
    std::vector<std::vector<Shown>> list =
        dumpsOf(run(tapTab(2) + "tap " + centerOf(controls[kOptLevel].rect) + "\ndump\n"));
    ASSERT_EQ(list.size(), 1u);
    const Shown* open = nullptr;
    for (const Shown& s : list[0]) {
        if (s.cls == "ComboLBox" && s.visible) open = &s;
    }
    ASSERT_NE(open, nullptr);
    levelList = open->rect;
    // The two runs above went through the window procedure too; tests count from zero.
    openings = 0;
    saved = false;
}

void OptionsFixture::TearDown() {
    PlatformTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

std::string OptionsFixture::run(const std::string& script) {
    // Posted, not sent: a send would enter the dialog here and not return to start the script. The
    // message waits in the queue until the script runs.
    PostMessageW(main, WM_APP, 0, 0);
    return runScript(script);
}

std::string OptionsFixture::hostOf(const std::string& relative) const {
    return root + "/" + relative;
}

std::string OptionsFixture::iniBytes() const {
    return testing_support::readFile(hostOf(kIniHostPath));
}

std::string OptionsFixture::tapTab(int tab) const {
    return "tap " + centerOf(tabRects[static_cast<size_t>(tab)]) + "\n";
}

std::string OptionsFixture::tapOk() const {
    return "tap " + centerOf(okButton) + "\n";
}

std::string OptionsFixture::answer(const std::string& button) const {
    // The names are those SetUp() stored, Yes, No and Cancel; at() throws on another.
    return "tap " + centerOf(answers.at(button)) + "\n";
}

// Taps the box, selects all it holds and types the new text over it.
std::string OptionsFixture::retype(int id, const std::string& text) const {
    return "tap " + centerOf(controls.at(id).rect) + "\nkey Home\nkey shift+End\ntype " + text +
           "\n";
}

// Opens the level list and taps the level's row; the list has a border of one pixel.
std::string OptionsFixture::chooseLevel(int level) const {
    // Six rows share the height inside the border. A list 74 high has rows of 12, so level 5 is
    // tapped 1 + 60 + 6 = 67 below its top, in the middle of the last row.
    int rowHeight = (levelList.bottom - levelList.top - 2) / 6;
    int y = levelList.top + 1 + rowHeight * level + rowHeight / 2;
    return "tap " + centerOf(controls.at(kOptLevel).rect) + "\ntap " +
           std::to_string((levelList.left + levelList.right) / 2) + " " + std::to_string(y) + "\n";
}

}  // namespace options_test
