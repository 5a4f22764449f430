// The command line's GNU forms, and the notes folder or memo file a start names: resolved,
// refused with a reason, bound at the memo root, handed over to the instance that runs.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/api/platform.h"
#include "platform/backend/command_line.h"
#include "platform/backend/start_arguments.h"
#include "platform/base/text.h"
#include "platform/core/instances.h"
#include "platform/system/device_root.h"
#include "tests/support/platform_test.h"

namespace {
namespace fs = std::filesystem;
using platform::CommandLine;
using platform::StartFiles;

// For command lines that must be accepted. A refusal fails the test and its text is printed; the
// function then returns a default CommandLine, since an ASSERT cannot be used where a value is
// returned.
CommandLine parsed(const std::vector<std::string>& args) {
    auto result = platform::parseCommandLine(args);
    // The streamed text is only evaluated when the check fails, so std::get does not throw for an
    // accepted line.
    EXPECT_TRUE(std::holds_alternative<CommandLine>(result)) << std::get<std::string>(result);
    return std::holds_alternative<CommandLine>(result) ? std::get<CommandLine>(result)
                                                       : CommandLine{};
}

// An accepted line gives an empty string, which no expected refusal equals, so wrongly accepted
// options show up as a mismatch.
std::string refusal(const std::vector<std::string>& args) {
    auto result = platform::parseCommandLine(args);
    return std::holds_alternative<std::string>(result) ? std::get<std::string>(result) : "";
}

// Both spellings go through the same checks: a value as the next word, or after an equals sign.
TEST(GnuForms, EveryOptionWithAValueTakesItJoinedOrApart) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--root", "/r", "--memos", "/m", "--screen", "240x320", "--dpi", "96", "--zoom", "2",
              "--script", "s", "--clock", "2009-11-26T14:05:09"},
             {"--root=/r", "--memos=/m", "--screen=240x320", "--dpi=96", "--zoom=2", "--script=s",
              "--clock=2009-11-26T14:05:09"}}) {
        CommandLine c = parsed(args);
        EXPECT_EQ(c.root, "/r");
        EXPECT_EQ(c.memos, "/m");
        EXPECT_EQ(c.width, 240);
        EXPECT_EQ(c.dpi, 96);
        EXPECT_EQ(c.zoom, 2);
        EXPECT_EQ(c.script, "s");
        EXPECT_TRUE(c.clock.has_value());
    }
}

// "notes" is an operand though it stands before an option, and after the double dash even --help
// is one, so help stays false.
TEST(GnuForms, DoubleDashEndsTheOptionsAndOtherWordsAreOperands) {
    CommandLine c = parsed({"notes", "--root=/r", "--", "--help", "-x"});
    EXPECT_FALSE(c.help);
    EXPECT_EQ(c.root, "/r");
    EXPECT_EQ(c.operands, (std::vector<std::string>{"notes", "--help", "-x"}));
    // An option that needs a value takes the next word whatever it looks like, so this double dash
    // is the root's name and ends nothing.
    EXPECT_EQ(parsed({"--root", "--", "x"}).root, "--") << "a value is taken as it is";
    // An empty joined value is still a value, unlike an option with no word after it, which is
    // refused.
    EXPECT_EQ(parsed({"--root="}).root, "");
}

// The message names the option without its value: "--nope=1" is reported as --nope. 9 is a number
// but lies under the least dpi, so the range is told.
TEST(GnuForms, RefusalsNameTheOption) {
    EXPECT_EQ(refusal({"--memos"}), "--memos needs a value");
    EXPECT_EQ(refusal({"--nope=1"}), "unknown option: --nope");
    EXPECT_EQ(refusal({"--dpi=9"}), "--dpi needs a number from 48 to 480");
    EXPECT_EQ(refusal({"-q"}), "unknown option: -q");
}

// Works on real folders without a session, as resolving only needs the parsed line and the path of
// the device root. The device root and the notes folder lie side by side under one temporary
// folder.
class StartFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(root + "/My Documents/sub");
        fs::create_directories(notes + "/deeper");
        std::ofstream(root + "/My Documents/sub/in.txt") << "in";
        std::ofstream(notes + "/note.txt") << "note";
        std::ofstream(notes + "/picture.png") << "png";
    }
    // The start files are state of the whole process, so they are emptied for the tests that
    // follow.
    void TearDown() override {
        fs::remove_all(base);
        platform::setStartFiles({});
    }
    std::variant<StartFiles, std::string> resolve(std::vector<std::string> args) {
        CommandLine line = parsed(args);
        return platform::resolveStartFiles(line, root);
    }
    // The reason for a refusal, or an empty string when the files were resolved. The empty string
    // contains none of the reasons looked for, so that case fails as it should.
    std::string problem(std::vector<std::string> args) {
        auto r = resolve(std::move(args));
        return std::holds_alternative<std::string>(r) ? std::get<std::string>(r) : "";
    }
    // Made canonical because the tests compare resolved paths as strings; a link in the temporary
    // folder's path would make them differ. It is declared first, since the members below are
    // built from it.
    std::string base = fs::canonical(testing_support::makeTempDir()).string();
    std::string root = base + "/root";
    std::string notes = base + "/notes";
};

// A memo file outside the device root brings its own folder along as the notes folder, while one
// inside the root needs none. A path is also tidied: "deeper/.." is the notes folder itself.
TEST_F(StartFilesTest, AFolderOrAMemoFileIsResolved) {
    struct Case {
        std::vector<std::string> args;
        std::string notesFolder, memoFile;
    };
    const std::vector<Case> cases = {
        {{notes}, notes, ""},
        {{"--memos=" + notes + "/deeper/.."}, notes, ""},
        {{notes + "/note.txt"}, notes, notes + "/note.txt"},
        {{"--memos", notes, notes + "/note.txt"}, notes, notes + "/note.txt"},
        {{root + "/My Documents/sub/in.txt"}, "", root + "/My Documents/sub/in.txt"},
        {{}, "", ""},
    };
    for (const Case& c : cases) {
        // The case without arguments has no last element to name.
        SCOPED_TRACE(c.args.empty() ? "none" : c.args.back());
        auto r = resolve(c.args);
        ASSERT_TRUE(std::holds_alternative<StartFiles>(r)) << std::get<std::string>(r);
        EXPECT_EQ(std::get<StartFiles>(r).notesFolder, c.notesFolder);
        EXPECT_EQ(std::get<StartFiles>(r).memoFile, c.memoFile);
    }
}

TEST_F(StartFilesTest, ARefusedFolderOrFileIsSaidWithTheReason) {
    // The folder has to exist, or it would be refused as missing and not for where it lies.
    fs::create_directories(root + "/inside");
    struct Case {
        std::vector<std::string> args;
        std::string reason;
    };
    // Nesting is refused both ways, the notes folder in the device root and the root in the notes
    // folder. The picture exists and is refused for its name alone; deeper.txt is missing even
    // though a folder called deeper is there. A file named along with --memos must lie in that
    // folder.
    const std::vector<Case> cases = {
        {{"--memos=" + root + "/inside"}, "it lies inside the device root"},
        {{"--memos=" + root}, "it lies inside the device root"},
        {{base}, "it holds the device root"},
        {{"--memos=" + base + "/missing"}, "No such file or directory"},
        {{"--memos=" + notes + "/note.txt"}, "Not a directory"},
        {{notes + "/picture.png"}, "a memo's name ends in .txt or .bq"},
        {{notes + "/gone.txt"}, "No such file or directory"},
        {{notes + "/deeper.txt"}, "No such file or directory"},
        {{"--memos", notes + "/deeper", notes + "/note.txt"}, "outside the notes folder"},
        {{notes, notes + "/note.txt"}, "one notes folder or memo file at a time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        // Only the reason is searched for, so the words around it may change freely.
        EXPECT_NE(problem(c.args).find(c.reason), std::string::npos) << problem(c.args);
    }
}

class BoundFolderTest : public testing_support::PlatformTest {
  protected:
    // The session's device root is the fixture's own folder, so host paths can be foretold.
    platform::SessionOptions sessionOptions() const override {
        auto o = PlatformTest::sessionOptions();
        o.deviceRoot = root;
        return o;
    }
    // The tree is built before the base SetUp, so the session starts on a device root that is
    // already there. Three links lead out of the notes folder: one to a folder, one to a file, and
    // a relative one further down, where "../../outside" counts from notes/sub.
    void SetUp() override {
        fs::create_directories(root + "/My Documents");
        fs::create_directories(notes + "/sub");
        fs::create_directories(outside);
        std::ofstream(notes + "/note.txt") << "note";
        std::ofstream(outside + "/secret.txt") << "secret";
        fs::create_directory_symlink(outside, notes + "/out");
        fs::create_symlink(outside + "/secret.txt", notes + "/secret.txt");
        fs::create_symlink("../../outside", notes + "/sub/up");
        PlatformTest::SetUp();
    }
    // The session ends before the folders it works in are removed.
    void TearDown() override {
        PlatformTest::TearDown();
        platform::setStartFiles({});
        fs::remove_all(base);
    }
    // The names a device pattern finds, sorted because a folder's order is not fixed. No match
    // gives an empty list.
    std::vector<std::string> listing(const char16_t* pattern) {
        std::vector<std::string> names;
        WIN32_FIND_DATAW data;
        HANDLE h = FindFirstFileW(pattern, &data);
        if (h == INVALID_HANDLE_VALUE) return names;
        // FindFirstFileW has already filled in the first entry, so it is taken before the next is
        // asked for.
        do names.push_back(platform::toUtf8(data.cFileName));
        while (FindNextFileW(h, &data));
        FindClose(h);
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string base = fs::canonical(testing_support::makeTempDir()).string();
    std::string root = base + "/root";
    std::string notes = base + "/notes";
    std::string outside = base + "/outside";
};

// The start files are set first, as binding takes the notes folder from them. Once bound, \My
// Documents shows that folder in place of the root's own one.
TEST_F(BoundFolderTest, TheNotesFolderIsTheMemoRootAndLinksOutOfItAreRefused) {
    platform::setStartFiles({notes, ""});
    ASSERT_TRUE(DeviceBindMemoRoot(u"\\My Documents\\"));
    // The two links that lead outside are left out of the listing, not only refused on opening.
    EXPECT_EQ(listing(u"\\My Documents\\*"), (std::vector<std::string>{"note.txt", "sub"}));
    char host[4096];
    ASSERT_TRUE(DeviceHostPath(u"\\My Documents\\note.txt", host, sizeof host));
    EXPECT_EQ(std::string(host), notes + "/note.txt");
    // Each link is tried both as a file to open and as a path to translate, since either would let
    // a program out of the folder.
    for (const char16_t* out : {u"\\My Documents\\out\\secret.txt", u"\\My Documents\\secret.txt",
                                u"\\My Documents\\sub\\up\\secret.txt"}) {
        SCOPED_TRACE(platform::toUtf8(out));
        EXPECT_EQ(CreateFileW(out, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
                  INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
        EXPECT_FALSE(DeviceHostPath(out, host, sizeof host));
    }
    // The folder itself is never moved or removed through a device path.
    EXPECT_FALSE(MoveFileW(u"\\My Documents", u"\\Elsewhere"));
    EXPECT_FALSE(RemoveDirectoryW(u"\\My Documents"));
    EXPECT_TRUE(fs::exists(notes + "/note.txt"));
    // The device's own paths stay in the root.
    ASSERT_TRUE(DeviceHostPath(u"\\Program Files", host, sizeof host));
    EXPECT_EQ(std::string(host), root + "/Program Files");
}

// Bound at the device's top, the notes folder would take in .registry and the like. The binding is
// refused, and afterwards paths still lead into the device root.
TEST_F(BoundFolderTest, ANotesFolderIsNotBoundWhereItWouldHoldTheProgramsOwnFiles) {
    platform::setStartFiles({notes, ""});
    EXPECT_FALSE(DeviceBindMemoRoot(u"\\"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    char host[4096];
    ASSERT_TRUE(DeviceHostPath(u"\\.registry", host, sizeof host));
    EXPECT_EQ(std::string(host), root + "/.registry");
}

// A file is given only if it has a path under the memo root, whether that is the bound folder or
// the root's own \My Documents. A file elsewhere on the device is denied; no file at all is a
// different error, so that a caller can tell the two apart.
TEST_F(BoundFolderTest, AStartFileIsGivenByItsDevicePath) {
    fs::create_directories(root + "/Elsewhere");
    std::ofstream(root + "/Elsewhere/away.txt") << "";
    std::ofstream(root + "/My Documents/own.txt") << "";
    struct Case {
        StartFiles files;
        std::u16string expected;
        DWORD error;
    };
    const std::vector<Case> cases = {
        {{notes, notes + "/note.txt"}, u"\\My Documents\\note.txt", ERROR_SUCCESS},
        {{"", root + "/My Documents/own.txt"}, u"\\My Documents\\own.txt", ERROR_SUCCESS},
        {{"", root + "/Elsewhere/away.txt"}, u"", ERROR_ACCESS_DENIED},
        {{notes, ""}, u"", ERROR_FILE_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files.memoFile);
        platform::setStartFiles(c.files);
        ASSERT_TRUE(DeviceBindMemoRoot(u"\\My Documents"));
        // Zeroed, so that a refused call compares as the empty path.
        WCHAR path[MAX_PATH] = {};
        EXPECT_EQ(DeviceStartFile(path, MAX_PATH), c.error == ERROR_SUCCESS);
        // Success has to set the error code too, because ERROR_SUCCESS is expected there.
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_EQ(std::u16string(path), c.expected);
        // Each case binds anew; a folder left bound would still stand in for \My Documents in the
        // next one.
        platform::unbindHostFolder();
    }
}

// A later start (a child process) hands its file to this one, which holds the lock.
class HandOverTest : public BoundFolderTest {
  protected:
    // Adds the server that later starts talk to, on the same device root.
    platform::SessionOptions sessionOptions() const override {
        auto o = BoundFolderTest::sessionOptions();
        o.serveInstances = true;
        return o;
    }
    // The child's receipt came, and the messages this instance was given.
    std::vector<std::pair<WPARAM, std::string>> handOver(const std::string& file) {
        // The child plays the later start. It exits with 0 only if the root was already locked and
        // its file was handed over.
        pid_t child = fork();
        if (child == 0) {
            // The child has inherited a copy of the server and must give it up, as it is to be a
            // client only.
            platform::stopInstanceServer();
            bool locked = platform::lockDeviceRoot(root);
            // _exit skips destructors and exit handlers, which belong to the parent's test run;
            // the child must not tidy up in its name.
            _exit(!locked && platform::handOverToLockHolder(file) ? 0 : 1);
        }
        int status = 0;
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Serving has to go on while the child runs: it waits for a receipt that only this loop
        // can give, so a plain waitpid would leave both waiting. The child is polled with WNOHANG
        // between turns of up to 20 ms, for ten seconds at most.
        while (waitpid(child, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < end)
            platform::serveInstances(20);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "no receipt";
        std::vector<std::pair<WPARAM, std::string>> given;
        MSG msg{};
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message != kHandOver) {
                // Other messages are passed on, so that the window works as usual while the
                // hand-overs are collected.
                DispatchMessageW(&msg);
                continue;
            }
            // The text is copied before it is freed: lParam points to a string that the receiver
            // owns and must give back through FreeHandOver.
            given.emplace_back(msg.wParam,
                               platform::toUtf8(reinterpret_cast<const WCHAR*>(msg.lParam)));
            FreeHandOver(msg.lParam);
        }
        return given;
    }
    // A number from the range Windows leaves to programs, chosen by the receiver and told to
    // SetHandOverWindow.
    static constexpr UINT kHandOver = WM_APP + 7;
};

// The lock comes first, since the child counts as a later start only if it cannot get it. A file
// in the notes folder arrives as a device path, one outside as the host path it was named by, so
// that it can be told to the user.
TEST_F(HandOverTest, AFileInTheMemoRootIsOpenedAndOneOutsideIsNamed) {
    ASSERT_TRUE(platform::lockDeviceRoot(root));
    platform::setStartFiles({notes, ""});
    ASSERT_TRUE(DeviceBindMemoRoot(u"\\My Documents"));
    HWND window = makeParentWindow();
    ASSERT_TRUE(SetHandOverWindow(window, kHandOver));
    using Given = std::vector<std::pair<WPARAM, std::string>>;
    EXPECT_EQ(handOver(notes + "/note.txt"), (Given{{HANDOVER_MEMO, "\\My Documents\\note.txt"}}));
    EXPECT_EQ(handOver(outside + "/secret.txt"),
              (Given{{HANDOVER_OUTSIDE, outside + "/secret.txt"}}));
    // The receipt is still checked inside handOver; only the message is absent.
    EXPECT_EQ(handOver(""), Given{}) << "a start with no file only raises the window";
    EXPECT_EQ(GetForegroundWindow(), window);
}

// The child gets its receipt although there is no window yet, and nothing is posted. Naming the
// window then releases the request that was kept.
TEST_F(HandOverTest, RequestsBeforeTheWindowIsNamedWaitForIt) {
    ASSERT_TRUE(platform::lockDeviceRoot(root));
    platform::setStartFiles({notes, ""});
    ASSERT_TRUE(DeviceBindMemoRoot(u"\\My Documents"));
    EXPECT_TRUE(handOver(notes + "/note.txt").empty());
    HWND window = makeParentWindow();
    ASSERT_TRUE(SetHandOverWindow(window, kHandOver));
    MSG msg{};
    bool given = false;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message != kHandOver) {
            DispatchMessageW(&msg);
            continue;
        }
        // Only the kind is looked at, but the string still has to be freed.
        given = msg.wParam == HANDOVER_MEMO;
        FreeHandOver(msg.lParam);
    }
    EXPECT_TRUE(given);
}

}  // namespace
