// Unsaved text outlives the session: a draft two seconds (device clock) after the last change,
// at once on SIGTERM, none at a script's end before then; a save or No removes it; the next
// start offers it back (restore: in the editor, unsaved; discard: gone), and a draft whose memo
// is gone comes back as a new memo.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/dump_lines.h"
#include "tests/support/platform_test.h"
#include "tests/support/program_run.h"
#include "tests/support/program_text.h"

namespace {

using testing_support::dumpsOf;
using testing_support::ProgramResult;
using testing_support::readFile;
using testing_support::runProgram;
using testing_support::textOf;
using testing_support::windowLine;

const std::string kOffer = testing_support::programText(kDraftOfferQuestionString);
const std::string kGone = testing_support::programText(kDraftOfMemoGoneString);
const std::vector<std::string> kArgs = {"--screen", "240x320", "--dpi",
                                        "96",       "--clock", "2009-11-26T14:05:09"};
constexpr const char* kOpenA = "tap 60 46\ndtap 60 46\nsoftkey 1\n";

class DraftE2eTest : public ::testing::Test {
  protected:
    void SetUp() override {
        run("");  // provisions the device
        writeMemo("a.txt", "body\r\n");
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    ProgramResult run(const std::string& script) {
        ProgramResult r = runProgram(root, script, kArgs);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r;
    }
    std::string memo(const std::string& relative) const {
        return root + "/My Documents/" + relative;
    }
    void writeMemo(const std::string& relative, const std::string& text) const {
        std::ofstream(memo(relative), std::ios::binary) << text;
    }
    std::string draftFolder() const { return root + "/Program Files/Brenquil/Drafts"; }
    // The texts of the drafts on disk, their first line (the memo) included.
    std::vector<std::string> drafts() const {
        std::vector<std::string> found;
        if (!std::filesystem::exists(draftFolder())) return found;
        for (const auto& entry : std::filesystem::directory_iterator(draftFolder())) {
            std::string text = readFile(entry.path().string());
            found.push_back(text.substr(text.find('\n') + 1));
        }
        return found;
    }
    static std::string editText(const std::string& dump) {
        return textOf(windowLine(dump, "edit"));
    }
    static std::string title(const std::string& dump) { return textOf(windowLine(dump, "TopBar")); }

    std::string root = testing_support::makeTempDir();
};

TEST_F(DraftE2eTest, ADraftFollowsWithinTwoSecondsEvenWhileTypingGoesOnAndNoneAtAScriptsEnd) {
    run(std::string(kOpenA) + "type x\nwait 1900\n");
    EXPECT_TRUE(drafts().empty()) << "the script ended before two seconds";
    run(std::string(kOpenA) + "type x\nwait 1500\ntype y\nwait 600\n");
    ASSERT_EQ(drafts().size(), 1u) << "written two seconds after the first change";
    EXPECT_EQ(drafts()[0], "\\My Documents\\a.txt\nxybody\r\n");
    EXPECT_EQ(readFile(memo("a.txt")), "body\r\n");
}

TEST_F(DraftE2eTest, ASaveOrNoToTheQuestionRemovesTheDraft) {
    const char* ends[] = {"menu Menu>File>Save\n", "menu Menu>File>Close\nkey Tab Enter\n"};
    for (const char* end : ends) {
        SCOPED_TRACE(end);
        run(std::string(kOpenA) + "type x\nwait 2100\n" + end);
        EXPECT_TRUE(drafts().empty());
        std::filesystem::remove_all(draftFolder());
    }
}

TEST_F(DraftE2eTest, TheNextStartOffersTheDraftBackAndRestoreOpensItUnsaved) {
    run(std::string(kOpenA) + "type x\nwait 2100\n");
    std::string out = run("dump\nkey Enter\ndump\n").out;
    std::vector<std::string> d = dumpsOf(out);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_NE(d[0].find(kOffer), std::string::npos) << d[0];
    EXPECT_NE(d[0].find("a.txt"), std::string::npos) << d[0];
    EXPECT_EQ(editText(d[1]), "xbody\r\n");
    EXPECT_EQ(title(d[1]), "Brenquil-* a.txt");
    EXPECT_EQ(readFile(memo("a.txt")), "body\r\n");
    EXPECT_EQ(drafts().size(), 1u) << "restored, it is still unsaved";
}

TEST_F(DraftE2eTest, DiscardRemovesTheDraftAndLeavesTheMemo) {
    run(std::string(kOpenA) + "type x\nwait 2100\n");
    std::string out = run("dump\nkey Tab Enter\ndump\n").out;
    EXPECT_NE(out.find(kOffer), std::string::npos) << out;
    EXPECT_TRUE(drafts().empty());
    EXPECT_EQ(readFile(memo("a.txt")), "body\r\n");
    EXPECT_EQ(run("dump\n").out.find(kOffer), std::string::npos);
}

TEST_F(DraftE2eTest, ADraftWhoseMemoIsGoneComesBackAsANewMemo) {
    run(std::string(kOpenA) + "type x\nwait 2100\n");
    std::filesystem::remove(memo("a.txt"));
    std::string out = run("dump\nkey Enter\ndump\nmenu Menu>File>Save\n").out;
    std::vector<std::string> d = dumpsOf(out);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_NE(d[0].find(kGone), std::string::npos) << d[0];
    EXPECT_EQ(editText(d[1]), "xbody\r\n");
    EXPECT_FALSE(std::filesystem::exists(memo("a.txt")));
    EXPECT_TRUE(drafts().empty());
    int withText = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root + "/My Documents"))
        withText += readFile(entry.path().string()) == "xbody\r\n";
    EXPECT_EQ(withText, 1);
}

// A syllable being composed is typed text: closing the window asks, and Yes saves it.
TEST_F(DraftE2eTest, ClosingTheWindowWhileASyllableIsComposedAsksAndKeepsIt) {
    const std::string unsaved = testing_support::programText(kUnsavedQuestionString);
    std::string out = run(std::string(kOpenA) + "compose 녕\nclose\ndump\nkey Enter\n").out;
    EXPECT_NE(out.find(unsaved), std::string::npos) << out;
    EXPECT_EQ(readFile(memo("a.txt")), "녕body\r\n");
}

// A logout's SIGTERM writes the draft of what was typed a moment before, and the program ends
// through its loop.
TEST_F(DraftE2eTest, SigtermKeepsTheTextTypedJustBefore) {
    // The shot says when the typing is done; the signal then comes well before two seconds.
    const std::string typed = root + "/typed.png";
    testing_support::BackgroundProgram program(
        root, std::string(kOpenA) + "type hello\nshot " + typed + "\nidle 60000\n", kArgs);
    // Bounded only so that a run that never types fails instead of hanging.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(typed) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(std::filesystem::exists(typed));
    ASSERT_EQ(kill(program.pid(), SIGTERM), 0);
    int ended = -1;
    ProgramResult r = program.wait(&ended);
    EXPECT_EQ(r.exitCode, 128 + SIGTERM) << r.err;
    ASSERT_EQ(drafts().size(), 1u);
    EXPECT_EQ(drafts()[0], "\\My Documents\\a.txt\nhellobody\r\n");
}

}  // namespace
