// The browser as a person uses it: the tree, the list and the preview in their layouts, and
// the file commands of the File and Menu soft keys, on a device root made for the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/dump_lines.h"
#include "tests/support/platform_test.h"
#include "tests/support/program_run.h"
#include "tests/support/program_text.h"
#include "tests/support/reference_image.h"

namespace {

using testing_support::ProgramResult;
using testing_support::readFile;
using testing_support::rectOf;
using testing_support::runProgram;
using testing_support::windowLine;

// The pixel positions and rectangles written into the tests hold for this screen and dpi only, so
// changing either means working them all out again. The size must stay the second element, because
// the screenshot test reads it from there to build picture names.
const std::vector<std::string> kSmallScreen = {"--screen", "240x320", "--dpi", "96"};
const std::string kWelcome = "Welcome to Brenquil.txt";

// A dumped window whose text is the string table's text with that number.
std::string textField(StringId id) {
    return "\"text\":\"" + testing_support::programText(id) + "\"";
}

// The items of a tree or list line as "text/depth" with " *" when selected and " +" when
// expanded, one a line.
std::string itemsOf(const std::string& line) {
    // The pattern needs the four fields in exactly this order with no spaces between them, and an
    // entry that differs is left out rather than reported. Escapes in the text are copied as they
    // stand in the dump. A selected, closed item "Plans" at depth 1 comes out as two spaces,
    // "Plans" and " *".
    std::string out;
    std::regex item(
        R"re(\{"text":"((?:[^"\\]|\\.)*)","depth":(\d+),"selected":(true|false),"expanded":(true|false)\})re");
    for (auto it = std::sregex_iterator(line.begin(), line.end(), item);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        out += std::string(2 * std::stoi(m[2]), ' ') + m[1].str() + (m[3] == "true" ? " *" : "") +
               (m[4] == "true" ? " +" : "") + "\n";
    }
    return out;
}

// Each test gets its own object and so its own device root, but the runs inside one test share
// that root. Memos, folders and INI values left by one run are therefore there at the next start,
// and several tests depend on that.
class BrowserE2eTest : public ::testing::Test {
  protected:
    void TearDown() override { std::filesystem::remove_all(root); }
    ProgramResult run(const std::string& script) {
        // A bad exit code is recorded without ending the test, so the caller's checks still run
        // and print the output they got.
        ProgramResult r = runProgram(root, script, kSmallScreen);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r;
    }
    std::string host(const std::string& relative) const { return root + "/" + relative; }
    std::string memo(const std::string& relative) const { return host("My Documents/" + relative); }
    void writeMemo(const std::string& relative, const std::string& text) const {
        // The folders are made first because opening the stream would not create them. The stream
        // is a temporary, closed at the end of its statement, so the bytes are in the file before
        // a following run starts the program.
        std::filesystem::create_directories(std::filesystem::path(memo(relative)).parent_path());
        std::ofstream(memo(relative), std::ios::binary) << text;
    }
    // Provisions the device by a first start, then sets a key of the INI file.
    void setIni(const std::string& key, const std::string& value) {
        // The INI file has to exist before it can be edited, and .registry is taken as the sign
        // that a first start has happened. The memos that a test wrote earlier are already on the
        // device during that start.
        if (!std::filesystem::exists(host(".registry"))) run("");
        std::string ini = readFile(host("Program Files/Brenquil/Brenquil.ini"));
        // The leading newline ties the match to the start of a line, so a longer key ending in the
        // same letters is not hit. Dots in the key match any character. A key that the file lacks
        // changes nothing and raises no failure here.
        std::regex line("(\n" + key + R"( *= )[^\n]*)");
        ini = std::regex_replace(ini, line, "\n" + key + " = " + value);
        std::ofstream(host("Program Files/Brenquil/Brenquil.ini"), std::ios::binary) << ini;
    }

    // The tree's row height and its first row's centre, in screen pixels at 96 dpi.
    static constexpr int kRow = 19;
    // Gives the middle of a row counted from 0, for a pane whose upper edge is at top. For row 1
    // of a pane at 26 that is 26 + 1 + 19 + 9 = 55, the half row being rounded down.
    static int rowY(int top, int row) { return top + 1 + row * kRow + kRow / 2; }

    std::string root = testing_support::makeTempDir();
};

TEST_F(BrowserE2eTest, FirstStartShowsTheRootExpandedAndSelectedAboveTheWelcomeMemo) {
    ProgramResult r = run("dump\n");
    std::string tree = windowLine(r.out, "SysTreeView32");
    ASSERT_FALSE(tree.empty()) << r.out;
    EXPECT_EQ(itemsOf(tree), "ROOT * +\n  " + kWelcome + "\n");
    EXPECT_NE(tree.find("\"focus\":true"), std::string::npos) << tree;
    EXPECT_EQ(rectOf(tree), (std::vector<int>{0, 26, 240, 160}));
    EXPECT_EQ(rectOf(windowLine(r.out, "MemoViewer")), (std::vector<int>{0, 160, 240, 294}));
}

TEST_F(BrowserE2eTest, TappingAMemoShowsItInThePreview) {
    // The pixel at (2, 162) lies two pixels inside the preview, whose upper left corner is at (0,
    // 160). The picture taken before the tap proves that the band's colour was not there already.
    std::string before = root + "/before.png", after = root + "/after.png";
    ProgramResult r = run("shot " + before + "\ntap 100 " + std::to_string(rowY(26, 1)) +
                          "\nshot " + after + "\ndump\n");
    EXPECT_EQ(itemsOf(windowLine(r.out, "SysTreeView32")), "ROOT +\n  " + kWelcome + " *\n");
    // The first heading's band, in the default colour 0x770000 (blue, green, red).
    EXPECT_EQ(testing_support::pixelOfPng(before, 2, 162), 0xFFFFFF);
    EXPECT_EQ(testing_support::pixelOfPng(after, 2, 162), 0x000077);
}

TEST_F(BrowserE2eTest, NewFolderStartsEditingItsLabelInEveryLayout) {
    // The last entry differs from the first only in the case of its first letter. All eleven runs
    // use one root, so each new folder meets those made before it and needs another name.
    for (const char* layout : {"treeOnly", "treeFile", "treePreview", "fileOnlyNormal",
                               "fileOnlyDaily", "fileOnlyCategory", "filePrevNormal",
                               "filePrevDaily", "filePrevCategory", "all", "TreeOnly"}) {
        SCOPED_TRACE(layout);
        setIni("browser.mode", layout);
        ProgramResult r = run("menu File>New folder\ndump\n");
        std::string edit = windowLine(r.out, "edit");
        // The closing quote is left off the searched text so that numbered names such as "New
        // folder (10)" match too.
        EXPECT_NE(edit.find("\"text\":\"New folder"), std::string::npos) << r.out;
    }
    EXPECT_TRUE(std::filesystem::is_directory(memo("New folder")));
    EXPECT_TRUE(std::filesystem::is_directory(memo("New folder (10)")));
}

TEST_F(BrowserE2eTest, NewFileSelectsTheNameAndEnterRenamesItOnDisk) {
    ProgramResult r = run("menu File>New file\ndump\ntype Groceries\nkey Enter\ndump\n");
    std::string all = r.out;
    // The output holds two dumps, each starting with the record of window 1. Searching from
    // position 1 passes over the first dump's own start and finds where the second begins.
    size_t second = all.find("{\"hwnd\":1,", 1);
    ASSERT_NE(second, std::string::npos) << all;
    std::string editing = all.substr(0, second), done = all.substr(second);
    std::string edit = windowLine(editing, "edit");
    EXPECT_NE(edit.find("\"text\":\"New file.txt\""), std::string::npos) << edit;
    // Units 0 to 8 are "New file", which leaves ".txt" unselected. Typing "Groceries" therefore
    // replaces only the name, and the file on disk becomes Groceries.txt.
    EXPECT_NE(edit.find("\"sel\":[0,8]"), std::string::npos) << edit;
    EXPECT_TRUE(std::filesystem::exists(memo("Groceries.txt")));
    EXPECT_FALSE(std::filesystem::exists(memo("New file.txt")));
    EXPECT_EQ(itemsOf(windowLine(done, "SysTreeView32")),
              "ROOT +\n  " + kWelcome + "\n  Groceries.txt *\n");
    // The label's edit box is gone; the editor's hidden edit control is not the tree's.
    std::string tree = windowLine(done, "SysTreeView32");
    // Takes the digits between the first colon and the first comma, which works only while hwnd is
    // the record's first field. In a record starting {"hwnd":12, the number begins at index 8 and
    // is 10 - 7 - 1 = 2 characters long.
    std::string treeId =
        tree.substr(tree.find("\"hwnd\":") + 7, tree.find(',') - tree.find(':') - 1);
    EXPECT_EQ(done.find("\"parent\":" + treeId + ",\"class\":\"edit\""), std::string::npos) << done;
}

TEST_F(BrowserE2eTest, DeleteOnTheRootWarnsAndKeepsEverything) {
    ProgramResult r = run("menu Menu>Edit>Delete\ndump\nkey Enter\ndump\n");
    EXPECT_NE(r.out.find(textField(kRootDeleteString)), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(textField(kRootDeleteCaptionString)), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::exists(memo(kWelcome)));
    EXPECT_EQ(itemsOf(windowLine(r.out, "SysTreeView32")), "ROOT * +\n  " + kWelcome + "\n");
}

TEST_F(BrowserE2eTest, DeleteAnsweredCancelKeepsAndOkRemovesFromDiskAndTree) {
    // The folder holds a memo so that the deletion has to remove a folder with contents. The dump
    // lists inner.txt although Old carries no " +", so children of a closed folder are expected in
    // the tree's line as well.
    writeMemo("Old/inner.txt", "inner");
    ProgramResult r = run("key Down\nmenu Menu>Edit>Delete\ndump\nkey Escape\ndump\n");
    EXPECT_NE(r.out.find(textField(kDeleteQuestionString)), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(textField(kDeleteCaptionString)), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::exists(memo("Old/inner.txt")));
    EXPECT_EQ(itemsOf(windowLine(r.out, "SysTreeView32")),
              "ROOT +\n  Old *\n    inner.txt\n  " + kWelcome + "\n");
    // This is a new start with the root selected again, so Down is needed once more to reach Old.
    // After the deletion the selection is expected on the root, not on the memo that followed Old.
    r = run("key Down\nmenu Menu>Edit>Delete\nkey Enter\ndump\n");
    EXPECT_FALSE(std::filesystem::exists(memo("Old")));
    EXPECT_TRUE(std::filesystem::exists(memo(kWelcome)));
    EXPECT_EQ(itemsOf(windowLine(r.out, "SysTreeView32")), "ROOT * +\n  " + kWelcome + "\n");
}

TEST_F(BrowserE2eTest, LayoutAllShowsTheListFollowingTheTree) {
    setIni("browser.mode", "all");
    writeMemo("Plans/trip.txt", "= Trip =\nbook the train");
    std::string shot = root + "/all.png";
    // The first tap, at (40, 55), falls in the tree on Plans; the second, at (150, 36), falls in
    // the list on its first row. The three dumps show the state at the start, after the folder is
    // chosen and after the memo is chosen.
    ProgramResult r = run("dump\ntap 40 " + std::to_string(rowY(26, 1)) + "\ndump\ntap 150 " +
                          std::to_string(rowY(26, 0)) + "\nshot " + shot + "\ndump\n");
    std::vector<std::string> dumps;
    // Cuts the output at each record of window 1. In the last round next is npos, which makes
    // substr take the rest and then ends the loop. Empty output still yields one empty piece,
    // which the count check below rejects.
    for (size_t at = 0; at != std::string::npos;) {
        size_t next = r.out.find("{\"hwnd\":1,", at + 1);
        dumps.push_back(r.out.substr(at, next == std::string::npos ? next : next - at));
        at = next;
    }
    ASSERT_EQ(dumps.size(), 3u) << r.out;
    EXPECT_EQ(rectOf(windowLine(dumps[0], "SysTreeView32")), (std::vector<int>{0, 26, 96, 160}));
    EXPECT_EQ(rectOf(windowLine(dumps[0], "SysListView32")), (std::vector<int>{96, 26, 240, 160}));
    EXPECT_EQ(rectOf(windowLine(dumps[0], "MemoViewer")), (std::vector<int>{0, 160, 240, 294}));
    EXPECT_EQ(itemsOf(windowLine(dumps[0], "SysTreeView32")), "ROOT * +\n  Plans\n");
    EXPECT_NE(windowLine(dumps[0], "SysListView32").find("\"text\":\"" + kWelcome + "\""),
              std::string::npos);
    EXPECT_EQ(itemsOf(windowLine(dumps[1], "SysTreeView32")), "ROOT +\n  Plans *\n");
    std::string list = windowLine(dumps[1], "SysListView32");
    EXPECT_NE(list.find("\"text\":\"trip.txt\""), std::string::npos) << list;
    // The welcome memo lies in the root, so its absence shows that the list was refilled for Plans
    // and not merely added to.
    EXPECT_EQ(list.find(kWelcome), std::string::npos) << list;
    EXPECT_NE(windowLine(dumps[2], "SysListView32").find("\"selected\":true"), std::string::npos);
    EXPECT_EQ(testing_support::pixelOfPng(shot, 2, 162), 0x000077) << "the trip's heading";
}

TEST_F(BrowserE2eTest, ATooLargeMemoPreviewsAsTheNotice) {
    std::string lines;
    for (int i = 0; i < 20000; ++i) lines += "a\n";  // fits on disk, not once lines end in CR LF
    // The second memo spells out the notice as ordinary heading markup, so its picture is the
    // pattern for the other two. The last one is a single line of 3 * 32175 + 4 = 96529 bytes.
    const std::pair<std::string, std::string> memos[] = {
        {"large", lines},
        {"notice", "=== 파일이 너무 커서 읽을 수 없습니다. ==="},
        {"huge", std::string(3 * 32175 + 4, 'x')},
    };
    std::vector<std::string> shots;
    for (const auto& [name, text] : memos) {
        // Every text goes into the same a.txt, so the name and tree row stay equal and the
        // pictures can differ only through the preview. They are compared byte for byte.
        writeMemo("a.txt", text);
        shots.push_back(root + "/" + name + ".png");
        run("key Down\nshot " + shots.back() + "\n");
    }
    EXPECT_EQ(readFile(shots[0]), readFile(shots[1]));
    EXPECT_EQ(readFile(shots[2]), readFile(shots[1]));
    // Three blank previews would also be equal to each other, so this makes sure that something
    // was drawn.
    EXPECT_NE(testing_support::pixelOfPng(shots[1], 2, 162), 0xFFFFFF) << "a heading's band";
}

// The Fonts tab at its tab, the background colour box, OK at the right of the top bar; Enter
// answers the save question Yes and closes the notice after it.
TEST_F(BrowserE2eTest, ABackgroundSavedInOptionsShowsInThePreviewAtOnce) {
    std::string shot = root + "/options.png";
    // Home and then shift+End select all the text in the colour box, so the typed value replaces
    // the old one instead of being added to it.
    ProgramResult r = run("tap 100 " + std::to_string(rowY(26, 1)) +
                          "\nmenu Menu>Option\ndump\ntap 117 283\ntap 162 143\nkey Home\n"
                          "key shift+End\ntype 0x00ff00\ntap 219 13\nkey Enter\nkey Enter\nshot " +
                          shot + "\ndump\n");
    size_t second = r.out.find("{\"hwnd\":1,", 1);
    ASSERT_NE(second, std::string::npos) << r.out;
    EXPECT_NE(windowLine(r.out.substr(0, second), "SysTabControl32").find("\"Fonts\""),
              std::string::npos)
        << r.out;
    EXPECT_TRUE(windowLine(r.out.substr(second), "#32770").empty()) << r.out;
    // The value is expected without the leading zeros that were typed: 0x00ff00 is stored as
    // 0xff00. Pure green also reads the same in blue-green-red and red-green-blue order, so the
    // pixel check below needs no conversion.
    EXPECT_TRUE(std::regex_search(readFile(host("Program Files/Brenquil/Brenquil.ini")),
                                  std::regex("\nh1.bgcolor *= 0xff00\n")));
    EXPECT_EQ(testing_support::pixelOfPng(shot, 2, 162), 0x00FF00);
    EXPECT_NE(windowLine(r.out.substr(second), "SysTreeView32").find("\"focus\":true"),
              std::string::npos)
        << "the tree has the keys again";
}

struct LayoutShot {
    const char* layout;
    std::vector<std::string> panes;  // classes shown with room
};

TEST_F(BrowserE2eTest, LayoutScreenshotsAtBothScreenSizes) {
    writeMemo("Plans/trip.txt", "= Trip =\n* book the train\n* pack");
    const LayoutShot layouts[] = {
        {"treePreview", {"SysTreeView32", "MemoViewer"}},
        {"treeOnly", {"SysTreeView32"}},
        {"filePrevNormal", {"SysListView32", "MemoViewer"}},
        {"all", {"SysTreeView32", "SysListView32", "MemoViewer"}},
    };
    // The second screen doubles both the size and the dpi, so the layout has the same room in
    // inches at twice the pixels.
    const std::vector<std::string> screens[] = {kSmallScreen,
                                                {"--screen", "480x640", "--dpi", "192"}};
    for (const LayoutShot& l : layouts) {
        setIni("browser.mode", l.layout);
        for (const std::vector<std::string>& screen : screens) {
            SCOPED_TRACE(std::string(l.layout) + " " + screen[1]);
            // Layout and size are both in the name, giving each of the eight combinations its own
            // reference picture, for example browser-all-480x640.png.
            std::string name = std::string("browser-") + l.layout + "-" + screen[1] + ".png";
            std::string shot = root + "/" + name;
            // Calls runProgram directly because the fixture's run always uses the small screen.
            ProgramResult r = runProgram(
                root, "key Down\nkey Down\nkey Right\nkey Down\nshot " + shot + "\ndump\n", screen);
            ASSERT_EQ(r.exitCode, 0) << r.err;
            for (const std::string& pane : l.panes) {
                std::vector<int> rect = rectOf(windowLine(r.out, pane));
                // The rectangle must have its four numbers before they are indexed, so a pane
                // absent from the dump has to stop the test here.
                ASSERT_EQ(rect.size(), 4u) << pane;
                EXPECT_GT(rect[2] - rect[0], 0) << pane;
                EXPECT_GT(rect[3] - rect[1], 0) << pane;
            }
            int width = 0, height = 0;
            ASSERT_TRUE(testing_support::pngSize(shot, width, height));
            EXPECT_EQ(width, screen[1] == "240x320" ? 240 : 480);
            EXPECT_TRUE(testing_support::matchesReference(shot, "e2e/reference/" + name));
        }
    }
}

}  // namespace
