// Find across every memo from the browser, as a person uses it: the bar, Next and Prev in the
// tree's order with the preview at the match, the wrap question, no match at all, opening the
// found memo, the layout with the file list, and a memo in code page 949.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/platform_test.h"
#include "tests/support/program_run.h"
#include "tests/support/reference_image.h"

namespace {

using testing_support::ProgramResult;
using testing_support::runProgram;

const std::vector<std::string> kSmallScreen = {"--screen", "240x320", "--dpi", "96"};
// Taps on the bar's buttons at 240x320.
const std::string kPrev = "tap 36 274\n", kNext = "tap 90 274\n", kCancel = "tap 200 274\n";

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The windows of a dump that these tests look at, by their parents.
constexpr int kMainWindow = 2;
constexpr int kBrowserWindow = 6;

// Each dump's line of the class (and id, and parent, when given), in the order of the dumps.
std::vector<std::string> linesOfClass(const std::string& dump, const std::string& cls, int id = -1,
                                      int parent = -1) {
    std::vector<std::string> found;
    for (const std::string& line : linesOf(dump)) {
        if (line.find("\"class\":\"" + cls + "\"") == std::string::npos) continue;
        if (id >= 0 && line.find("\"id\":" + std::to_string(id) + ",") == std::string::npos)
            continue;
        if (parent >= 0 &&
            line.find("\"parent\":" + std::to_string(parent) + ",") == std::string::npos)
            continue;
        found.push_back(line);
    }
    return found;
}

std::string field(const std::string& line, const std::string& name) {
    std::smatch m;
    std::regex pattern("\"" + name + R"re(":(\[[^\]]*\]|"(?:[^"\\]|\\.)*"|[a-z0-9-]+))re");
    return std::regex_search(line, m, pattern) ? m[1].str() : "";
}

// The selected item's text of a tree or list line.
std::string selectedOf(const std::string& line) {
    std::smatch m;
    std::regex item(R"re(\{"text":"((?:[^"\\]|\\.)*)","depth":\d+,"selected":true)re");
    if (std::regex_search(line, m, item)) return m[1].str();
    std::regex row(R"re(\{"text":"((?:[^"\\]|\\.)*)","selected":true)re");
    return std::regex_search(line, m, row) ? m[1].str() : "";
}

class FindE2eTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The tree's order: a, a/b, a/b/x2, a/b/x3, a/x1, c, c/k949, then the welcome memo.
        writeMemo("a/x1.txt", "one apple\r\n");
        writeMemo("a/b/x2.txt", "no Apple here\r\n");
        std::string lines;
        for (int i = 0; i < 30; ++i) lines += "line " + std::to_string(i) + "\n";
        writeMemo("a/b/x3.txt", lines + "apple pie\n");
        writeMemo("c/k949.txt", "\xBB\xE7\xB0\xFA apple\r\n");  // 사과 in code page 949
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    ProgramResult run(const std::string& script,
                      const std::vector<std::string>& screen = kSmallScreen) {
        ProgramResult r = runProgram(root, script, screen);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r;
    }
    void writeMemo(const std::string& relative, const std::string& text) const {
        testing_support::writeDeviceMemo(root, relative, text);
    }
    void setIni(const std::string& key, const std::string& value) {
        testing_support::setDeviceIni(root, key, value);
    }
    // What each dump's tree selects.
    std::vector<std::string> treeSelections(const std::string& out) const {
        std::vector<std::string> s;
        for (const std::string& line : linesOfClass(out, "SysTreeView32")) {
            s.push_back(selectedOf(line));
        }
        return s;
    }
    // The wrap questions the dumps show: message boxes captioned Search.
    size_t questions(const std::string& out) const {
        size_t n = 0;
        for (const std::string& line : linesOfClass(out, "#32770", -1, kMainWindow)) {
            n += field(line, "text") == "\"Search\"";
        }
        return n;
    }
    std::vector<std::string> previews(const std::string& out) const {
        return linesOfClass(out, "MemoViewer", -1, kBrowserWindow);
    }
    std::vector<std::string> bars(const std::string& out) const {
        return linesOfClass(out, "#32770", -1, kBrowserWindow);
    }

    std::string root = testing_support::makeTempDir();
};

TEST_F(FindE2eTest, FindShowsTheBarAlongTheBottomAndCancelGivesTheRoomBack) {
    ProgramResult r = run("dump\nmenu Menu>Find>Find\ndump\n" + kCancel + "dump\n");
    std::vector<std::string> preview = previews(r.out), bar = bars(r.out);
    ASSERT_EQ(preview.size(), 3u) << r.out;
    ASSERT_EQ(bar.size(), 2u) << r.out;
    EXPECT_EQ(field(preview[0], "rect"), "[0,160,240,294]");
    EXPECT_EQ(field(bar[0], "rect"), "[0,219,240,294]");
    EXPECT_EQ(field(preview[1], "rect"), "[0,160,240,219]");
    EXPECT_EQ(field(bar[1], "visible"), "false");
    EXPECT_EQ(field(preview[2], "rect"), "[0,160,240,294]");
    EXPECT_EQ(field(linesOfClass(r.out, "edit", 1007)[0], "focus"), "true");
}

TEST_F(FindE2eTest, NextSelectsEachMatchingMemoInTheTreesOrderThenAsksToWrap) {
    ProgramResult r =
        run(std::string("menu Menu>Find>Find\ntype apple\n") + "key Enter\ndump\n" + kNext +
            "dump\nmenu Menu>Find>Find next\ndump\n" + kNext + "dump\nkey Enter\ndump\n");
    EXPECT_EQ(treeSelections(r.out),
              (std::vector<std::string>{"x3.txt", "x1.txt", "k949.txt", "k949.txt", "x3.txt"}));
    // The second-to-last dump shows the question; Enter answers OK and it goes on from the
    // start.
    EXPECT_EQ(questions(r.out), 1u) << r.out;
    // Collapsed folders were expanded to show the memos; x3's preview is scrolled to its match.
    ASSERT_FALSE(previews(r.out).empty());
    EXPECT_NE(field(previews(r.out)[0], "vscroll"), "[0,0,0]");
    EXPECT_NE(linesOfClass(r.out, "SysTreeView32")[2].find(
                  R"("text":"c","depth":1,"selected":false,"expanded":true)"),
              std::string::npos);
}

TEST_F(FindE2eTest, PrevGoesBackwardAndCancelKeepsTheSelection) {
    ProgramResult r =
        run(std::string("menu Menu>Find>Find\ntype apple\nkey Enter\nkey Enter\ndump\n") + kPrev +
            "dump\nmenu Menu>Find>Find prev\ndump\nkey Escape\ndump\n");
    EXPECT_EQ(treeSelections(r.out),
              (std::vector<std::string>{"x1.txt", "x3.txt", "x3.txt", "x3.txt"}));
    EXPECT_EQ(questions(r.out), 1u) << r.out;
    // The question went with Cancel: the bar is still there with its text.
    std::vector<std::string> boxes = linesOfClass(r.out, "edit", 1007);
    EXPECT_EQ(field(boxes.back(), "text"), "\"apple\"");
}

TEST_F(FindE2eTest, NoMatchAtAllAsksOnceAndChangesNothing) {
    ProgramResult r = run("menu Menu>Find>Find\ntype zebra\nkey Enter\ndump\nkey Enter\ndump\n");
    EXPECT_EQ(questions(r.out), 1u) << r.out;
    EXPECT_EQ(treeSelections(r.out), (std::vector<std::string>{"ROOT", "ROOT"}));
}

TEST_F(FindE2eTest, CaseCountsAndACodePageMemoIsFoundByAHangulWord) {
    ProgramResult r = run("menu Menu>Find>Find\ntype Apple\nkey Enter\ndump\n");
    EXPECT_EQ(treeSelections(r.out), (std::vector<std::string>{"x2.txt"}));
    r = run("menu Menu>Find>Find\ntype 사과\nkey Enter\ndump\n");
    EXPECT_EQ(treeSelections(r.out), (std::vector<std::string>{"k949.txt"}));
}

TEST_F(FindE2eTest, OpeningTheFoundMemoSelectsTheMatchInTheEditor) {
    ProgramResult r =
        run("menu Menu>Find>Find\ntype apple\nkey Enter\nmenu File>Open file\n"
            "softkey 1\ndump\nmenu Menu>Find>Find next\ndump\n");
    std::vector<std::string> edits = linesOfClass(r.out, "edit", 502);
    ASSERT_EQ(edits.size(), 2u) << r.out;
    // 30 lines of "line N" with CR LF come before "apple pie".
    int before = 0;
    for (int i = 0; i < 30; ++i)
        before += static_cast<int>(("line " + std::to_string(i)).size()) + 2;
    EXPECT_EQ(field(edits[0], "sel"),
              "[" + std::to_string(before) + "," + std::to_string(before + 5) + "]");
    // The editor's find bar holds the text, so Find next goes on: no other apple, so it asks.
    std::vector<std::string> boxes = linesOfClass(r.out, "edit", 1007);
    EXPECT_EQ(field(boxes.back(), "text"), "\"apple\"");
    EXPECT_EQ(questions(r.out), 1u) << r.out;
}

// A double tap on the found memo's row opens it the same way.
TEST_F(FindE2eTest, DoubleTappingTheFoundMemoSelectsTheMatchToo) {
    ProgramResult r =
        run("menu Menu>Find>Find\ntype apple\nkey Enter\nkey Enter\n"
            "dtap 100 131\ndump\n");
    std::vector<std::string> edits = linesOfClass(r.out, "edit", 502);
    ASSERT_EQ(edits.size(), 1u) << r.out;
    EXPECT_EQ(field(edits[0], "text"), "\"one apple\\r\\n\"");
    EXPECT_EQ(field(edits[0], "sel"), "[4,9]");
}

TEST_F(FindE2eTest, TheLayoutWithTheFileListSelectsTheFolderAndTheMemo) {
    setIni("browser.mode", "all");
    ProgramResult r = run("menu Menu>Find>Find\ntype apple\nkey Enter\ndump\nkey Enter\ndump\n");
    EXPECT_EQ(treeSelections(r.out), (std::vector<std::string>{"b", "a"}));
    std::vector<std::string> lists = linesOfClass(r.out, "SysListView32");
    ASSERT_EQ(lists.size(), 2u) << r.out;
    EXPECT_EQ(selectedOf(lists[0]), "x3.txt") << lists[0];
    EXPECT_EQ(selectedOf(lists[1]), "x1.txt") << lists[1];
}

// The browser with the bar and the found memo previewed at its match, at both screen sizes:
// the bar's buttons at the bottom, above the soft keys, the match's line at the preview's top.
TEST_F(FindE2eTest, ScreenshotsOfAFoundMemoAtBothScreenSizes) {
    testing_support::expectShotsAtBothScreens(root, "menu Menu>Find>Find\ntype apple\nkey Enter\n",
                                              "e2e/reference/find");
}

}  // namespace
