// The command line as a new user meets it: the help, the short options, the reasons for a
// refused path, and the word said at start about folders that take no writes.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/release_version.h"
#include "platform/backend/script.h"
#include "tests/support/host_command.h"
#include "tests/support/platform_test.h"
#include "tests/support/program_run.h"

namespace {
namespace fs = std::filesystem;
using testing_support::CommandResult;
using testing_support::runBrenquil;

// Counts overlapping matches too, since each search resumes one character after the last hit: "aa"
// in "aaa" gives 2.
int occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// googletest builds a new fixture object for each test, so each test works in its own temporary
// folder and TearDown removes it along with any root made inside it.
class CommandLineTest : public ::testing::Test {
  protected:
    void TearDown() override { fs::remove_all(dir); }
    // The name is fixed, so a second call in one test replaces the first script. The temporary
    // stream closes at the end of its statement, which puts the text on disk before the path is
    // returned.
    std::string writeScript(const std::string& text) {
        std::string path = dir + "/script.txt";
        std::ofstream(path) << text;
        return path;
    }
    std::string dir = testing_support::makeTempDir();
};

// The inner cast matters: std::tolower is undefined for a negative char, which a byte of non-ASCII
// UTF-8 text can be where char is signed.
std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The keys a desktop user presses, in the help and in the README's table alike.
TEST_F(CommandLineTest, HelpAndReadmeListTheDesktopKeys) {
    std::string help = lowered(runBrenquil({"--help"}).out);
    std::string readme = lowered(testing_support::readFile(BRENQUIL_SOURCE_ROOT "/README.md"));
    // The text is already lowered, so a header written "| Key |" is found as well.
    size_t table = readme.find("| key |");
    ASSERT_NE(table, std::string::npos);
    // The first column of each row of the one table, up to the blank line that ends it.
    std::string keys;
    // `row` stands on a row's opening bar and the cell ends at the next " |", so "| ctrl+s | save
    // |" adds "| ctrl+s". The blank line's position is the last row's own newline; stepping past
    // it ends the loop, so the table needs a blank line after it.
    for (size_t row = table; row < readme.find("\n\n", table); row = readme.find('\n', row) + 1)
        keys += readme.substr(row, readme.find(" |", row + 1) - row) + "\n";
    // Help and table are both lowered, so each key is lowered before the search and the two may
    // differ in capitals.
    for (const char* key :
         {"Ctrl+S", "Ctrl+F",       "Ctrl+Shift+F", "F3",         "Shift+F3",
          "Ctrl+N", "Ctrl+W",       "Escape",       "Ctrl+A",     "Ctrl+Z",
          "Ctrl+Y", "Ctrl+Shift+Z", "Ctrl+plus",    "Ctrl+minus", "Ctrl+0",
          "Tab",    "Delete",       "right click",  "wheel",      "middle click"}) {
        EXPECT_NE(help.find(lowered(key)), std::string::npos) << key;
        EXPECT_NE(keys.find(lowered(key)), std::string::npos) << key << "\n" << keys;
    }
}

TEST_F(CommandLineTest, HelpNamesEveryOptionTheDefaultRootAndEveryScriptCommand) {
    CommandResult r = runBrenquil({"--help"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* option : {"--root DIR", "--memos DIR", "MEMO.txt", "--option=VALUE",
                               "--screen WxH", "--dpi N", "--zoom N", "--headless", "--script FILE",
                               "--clock", "--version", "-v, -V", "-h, --help"}) {
        EXPECT_NE(r.out.find(option), std::string::npos) << option << "\n" << r.out;
    }
    for (const char* place : {"$BRENQUIL_ROOT", "$XDG_DATA_HOME/brenquil",
                              "~/.local/share/brenquil", "My Documents", "Brenquil.ini"}) {
        EXPECT_NE(r.out.find(place), std::string::npos) << place << "\n" << r.out;
    }
    // A command added to the language without a word here fails this.
    for (const platform::ScriptCommand& command : platform::scriptCommands()) {
        std::string name = command.name;
        // The spaces before the name and the space or newline after it keep a short name from
        // being found inside a longer one: "tap" does not count as named where only "dtap" stands.
        // A name that ends its line counts only after a ";".
        bool named = r.out.find("  " + name + " ") != std::string::npos ||
                     r.out.find(";  " + name + " ") != std::string::npos ||
                     r.out.find(";  " + name + "\n") != std::string::npos;
        EXPECT_TRUE(named) << command.name << "\n" << r.out;
    }
}

TEST_F(CommandLineTest, ShortOptionsAnswerAsTheLongOnes) {
    struct Case {
        const char* shortOption;
        const char* longOption;
    };
    for (Case c : {Case{"-h", "--help"}, Case{"-v", "--version"}, Case{"-V", "--version"}}) {
        SCOPED_TRACE(c.shortOption);
        CommandResult shortRun = runBrenquil({c.shortOption});
        CommandResult longRun = runBrenquil({c.longOption});
        EXPECT_EQ(shortRun.exitCode, 0) << shortRun.err;
        // Two runs that both print nothing would pass the comparison below.
        EXPECT_FALSE(shortRun.out.empty());
        EXPECT_EQ(shortRun.out, longRun.out);
    }
    // The version is the change log's top entry.
    std::string release = testing_support::changelogRelease().version;
    ASSERT_FALSE(release.empty());
    EXPECT_EQ(runBrenquil({"--version"}).out, "brenquil " + release + "\n");
}

TEST_F(CommandLineTest, HeadlessWithoutAScriptIsRefusedRatherThanWaitingForInputThatCannotCome) {
    CommandResult r = runBrenquil({"--headless", "--root", dir + "/root"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("brenquil: --headless needs --script FILE"), std::string::npos) << r.err;
    // The test itself never makes this folder, so finding it would mean the program had set up its
    // root before refusing the options.
    EXPECT_FALSE(std::filesystem::exists(dir + "/root")) << "nothing is written for a refused line";
}

TEST_F(CommandLineTest, ARefusedPathIsSaidWithItsReason) {
    std::ofstream(dir + "/file") << "x";
    fs::create_directories(dir + "/folder");
    struct Case {
        std::vector<std::string> args;
        std::string said;
        int exitCode;
    };
    // A refused root ends with 1 and an unreadable script with 2. "/file/below" fails because a
    // parent in the path is a regular file. /dev/zero never ends, so that case passes only if
    // reading stops at a size limit.
    const std::vector<Case> cases = {
        {{"--root", dir + "/file", "--script", "-"},
         "cannot use device root " + dir + "/file (Not a directory)",
         1},
        {{"--root", dir + "/file/below", "--script", "-"},
         "cannot use device root " + dir + "/file/below (Not a directory)",
         1},
        {{"--root", dir + "/root", "--script", dir + "/missing"},
         "cannot read script " + dir + "/missing (No such file or directory)",
         2},
        {{"--root", dir + "/root", "--script", dir + "/folder"},
         "cannot read script " + dir + "/folder (Is a directory)",
         2},
        {{"--root", dir + "/root", "--script", "/dev/zero"},
         "cannot read script /dev/zero (File too large)",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        std::vector<std::string> args = c.args;
        args.push_back("--headless");
        CommandResult r = runBrenquil(args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        // The newline right after the text makes the reason in brackets the end of the message.
        EXPECT_NE(r.err.find("brenquil: " + c.said + "\n"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

// A folder made read-only by a read-only bind mount over it: the tests run as root, whom file
// modes do not stop. Unavailable without the right to mount.
class ReadOnlyMount {
  public:
    // Two calls are needed because Linux ignores MS_RDONLY while making a bind mount; only the
    // remount applies it. The folder must already exist, as it is mounted over itself.
    explicit ReadOnlyMount(const std::string& folder) : folder_(folder) {
        if (mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) return;
        mounted_ = true;
        made_ =
            mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    ~ReadOnlyMount() {
        // Depends on mounted_, not made_: when the bind succeeds and the remount fails, there is
        // still a mount to take away. MNT_DETACH detaches it even while something holds it busy.
        if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
    }
    bool made() const { return made_; }

  private:
    std::string folder_;
    bool mounted_ = false;
    bool made_ = false;
};

TEST_F(CommandLineTest, AFolderThatTakesNoWritesIsSaidOnceAtStart) {
    std::string root = dir + "/root";
    std::string script = writeScript("dump\n");
    // This first run makes the root and the folders under it, which must exist before they can be
    // mounted over.
    ASSERT_EQ(runBrenquil({"--root", root, "--script", script}).exitCode, 0);
    struct Case {
        std::string folder;  // under the root
        std::string said;
    };
    // With the whole root read-only the other two folders take no writes either, yet the count
    // below still allows one message.
    const std::vector<Case> cases = {
        {"", "device root " + root + " cannot be written (Read-only file system)"},
        {"Program Files/Brenquil",
         "the settings folder \\Program Files\\Brenquil cannot be written"},
        {"My Documents", "the memo folder \\My Documents cannot be written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        // Lives for one pass of the loop, so the next case finds this folder writable again. Its
        // destructor also runs when the skip below leaves the test, before TearDown deletes the
        // tree.
        ReadOnlyMount readOnly(root + "/" + c.folder);
        if (!readOnly.made()) GTEST_SKIP() << "no right to mount a read-only folder here";
        CommandResult r = runBrenquil({"--root", root, "--script", script});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find("brenquil: " + c.said), std::string::npos) << r.err;
        EXPECT_EQ(occurrences(r.err, "cannot be written"), 1) << r.err;
        // The main window in the dump shows that the program went on to run the script after its
        // warning.
        EXPECT_NE(r.out.find("\"class\":\"BRENQUIL\""), std::string::npos) << r.out;
    }
    // The last mount is gone by now, so the same root and script must bring no message; this ties
    // the messages above to the mounts.
    CommandResult writable = runBrenquil({"--root", root, "--script", script});
    EXPECT_EQ(occurrences(writable.err, "cannot be written"), 0) << writable.err;
}

}  // namespace
