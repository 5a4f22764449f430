// A question holds everything beneath it: a tap on the soft keys under an open question opens no
// menu, and a command chosen there runs only once the question is answered, never under it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/platform_test.h"
#include "tests/support/program_run.h"

namespace {

using testing_support::ProgramResult;
using testing_support::runProgram;

const std::vector<std::string> kSmallScreen = {"--screen", "240x320", "--dpi", "96"};
// At 240x320: the left and right soft keys, and OK of a two-button question.
const std::string kFileKey = "tap 20 310\n", kMenuKey = "tap 200 310\n", kOk = "tap 88 203\n";

class QuestionHoldE2eTest : public ::testing::Test {
  protected:
    void TearDown() override { std::filesystem::remove_all(root_); }
    void writeMemo(const std::string& relative, const std::string& text) const {
        std::filesystem::path path = memos() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    std::filesystem::path memos() const { return std::filesystem::path(root_) / "My Documents"; }
    ProgramResult run(const std::string& script) { return runProgram(root_, script, kSmallScreen); }

  private:
    std::string root_ = testing_support::makeTempDir();
};

// The search's "again from the top?" question, then File > New file from a tap on the soft key,
// then OK: the command had ended the sweep the question belonged to.
TEST_F(QuestionHoldE2eTest, ASoftKeyTapUnderTheSearchQuestionOpensNoMenu) {
    writeMemo("a/x1.txt", "one apple\r\n");
    ProgramResult r = run("menu Menu>Find>Find\ntype apple\nkey Enter\nkey Enter\n" + kFileKey +
                          "dump\n" + kOk + "wait 100\ndump\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.find("\"class\":\"MenuPopup\""), std::string::npos) << r.out;
}

// Delete's question open on a memo; Delete again from the soft keys; both answered: only the
// memo the user confirmed goes, never the folder that the first question comes back to.
TEST_F(QuestionHoldE2eTest, DeleteChosenUnderDeletesQuestionDoesNotRunUnderIt) {
    writeMemo("a/x1.txt", "x\r\n");
    writeMemo("b.txt", "m\r\n");
    ProgramResult r = run("key Down\nkey Down\nmenu Menu>Edit>Delete\n" + kMenuKey +
                          "dump\nkey Enter\nkey Enter\n");
    EXPECT_EQ(r.out.find("\"class\":\"MenuPopup\""), std::string::npos) << r.out;
    EXPECT_FALSE(std::filesystem::exists(memos() / "b.txt"));
    EXPECT_TRUE(std::filesystem::exists(memos() / "a" / "x1.txt"));
}

}  // namespace
