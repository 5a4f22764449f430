// Find all as a person uses it, headless: the list over the panes in every layout with the
// layout given back on Cancel, the whole list in a dump after typing (names first), the
// opening of a memo at its match and the way back to the list as it was, and the list at both
// screen sizes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/dump_lines.h"
#include "tests/support/platform_test.h"
#include "tests/support/program_run.h"
#include "tests/support/reference_image.h"

namespace {

using testing_support::controlLine;
using testing_support::dumpsOf;
using testing_support::isVisible;
using testing_support::rectOf;
using testing_support::runProgram;
using testing_support::textOf;
using testing_support::windowLine;

const std::vector<std::string> kSmallScreen = {"--screen", "240x320", "--dpi", "96"};
const std::string kOpen = "menu Menu>Find>Find all\n";

// The texts of a list view line's items, in order, " *" after the selected one.
std::string itemsOf(const std::string& line) {
    std::string out;
    std::regex item(R"re(\{"text":"((?:[^"\\]|\\.)*)","selected":(true|false)\})re");
    for (auto it = std::sregex_iterator(line.begin(), line.end(), item);
         it != std::sregex_iterator(); ++it) {
        out += (*it)[1].str() + ((*it)[2] == "true" ? " *" : "") + "\n";
    }
    return out;
}

class FindAllE2eTest : public ::testing::Test {
  protected:
    void SetUp() override {
        writeMemo("home/apple pie.txt", "apple pie recipe\r\n");
        writeMemo("home/korean.txt", "사과와 Apple 그리고 한글\r\n");
        writeMemo("work/budget.txt", "Meeting notes\r\nThe apple budget is due\r\n");
        writeMemo("other.txt", "nothing\r\n");
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    testing_support::ProgramResult run(const std::string& script,
                                       const std::vector<std::string>& screen = kSmallScreen) {
        testing_support::ProgramResult r = runProgram(root, script, screen);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r;
    }
    void writeMemo(const std::string& relative, const std::string& text) const {
        testing_support::writeDeviceMemo(root, relative, text);
    }
    void setLayout(const std::string& layout) {
        testing_support::setDeviceIni(root, "browser.mode", layout);
    }
    static std::string listLine(const std::string& dump) {
        for (const std::string& line : testing_support::linesOf(dump))
            if (line.find("\"id\":507,") != std::string::npos) return line;
        return "";
    }
    static std::string status(const std::string& dump) {
        for (const std::string& line : testing_support::linesOf(dump))
            if (line.find("\"id\":508,") != std::string::npos) return textOf(line);
        return "";
    }
    std::string root = testing_support::makeTempDir();
};

TEST_F(FindAllE2eTest, TheWholeListAfterTypingNamesFirstThenTextInTreeOrder) {
    testing_support::ProgramResult r = run(kOpen + "type apple\ndump\n");
    std::string line = listLine(r.out);
    ASSERT_FALSE(line.empty()) << r.out;
    EXPECT_EQ(itemsOf(line), "apple pie.txt\nkorean.txt\nbudget.txt\n");
    EXPECT_EQ(status(r.out), "메모 3개를 찾았습니다.");
}

TEST_F(FindAllE2eTest, CtrlShiftFOpensItAndTheCaseBoxNarrowsIt) {
    testing_support::ProgramResult r =
        run("key ctrl+shift+F\ntype Apple\ndump\nkey Tab\nkey space\ndump\n");
    std::vector<std::string> dumps = dumpsOf(r.out);
    ASSERT_EQ(dumps.size(), 2u) << r.out;
    EXPECT_EQ(itemsOf(listLine(dumps[0])), "apple pie.txt\nkorean.txt\nbudget.txt\n");
    EXPECT_EQ(itemsOf(listLine(dumps[1])), "korean.txt\n");
}

TEST_F(FindAllE2eTest, TheListFillsThePanesInEveryLayoutAndCancelGivesThemBack) {
    for (const char* layout : {"treePreview", "all", "filePrevNormal", "treeOnly"}) {
        SCOPED_TRACE(layout);
        setLayout(layout);
        testing_support::ProgramResult r =
            run("dump\n" + kOpen + "type apple\ndump\nkey Escape\ndump\n");
        std::vector<std::string> dumps = dumpsOf(r.out);
        ASSERT_EQ(dumps.size(), 3u) << r.out;
        std::vector<int> browser = rectOf(windowLine(dumps[1], "ModeBrowser"));
        std::vector<int> bar = rectOf(controlLine(dumps[1], 1007, "edit"));
        std::vector<int> status = rectOf(windowLine(dumps[1], "static", "메모 3개를 찾았습니다."));
        std::vector<int> shown = rectOf(listLine(dumps[1]));
        ASSERT_EQ(shown.size(), 4u);
        ASSERT_EQ(status.size(), 4u);
        ASSERT_EQ(browser.size(), 4u);
        EXPECT_EQ(shown[0], browser[0]);
        EXPECT_EQ(shown[2], browser[2]);
        EXPECT_EQ(shown[1], status[3]);
        EXPECT_LE(status[1], browser[1] + 2);
        EXPECT_LT(shown[3], bar[1]);
        EXPECT_FALSE(isVisible(windowLine(dumps[1], "SysTreeView32")));
        // Cancel: the panes where they were, the list gone.
        EXPECT_EQ(windowLine(dumps[2], "SysTreeView32"), windowLine(dumps[0], "SysTreeView32"));
        EXPECT_EQ(windowLine(dumps[2], "MemoViewer"), windowLine(dumps[0], "MemoViewer"));
        EXPECT_FALSE(isVisible(listLine(dumps[2])));
    }
}

TEST_F(FindAllE2eTest, TappingARowOpensTheMemoAtItsMatchAndCloseComesBackToTheList) {
    // The rows are two plain rows tall (19 pixels each at 96 dpi) from y 46: korean.txt is the
    // second.
    testing_support::ProgramResult r =
        run(kOpen + "type apple\ndump\ntap 100 100\ndump\nmenu Menu>File>Close\ndump\n");
    std::vector<std::string> dumps = dumpsOf(r.out);
    ASSERT_EQ(dumps.size(), 3u) << r.out;
    std::string editor = controlLine(dumps[1], 502, "edit");
    ASSERT_FALSE(editor.empty()) << dumps[1];
    EXPECT_NE(editor.find("\"sel\":[4,9]"), std::string::npos) << editor;
    EXPECT_NE(textOf(windowLine(dumps[1], "TopBar")).find("korean.txt"), std::string::npos);
    // Back: the same rows, the tapped one selected, and the list has the keys.
    std::string back = listLine(dumps[2]);
    EXPECT_EQ(itemsOf(back), "apple pie.txt\nkorean.txt *\nbudget.txt\n");
    EXPECT_NE(back.find("\"focus\":true"), std::string::npos);
    EXPECT_TRUE(isVisible(back));
}

TEST_F(FindAllE2eTest, EnterGoesToTheRowsAndOpensTheChosenOne) {
    testing_support::ProgramResult r = run(kOpen + "type budget\nkey Enter\nkey Enter\ndump\n");
    std::string editor = controlLine(r.out, 502, "edit");
    ASSERT_FALSE(editor.empty()) << r.out;
    EXPECT_NE(editor.find("Meeting notes"), std::string::npos);
}

// The list at both screen sizes, names and lines with their matches marked.
TEST_F(FindAllE2eTest, ScreenshotsOfTheListAtBothScreenSizes) {
    testing_support::expectShotsAtBothScreens(root, kOpen + "type apple\n",
                                              "e2e/reference/find-all");
}

}  // namespace
