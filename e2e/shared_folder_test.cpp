// An existing notes folder used as it is, a memo file named at start, and a later start that
// hands its file to the instance that runs.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/platform_test.h"
#include "tests/support/program_run.h"

namespace {
namespace fs = std::filesystem;
using testing_support::ProgramResult;
using testing_support::runProgram;

// Every file below the folder with its bytes, and every folder, by relative path.
std::map<std::string, std::string> contentsOf(const std::string& folder) {
    std::map<std::string, std::string> found;
    // The iterator does not follow folder links by default, so a link to another folder is one
    // entry and nothing behind it is read.
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        std::string relative = fs::relative(e.path(), folder).string();
        // The link test comes first because is_directory looks through a link: the other way
        // round, a linked folder would count as a real one and a linked file would be read as its
        // target's bytes.
        found[relative] = e.is_symlink()     ? "link"
                          : e.is_directory() ? "folder"
                                             : testing_support::readFile(e.path());
    }
    return found;
}

// The texts of the tree view's items, in tree order.
std::vector<std::string> treeItems(const std::string& dump) {
    std::vector<std::string> items;
    // The pattern stops at the line's end, so items come from the tree view's own dump line. A
    // dump without a tree gives an empty list.
    std::smatch line;
    if (!std::regex_search(dump, line, std::regex("\"class\":\"SysTreeView32\"[^\\n]*")))
        return items;
    // The regex iterators point into this string, so it needs a name that outlives the loop.
    std::string text = line.str();
    std::regex item("\\{\"text\":\"([^\"]*)\",\"depth\"");
    for (auto at = std::sregex_iterator(text.begin(), text.end(), item);
         at != std::sregex_iterator(); ++at)
        items.push_back((*at)[1]);
    return items;
}

class SharedFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // This also makes the notes folder itself. The folders must exist before the streams
        // below, which create files but no folders.
        fs::create_directories(notes + "/journal");
        fs::create_directories(outside);
        std::ofstream(notes + "/todo.txt") << "* milk\n";
        std::ofstream(notes + "/journal/monday.txt") << "rain";
        std::ofstream(notes + "/photo.jpg") << "jpeg";
        std::ofstream(outside + "/secret.txt") << "secret";
        // One link leads to a folder and one to a file. The second has a memo's ending, so its
        // name alone would not keep it out of the tree.
        fs::create_directory_symlink(outside, notes + "/escape");
        fs::create_symlink(outside + "/secret.txt", notes + "/secret.txt");
    }
    void TearDown() override { fs::remove_all(base); }
    ProgramResult run(const std::string& script, std::vector<std::string> args) {
        return runProgram(root, script, args);
    }
    // The other paths are built from this one, so it must stay declared first. The canonical form
    // has no links left in it, and a test below looks for the root's exact spelling in the
    // program's message.
    std::string base = fs::canonical(testing_support::makeTempDir()).string();
    std::string root = base + "/device";
    std::string notes = base + "/notes";
    std::string outside = base + "/outside";
};

TEST_F(SharedFolderTest, ANotesFolderIsTheMemoRootAsItIsAndNothingOfTheProgramsGoesInIt) {
    const auto before = contentsOf(notes);
    // The same folder is given in three spellings. The runs share one device root, so the later
    // two start on what the first left there.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--memos=" + notes}, {"--memos", notes}, {notes}}) {
        SCOPED_TRACE(args.front());
        ProgramResult r = run("dump\n", args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // Links out of the folder are left out, as they are in the device root.
        EXPECT_EQ(treeItems(r.out),
                  (std::vector<std::string>{"ROOT", "journal", "monday.txt", "todo.txt"}));
        // Comparing whole maps catches an added, removed or altered entry, not just a changed
        // memo.
        EXPECT_EQ(contentsOf(notes), before);
        EXPECT_TRUE(fs::exists(root + "/Program Files/Brenquil/Brenquil.ini"));
        EXPECT_TRUE(fs::exists(root + "/.registry"));
    }
}

TEST_F(SharedFolderTest, AMemoFileOutsideTheRootMakesItsFolderTheMemoRoot) {
    ProgramResult r = run("dump\n", {notes + "/journal/monday.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(treeItems(r.out), (std::vector<std::string>{"ROOT", "monday.txt"}));
}

TEST_F(SharedFolderTest, AMemoFileInsideTheMemoRootKeepsTheRoot) {
    // A run with an empty script comes first so that My Documents exists when the stream writes
    // into it.
    ASSERT_EQ(run("", {}).exitCode, 0);
    std::ofstream(root + "/My Documents/mine.txt") << "mine";
    ProgramResult r = run("dump\n", {root + "/My Documents/mine.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> items = treeItems(r.out);
    // Membership is checked instead of the full list, since the first start puts a memo of its own
    // in this folder.
    EXPECT_NE(std::find(items.begin(), items.end(), "mine.txt"), items.end()) << r.out;
    EXPECT_EQ(std::find(items.begin(), items.end(), "todo.txt"), items.end()) << r.out;
}

TEST_F(SharedFolderTest, ARefusedFolderOrFileEndsTheStartWithTheReason) {
    // The folder exists before the start, so it is refused for where it lies and not for being
    // absent.
    fs::create_directories(root + "/inside");
    struct Case {
        std::vector<std::string> args;
        std::string reason;
    };
    // Each case breaks one rule: photo.jpg exists but has the wrong ending, while gone.txt has a
    // right ending but does not exist.
    const std::vector<Case> cases = {
        {{"--memos=" + root + "/inside"}, "it lies inside the device root"},
        {{base}, "it holds the device root"},
        {{notes + "/photo.jpg"}, "a memo's name ends in .txt or .bq"},
        {{notes + "/gone.txt"}, "No such file or directory"},
    };
    const auto before = contentsOf(notes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        ProgramResult r = run("dump\n", c.args);
        EXPECT_EQ(r.exitCode, 2);
        // Empty output shows that the start ended before the script's dump.
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    }
    EXPECT_EQ(contentsOf(notes), before);
}

TEST_F(SharedFolderTest, ASecondStartWithAFileHandsItToTheRunningInstance) {
    std::string ready = base + "/ready.png";
    // The screenshot file signals that the first instance is up. The idle then keeps it running
    // for three seconds, and the second start has to fall within them.
    testing_support::BackgroundProgram first(root, "shot " + ready + "\nidle 3000\n",
                                             {"--memos", notes});
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The deadline keeps a first instance that never draws from hanging the test.
    while (!fs::exists(ready) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ProgramResult second = run("dump\n", {notes + "/todo.txt"});
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.out, "") << "the second start ran as a full instance";
    EXPECT_NE(second.err.find("already running on " + root), std::string::npos) << second.err;
    // Waiting here also ends the first instance before TearDown removes its folders.
    EXPECT_EQ(first.wait().exitCode, 0);
}

}  // namespace
