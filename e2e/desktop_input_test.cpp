// The desktop's mouse and window in the real program, driven headless: the wheel over each
// pane, the right click, and a new window size.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/dump_lines.h"
#include "tests/support/platform_test.h"
#include "tests/support/program_run.h"

namespace {

using testing_support::dumpsOf;
using testing_support::rectOf;
using testing_support::selectedItemOf;
using testing_support::textOf;
using testing_support::windowLine;

// The tree lists ROOT, then a.txt, then the other memos, one row each.
constexpr const char* kOpenA = "tap 60 46\ndtap 60 46\nsoftkey 1\n";

class DesktopInputE2eTest : public ::testing::Test {
  protected:
    void SetUp() override {
        run("");  // provisions the device
        std::string lines;
        for (int i = 0; i < 80; ++i) lines += "line " + std::to_string(i) + "\r\n";
        writeMemo("a.txt", lines);
        for (int i = 0; i < 30; ++i) writeMemo("m" + std::to_string(10 + i) + ".txt", "x");
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    std::string run(const std::string& script) {
        auto r = testing_support::runProgram(root, script, {"--screen", "240x320", "--dpi", "96"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.out;
    }
    void writeMemo(const std::string& name, const std::string& text) const {
        std::ofstream(root + "/My Documents/" + name, std::ios::binary) << text;
    }
    std::string root = testing_support::makeTempDir();
};

// The number after `field` in the dump line.
int fieldOf(const std::string& line, const std::string& field) {
    size_t at = line.find("\"" + field + "\":");
    if (at == std::string::npos) return -1;
    return std::stoi(line.substr(at + field.size() + 3));
}

// The scroll position: the last of [min,max,pos].
int scrollPos(const std::string& line) {
    size_t at = line.find("\"vscroll\":[");
    if (at == std::string::npos) return -1;
    size_t end = line.find(']', at);
    return std::stoi(line.substr(line.rfind(',', end) + 1));
}

TEST_F(DesktopInputE2eTest, TheWheelScrollsThePaneUnderThePointer) {
    struct Case {
        const char* name;
        std::string script;
        const char* window;
        bool byRows;  // the tree counts rows, the others their scroll bar's positions
        int want;
    };
    const Case cases[] = {
        {"the tree, three rows a notch", "wheel 60 60 -1\n", "SysTreeView32", true, 3},
        {"the preview, three line steps a notch", "tap 60 46\nwheel 120 250 -1\n", "MemoViewer",
         false, 30},
        {"the tree, not the preview under the focus", "tap 60 46\nwheel 60 60 -2\n",
         "SysTreeView32", true, 6},
        {"the edit control, three lines a notch and back",
         std::string(kOpenA) + "wheel 100 150 -3\nwheel 100 150 1\n", "edit", false, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string dump = run(c.script + "dump\n");
        // The browser's preview is the last viewer dumped, after the editor's.
        std::string line = windowLine(dump, c.window);
        EXPECT_EQ(c.byRows ? fieldOf(line, "top") : scrollPos(line), c.want) << line;
    }
}

// A right click does at once what holding the stylus still does: the Edit menu at the point,
// the selection kept.
TEST_F(DesktopInputE2eTest, ARightClickOpensTheEditMenuAtOnce) {
    std::string dump = run(std::string(kOpenA) + "key shift+End\nrtap 50 80\ndump\n");
    std::vector<int> r = rectOf(windowLine(dump, "MenuPopup"));
    ASSERT_EQ(r.size(), 4u) << dump;
    EXPECT_EQ(r[0], 50);
    EXPECT_NE(windowLine(dump, "edit").find("\"sel\":[0,6]"), std::string::npos);
}

TEST_F(DesktopInputE2eTest, ResizeLaysTheScreenOutAgain) {
    std::string dump = run("resize 320x400\ndump\n");
    EXPECT_EQ(rectOf(windowLine(dump, "BRENQUIL")), (std::vector<int>{0, 26, 320, 374}));
    // The raw text scrolled to its end shows from its top once it all fits.
    std::string raw = run(std::string(kOpenA) + "key Ctrl+End\ndump\nresize 240x1600\ndump\n");
    std::vector<std::string> d = testing_support::dumpsOf(raw);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_GT(scrollPos(windowLine(d[0], "edit")), 0);
    EXPECT_EQ(scrollPos(windowLine(d[1], "edit")), 0);
    // The rendered text keeps the text at its top over a new width, inside its new range.
    std::vector<std::string> wide =
        dumpsOf(run("tap 60 46\nkey Tab End\ndump\nresize 320x400\ndump\nresize 240x320\ndump\n"));
    ASSERT_EQ(wide.size(), 3u);
    const int bottom = scrollPos(windowLine(wide[0], "MemoViewer"));
    EXPECT_GT(bottom, 0);
    std::string widened = windowLine(wide[1], "MemoViewer");
    EXPECT_GT(scrollPos(widened), 0) << widened;
    EXPECT_NE(widened.find("\"vscroll\":[0," + std::to_string(scrollPos(widened)) + ","),
              std::string::npos)
        << widened;
    // Back at the old width the same line is at the top, as near the end as before.
    int back = scrollPos(windowLine(wide[2], "MemoViewer"));
    EXPECT_GT(back, 0);
    EXPECT_LE(back, bottom);
    std::string bad = testing_support::runProgram(root, "resize 10x10\n").err;
    EXPECT_NE(bad.find("resize needs WxH"), std::string::npos) << bad;
}

TEST_F(DesktopInputE2eTest, TheNewKeyNamesAreKnown) {
    auto r = testing_support::runProgram(root, "key F3 Shift+F3 F12 plus minus Ctrl+plus\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    auto bad = testing_support::runProgram(root, "key F13\n");
    EXPECT_NE(bad.err.find("unknown key: F13"), std::string::npos) << bad.err;
}

std::string selOf(const std::string& line) {
    size_t at = line.find("\"sel\":");
    return at == std::string::npos ? "" : line.substr(at, line.find(']', at) - at + 1);
}

TEST_F(DesktopInputE2eTest, TheDesktopKeysOfTheEditor) {
    writeMemo("a.txt", "abc abc");
    std::string saved = run(std::string(kOpenA) + "type x\nkey Ctrl+S\ndump\nkey Ctrl+W\ndump\n");
    std::vector<std::string> d = testing_support::dumpsOf(saved);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(testing_support::textOf(windowLine(d[0], "TopBar")), "Brenquil-a.txt");
    EXPECT_EQ(testing_support::readFile(root + "/My Documents/a.txt"), "xabc abc");
    EXPECT_EQ(testing_support::textOf(windowLine(d[1], "TopBar")), "Brenquil");

    std::string found = run(std::string(kOpenA) +
                            "key Ctrl+F\ntype abc\nkey Enter\nkey F3\ndump\nkey Shift+F3\ndump\n"
                            "key Escape\ndump\n");
    d = testing_support::dumpsOf(found);
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(selOf(windowLine(d[0], "edit", "xabc abc")), "\"sel\":[5,8]");
    EXPECT_EQ(selOf(windowLine(d[1], "edit", "xabc abc")), "\"sel\":[1,4]");
    // Escape with the focus in the memo leaves the find bar.
    EXPECT_TRUE(testing_support::isVisible(windowLine(d[1], "#32770", "Search")));
    EXPECT_FALSE(testing_support::isVisible(windowLine(d[2], "#32770", "Search")));
}

// Ctrl+A is About, except in a text box, which selects all: a rename being typed stays.
TEST_F(DesktopInputE2eTest, CtrlASelectsAllInATextBoxAndIsAboutElsewhere) {
    std::string about = run("key Ctrl+A\ndump\n");
    EXPECT_NE(windowLine(about, "#32770").find("정보"), std::string::npos) << about;
    std::string memo = run(std::string(kOpenA) + "key Ctrl+A\ndump\n");
    EXPECT_EQ(windowLine(memo, "#32770"), "");
    EXPECT_EQ(selOf(windowLine(memo, "edit")), "\"sel\":[0,710]");
    std::string rename = run("tap 60 46\nmenu Menu>Edit>Rename\nkey End Ctrl+A\ndump\n");
    EXPECT_EQ(windowLine(rename, "#32770"), "");
    EXPECT_EQ(selOf(windowLine(rename, "edit", "a.txt")), "\"sel\":[0,5]");
}

TEST_F(DesktopInputE2eTest, CtrlNInTheBrowserIsQuickNewFile) {
    std::string out = run("key Ctrl+N\ndump\n");
    EXPECT_EQ(testing_support::textOf(windowLine(out, "TopBar")), "Brenquil-New file.txt");
    EXPECT_TRUE(std::filesystem::exists(root + "/My Documents/New file.txt"));
}

// The editor's find keys are the browser's own find there; Ctrl+W leaves the browser, its bar
// and its selection as they were.
TEST_F(DesktopInputE2eTest, TheBrowserTakesTheFindKeys) {
    std::vector<std::string> d = dumpsOf(
        run("key Ctrl+F\ntype x\nkey F3\ndump\nkey F3\ndump\nkey Shift+F3\nkey Ctrl+W\ndump\n"));
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(selectedItemOf(windowLine(d[0], "SysTreeView32")), "m10.txt");
    EXPECT_EQ(selectedItemOf(windowLine(d[1], "SysTreeView32")), "m11.txt");
    EXPECT_EQ(selectedItemOf(windowLine(d[2], "SysTreeView32")), "m10.txt");
    EXPECT_TRUE(testing_support::isVisible(windowLine(d[2], "#32770", "Search")));
    EXPECT_EQ(textOf(windowLine(d[2], "TopBar")), "Brenquil");
    // Escape in a pane leaves the bar, as in the bar's box.
    std::string left = run("key Ctrl+F\ntype x\ntap 60 46\nkey Escape\ndump\n");
    EXPECT_FALSE(testing_support::isVisible(windowLine(left, "#32770", "Search")));
    // F3 before any Find brings the bar to take a text.
    EXPECT_TRUE(testing_support::isVisible(windowLine(run("key F3\ndump\n"), "#32770", "Search")));
}

// Ctrl+N in the editor asks what Close asks, then makes and opens a new memo; Cancel stays.
TEST_F(DesktopInputE2eTest, CtrlNInTheEditorAsksThenMakesANewMemo) {
    writeMemo("a.txt", "abc");
    std::vector<std::string> d =
        dumpsOf(run(std::string(kOpenA) + "type x\nkey Ctrl+N\ndump\nkey Escape\ndump\n"
                                          "key Ctrl+N\nkey Enter\ndump\n"));
    ASSERT_EQ(d.size(), 3u);
    EXPECT_NE(windowLine(d[0], "#32770", "Warning"), "") << d[0];
    EXPECT_EQ(textOf(windowLine(d[1], "TopBar")), "Brenquil-* a.txt");
    EXPECT_EQ(textOf(windowLine(d[2], "TopBar")), "Brenquil-New file.txt");
    EXPECT_EQ(testing_support::readFile(root + "/My Documents/a.txt"), "xabc");
    EXPECT_TRUE(std::filesystem::exists(root + "/My Documents/New file.txt"));
}

// Delete in the tree or the list is the browser's Delete with its question; in a label being
// typed it stays the box's.
TEST_F(DesktopInputE2eTest, TheDeleteKeyIsTheBrowsersDelete) {
    const std::string a = root + "/My Documents/a.txt";
    std::string asked = run("tap 60 46\nkey Delete\ndump\nkey Escape\n");
    EXPECT_NE(windowLine(asked, "#32770"), "") << asked;
    EXPECT_TRUE(std::filesystem::exists(a));
    run("tap 60 46\nkey Delete\nkey Enter\n");
    EXPECT_FALSE(std::filesystem::exists(a));
    std::string typed = run("tap 60 60\nmenu Menu>Edit>Rename\nkey Home Delete\ndump\n");
    EXPECT_EQ(windowLine(typed, "#32770"), "") << typed;
    EXPECT_EQ(textOf(windowLine(typed, "edit", "10.txt")), "10.txt");
}

// Find next goes on past a match that ends inside a character cluster, which the selection
// cannot end in, and a match inside a cluster still counts.
TEST_F(DesktopInputE2eTest, FindNextGoesOnPastAMatchInsideACluster) {
    writeMemo("a.txt", "xe\xcc\x81 e e");
    std::vector<std::string> d =
        dumpsOf(run(std::string(kOpenA) + "key Ctrl+F\ntype e\nkey Enter\ndump\nkey F3\n"
                                          "dump\nkey F3\ndump\nkey Shift+F3\ndump\n"));
    ASSERT_EQ(d.size(), 4u);
    const std::string text = "xe\xcc\x81 e e";
    EXPECT_EQ(selOf(windowLine(d[0], "edit", text)), "\"sel\":[1,1]");
    EXPECT_EQ(selOf(windowLine(d[1], "edit", text)), "\"sel\":[4,5]");
    EXPECT_EQ(selOf(windowLine(d[2], "edit", text)), "\"sel\":[6,7]");
    EXPECT_EQ(selOf(windowLine(d[3], "edit", text)), "\"sel\":[4,5]");
}

// The menu's Undo and the keys go back and forth through the history and the memo stays
// changed; a menu Paste empties the history, as it always did.
TEST_F(DesktopInputE2eTest, UndoKeepsTheMemoChanged) {
    writeMemo("a.txt", "abc");
    std::vector<std::string> d =
        dumpsOf(run(std::string(kOpenA) +
                    "type x\nkey Ctrl+S\nmenu Menu>Edit>Undo\ndump\nkey Ctrl+Y\ndump\n"
                    "key Ctrl+S\nkey Ctrl+Z\ndump\nclip q\nmenu Menu>Edit>Paste\nkey Ctrl+Z\n"
                    "dump\n"));
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(textOf(windowLine(d[0], "TopBar")), "Brenquil-* a.txt");
    EXPECT_NE(windowLine(d[0], "edit", "abc"), "");
    EXPECT_EQ(textOf(windowLine(d[1], "TopBar")), "Brenquil-* a.txt");
    EXPECT_NE(windowLine(d[1], "edit", "xabc"), "");
    EXPECT_EQ(textOf(windowLine(d[2], "TopBar")), "Brenquil-* a.txt");
    EXPECT_NE(windowLine(d[2], "edit", "abc"), "");
    EXPECT_NE(windowLine(d[3], "edit", "qabc"), "") << d[3];
}

// Tab and Shift+Tab go round the panes shown, the find bar's box among them while it is shown;
// the preview with the keys scrolls by them and shows it has them.
TEST_F(DesktopInputE2eTest, TabGoesRoundTheShownPanes) {
    std::vector<std::string> d =
        dumpsOf(run("tap 60 46\nkey Tab\ndump\nkey Tab\ndump\n"
                    "key shift+Tab\ndump\n"
                    "key Ctrl+F\nkey shift+Tab\nkey Tab\ndump\n"));
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(testing_support::focusedClass(d[0]), "MemoViewer");
    EXPECT_EQ(testing_support::focusedClass(d[1]), "SysTreeView32");
    EXPECT_EQ(testing_support::focusedClass(d[2]), "MemoViewer");
    EXPECT_EQ(testing_support::focusedClass(d[3]), "edit") << d[3];
    // Past the bar's buttons the keys go round to the tree; before its box, to the preview.
    std::vector<std::string> bar =
        dumpsOf(run("key Ctrl+F Tab Tab Tab\ndump\nkey Tab\ndump\nkey Ctrl+F shift+Tab\ndump\n"));
    ASSERT_EQ(bar.size(), 3u);
    EXPECT_EQ(testing_support::focusedClass(bar[0]), "button");
    EXPECT_EQ(testing_support::focusedClass(bar[1]), "SysTreeView32");
    EXPECT_EQ(testing_support::focusedClass(bar[2]), "MemoViewer");

    std::vector<std::string> keys =
        dumpsOf(run("tap 60 46\nkey Tab\nkey PageDown\ndump\n"
                    "key Down\ndump\nkey PageUp\ndump\nkey End\n"
                    "dump\nkey Home\ndump\n"));
    ASSERT_EQ(keys.size(), 5u);
    std::vector<int> pos;
    for (const std::string& k : keys) pos.push_back(scrollPos(windowLine(k, "MemoViewer")));
    EXPECT_GT(pos[0], 0);
    EXPECT_EQ(pos[1], pos[0] + 10);
    EXPECT_EQ(pos[2], 10);
    EXPECT_GT(pos[3], pos[1]);
    EXPECT_EQ(pos[4], 0);

    // The preview's border is black, and shows the keys by its colour while it has them.
    const std::string shot = root + "/focus.png";
    run("tap 60 46\nshot " + shot + "\n");
    EXPECT_EQ(testing_support::pixelOfPng(shot, 0, 200), 0);
    run("tap 60 46\nkey Tab\nshot " + shot + "\n");
    long border = testing_support::pixelOfPng(shot, 0, 200);
    EXPECT_GT(border & 0xFF, 0x80) << std::hex << border;  // the highlight's blue

    // With the list shown it comes between the tree and the preview.
    const std::string ini = root + "/Program Files/Brenquil/Brenquil.ini";
    std::string settings = testing_support::readFile(ini);
    settings = std::regex_replace(settings, std::regex("(browser.mode *= *)\\w+"), "$1all");
    std::ofstream(ini, std::ios::binary) << settings;
    std::vector<std::string> all = dumpsOf(run("key Tab\ndump\nkey Tab\ndump\nkey Tab\ndump\n"));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(testing_support::focusedClass(all[0]), "SysListView32");
    EXPECT_EQ(testing_support::focusedClass(all[1]), "MemoViewer");
    EXPECT_EQ(testing_support::focusedClass(all[2]), "SysTreeView32");
}

// Find all covers the panes: Tab goes round its list and the bar, the case box among the bar's
// stops, and Delete in the list asks about no memo the panes hid.
TEST_F(DesktopInputE2eTest, TabGoesRoundFindAll) {
    std::vector<std::string> d =
        dumpsOf(run("key Ctrl+Shift+F\ndump\nkey Tab\ndump\nkey Tab Tab\ndump\n"
                    "key Tab\ndump\nkey Shift+Tab\ndump\nkey Shift+Tab\ndump\n"));
    ASSERT_EQ(d.size(), 6u);
    EXPECT_EQ(testing_support::focusedClass(d[0]), "edit");
    // The box, the case box, Cancel (Previous and Next are hidden), then the list.
    EXPECT_NE(windowLine(d[1], "button", "Case sensitive").find("\"focus\":true"),
              std::string::npos)
        << d[1];
    EXPECT_EQ(testing_support::focusedClass(d[2]), "SysListView32") << d[2];
    EXPECT_EQ(testing_support::focusedClass(d[3]), "edit");
    EXPECT_EQ(testing_support::focusedClass(d[4]), "SysListView32");
    // Before the first pane as before the tree: the bar's box.
    EXPECT_EQ(testing_support::focusedClass(d[5]), "edit");

    const std::string a = root + "/My Documents/a.txt";
    std::string deleted =
        run("tap 60 46\nkey Ctrl+Shift+F\ntype abc\nkey Shift+Tab Delete\ndump\n");
    EXPECT_EQ(windowLine(deleted, "button", "OK"), "") << deleted;  // the question's button
    EXPECT_TRUE(std::filesystem::exists(a));
}

// Whatever opens while a new name is typed in the tree, and the program's end, take the name
// or leave the box holding it; never throw it away.
TEST_F(DesktopInputE2eTest, OpeningAnythingKeepsALabelBeingTyped) {
    struct Case {
        const char* opener;
        bool kept;  // the box still holds the name, else the file has it
    };
    const Case cases[] = {
        {"softkey 1\nkey Escape\n", true},
        {"softkey 2\nkey Escape\n", true},
        {"menu Menu>Option\nkey Escape\n", false},
        {"menu Menu>About\nkey Enter\n", false},
        {"menu Menu>Find>Find\n", false},
        {"key Ctrl+F\n", false},
        {"key F3\n", false},
        {"key Ctrl+A\n", true},
        {"key Ctrl+Q\n", false},
        {"menu Menu>Exit\n", false},
        {"close\n", false},
    };
    const std::string renamed = root + "/My Documents/azz.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        std::string out =
            run("tap 60 46\nmenu Menu>Edit>Rename\nkey End Left Left Left Left\n"
                "type zz\n" +
                std::string(c.opener) + "dump\n");
        if (c.kept) {
            EXPECT_NE(windowLine(out, "edit", "azz.txt"), "") << out;
        } else {
            EXPECT_TRUE(std::filesystem::exists(renamed)) << out;
        }
        std::filesystem::remove(renamed);
        writeMemo("a.txt", "a");
    }
}

}  // namespace
