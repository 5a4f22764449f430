// The program as a person starts it: first and second start, the soft keys and their menus,
// the About box, the accelerators and the single-instance rule.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/platform_test.h"
#include "tests/support/program_run.h"
#include "tests/support/reference_image.h"

namespace {

using testing_support::ProgramResult;
using testing_support::readFile;
using testing_support::runProgram;

// The literal coordinates in these tests hold for this screen only: the top bar takes rows 0 to
// 26, the soft key bar rows 294 to 320, and the main window fills the space between.
const std::vector<std::string> kSmallScreen = {"--screen", "240x320", "--dpi", "96"};

// Googletest builds a new fixture object for each test, so each test has its own root. Within one
// test, every run shares that root, which is why a second run counts as a second start.
class StartupTest : public ::testing::Test {
  protected:
    void TearDown() override { std::filesystem::remove_all(root); }
    ProgramResult run(const std::string& script) { return runProgram(root, script, kSmallScreen); }
    // The relative path is appended after a slash, so it is given without a leading one.
    std::string host(const std::string& relative) const { return root + "/" + relative; }
    // Runs a first instance that writes `ready` once it shows its screen and then serves other
    // instances for a while; a second instance starts only once that file is there.
    std::pair<ProgramResult, ProgramResult> runTwoInstances(const std::string& before) {
        // The shot comes after the commands in `before`, so once this file exists those commands
        // have been carried out. `before` must be empty or end with a newline, because the script
        // is joined as plain text.
        std::string ready = root + "/ready.png";
        ProgramResult first, second;
        // run returns only when its program has ended, so the first instance needs a thread of its
        // own. The lambda holds references to `first`, `ready` and `before`, which stay alive
        // until the join below.
        std::thread running([&] { first = run(before + "shot " + ready + "\nidle 4000\ndump\n"); });
        // The deadline keeps a first instance that never paints from hanging the test: after 30
        // seconds the second one starts anyway and the caller's checks decide.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!std::filesystem::exists(ready) && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // This start has to fall within the 4000 milliseconds that the first instance idles after
        // its shot; otherwise there would be nobody left to raise.
        second = run("dump\n");
        // The join comes before the return because the thread writes `first`; copying it earlier
        // would be a data race.
        running.join();
        return {first, second};
    }

    std::string root = testing_support::makeTempDir();
};

// A newline at the end adds no empty last line: "a\nb\n" and "a\nb" both give two lines, and empty
// text gives none.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The dump line of the first window with the class (and text, when given); empty when none.
std::string windowLine(const std::string& dump, const std::string& cls,
                       const std::string& text = "") {
    // The match is on raw text with the closing quote included, so the text "Brenquil" does not
    // match a window whose text is "Brenquil v0.9.0". The search relies on the dump putting a
    // window's class, text and rect on one line.
    for (const std::string& line : linesOf(dump)) {
        if (line.find("\"class\":\"" + cls + "\"") == std::string::npos) continue;
        if (!text.empty() && line.find("\"text\":\"" + text + "\"") == std::string::npos) continue;
        return line;
    }
    return "";
}

TEST_F(StartupTest, TheMainWindowShowsTitleAndSoftKeys) {
    ProgramResult r = run("dump\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string main = windowLine(r.out, "BRENQUIL", "Brenquil");
    ASSERT_FALSE(main.empty()) << r.out;
    // The numbers are left, top, right and bottom, not a width and height: from 26, under the top
    // bar, to 294, where the soft keys begin.
    EXPECT_NE(main.find("\"rect\":[0,26,240,294]"), std::string::npos) << main;
    EXPECT_FALSE(windowLine(r.out, "TopBar", "Brenquil").empty()) << r.out;
    std::string file = windowLine(r.out, "SoftKey", "File");
    std::string menu = windowLine(r.out, "SoftKey", "Menu");
    ASSERT_FALSE(file.empty()) << r.out;
    ASSERT_FALSE(menu.empty()) << r.out;
    // Only the outer edges are pinned: File starts at the left edge and Menu ends at the right
    // one. Where the two keys meet is left open.
    EXPECT_NE(file.find("\"rect\":[0,294,"), std::string::npos) << file;
    EXPECT_NE(menu.find(",294,240,320]"), std::string::npos) << menu;
}

TEST_F(StartupTest, MenuAboutShowsTheAboutBoxAndDoneClosesIt) {
    // The Done button sits at the right of the top bar.
    ProgramResult r = run("menu Menu>About\ndump\ntap 219 13\ndump\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string all = r.out;
    size_t split = all.find("{\"hwnd\":1,", 1);
    ASSERT_NE(split, std::string::npos) << all;
    std::string during = all.substr(0, split), after = all.substr(split);
    EXPECT_FALSE(windowLine(during, "#32770", "BrenquilTest 정보").empty()) << during;
    EXPECT_FALSE(windowLine(during, "static", "Brenquil v" BRENQUIL_VERSION).empty()) << during;
    EXPECT_FALSE(windowLine(during, "TopBar", "BrenquilTest 정보").empty()) << during;
    std::string dialog = windowLine(during, "#32770");
    EXPECT_NE(dialog.find("\"rect\":[0,26,240,294]"), std::string::npos) << dialog;
    EXPECT_TRUE(windowLine(after, "#32770").empty()) << after;
    EXPECT_FALSE(windowLine(after, "TopBar", "Brenquil").empty()) << after;
}

TEST_F(StartupTest, CtrlQEndsTheProgramWithCodeZero) {
    // The dump after the key is the probe: had the script gone on past the end of the program, it
    // would have printed something.
    ProgramResult r = run("key ctrl+q\ndump\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "") << "the script must stop when the program ends";
}

TEST_F(StartupTest, CtrlAShowsTheAboutBox) {
    ProgramResult r = run("key ctrl+a\ndump\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(windowLine(r.out, "#32770", "BrenquilTest 정보").empty()) << r.out;
}

TEST_F(StartupTest, MenuExitEndsTheProgram) {
    ProgramResult r = run("menu Menu>Exit\ndump\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
}

TEST_F(StartupTest, GrayedItemsCannotBeChosen) {
    for (const char* path : {"Menu>Edit>Cut", "Menu>Edit>Copy", "Menu>Edit>Paste"}) {
        SCOPED_TRACE(path);
        ProgramResult r = run(std::string("menu ") + path + "\ndump\n");
        // A menu command that cannot be carried out ends the run with code 2, and the empty output
        // shows that the dump after it was not reached.
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("grayed"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    ProgramResult missing = run("menu Menu>Nothing\n");
    // An unknown item gives the same code 2 as a grayed one, so the message has to tell them apart
    // by quoting the missing name.
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("\"Nothing\""), std::string::npos) << missing.err;
}

// A tap on a grayed item leaves the menu open and chooses nothing; a tap on About chooses it.
TEST_F(StartupTest, TappingTheOpenMenu) {
    // Returns true only when all four numbers were read. The npos test comes first, so the empty
    // line that windowLine gives for a missing window is never indexed past its end.
    auto rectOf = [](const std::string& line, RECT& r) {
        size_t at = line.find("\"rect\":[");
        return at != std::string::npos && std::sscanf(line.c_str() + at, "\"rect\":[%d,%d,%d,%d]",
                                                      &r.left, &r.top, &r.right, &r.bottom) == 4;
    };
    // This first run only measures where the menu opens. Each later run is a new start that opens
    // the menu again, so the measured rectangle must be the same from start to start.
    ProgramResult r = run("softkey 2\ndump\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    RECT menu{};
    ASSERT_TRUE(rectOf(windowLine(r.out, "MenuPopup"), menu)) << r.out;
    EXPECT_EQ(menu.bottom, 294) << "the menu opens upwards from the bar";
    EXPECT_EQ(menu.right, 240) << "the right key's menu is aligned with its right edge";
    const int row = 21;  // item height at 96 dpi
    // Gives a tap on the middle of a row, with items counted from 0. For a menu whose top is 200,
    // item 1 is tapped at y = 200 + 1 + 21 + 10 = 232. It holds only while every row above the
    // target is 21 pixels high.
    auto rowTap = [&](const RECT& m, int item) {
        return "tap " + std::to_string((m.left + m.right) / 2) + " " +
               std::to_string(m.top + 1 + row * item + row / 2) + "\n";
    };
    // Edit opens its menu, whose first item, Copy, is grayed.
    std::string editRow = rowTap(menu, 1);
    r = run("softkey 2\n" + editRow + "dump\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    RECT edit{};
    ASSERT_TRUE(rectOf(windowLine(r.out, "MenuPopup"), edit)) << r.out;
    // windowLine returns the first popup in the dump, so a different top edge proves that this is
    // the Edit menu and not the first menu measured again.
    ASSERT_NE(edit.top, menu.top) << r.out;
    r = run("softkey 2\n" + editRow + rowTap(edit, 0) + "dump\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(windowLine(r.out, "MenuPopup").empty()) << r.out;
    EXPECT_TRUE(windowLine(r.out, "#32770").empty()) << r.out;
    // Row 3 of the first menu is About, so the popup must be gone and the box must be there.
    r = run("softkey 2\n" + rowTap(menu, 3) + "dump\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(windowLine(r.out, "MenuPopup").empty()) << r.out;
    EXPECT_FALSE(windowLine(r.out, "#32770", "BrenquilTest 정보").empty()) << r.out;
}

TEST_F(StartupTest, FirstStartProvisionsAndSecondStartKeepsTheFiles) {
    ProgramResult r = run("dump\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string registry = readFile(host(".registry"));
    EXPECT_NE(registry.find("Duskbloom Brenquil"), std::string::npos) << registry;
    EXPECT_NE(registry.find("\\Program Files\\Brenquil"), std::string::npos) << registry;
    std::string ini = readFile(host("Program Files/Brenquil/Brenquil.ini"));
    // The strings include the spaces before the equals sign and the newline, so a change in the
    // file's column layout fails here as well as a changed value.
    for (const char* line :
         {"\n[browsersize]\n", "browser.verratio               = 40\n",
          "browser.horratio               = 50\n", "browser.mode                   = treePreview\n",
          "directory.defaultdir           = \\My Documents\n",
          "h1.bgcolor                     = 0x770000\n", "time.millies                   = 33\n"}) {
        EXPECT_NE(ini.find(line), std::string::npos) << line;
    }
    std::string memo = readFile(host("My Documents/Welcome to Brenquil.txt"));
    // rfind with position 0 can match only at the very start, so this asks whether the memo begins
    // with a top-level heading.
    EXPECT_EQ(memo.rfind("= ", 0), 0u);
    // The leading \r\n pins a mark to the start of a line and also shows that the memo uses the
    // device's line ends. The space after it keeps "== " from matching inside "=== ".
    for (const char* feature : {"\r\n== ", "\r\n=== ", "\r\n==== ", "\r\n===== ", "\r\n* ",
                                "\r\n** ", "\r\n# ", "\r\n## ", "**", "//", "__", "--", "한국어"}) {
        EXPECT_NE(memo.find(feature), std::string::npos) << feature;
    }
    // The unnamed stream closes at the end of this statement, so the added section is on disk
    // before the next line reads the file and before the second start.
    std::ofstream(host("Program Files/Brenquil/Brenquil.ini"), std::ios::app) << "[mine]\nk = 1\n";
    std::string changed = readFile(host("Program Files/Brenquil/Brenquil.ini"));
    r = run("dump\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readFile(host("Program Files/Brenquil/Brenquil.ini")), changed);
    EXPECT_EQ(readFile(host("My Documents/Welcome to Brenquil.txt")), memo);
    EXPECT_FALSE(windowLine(r.out, "BRENQUIL", "Brenquil").empty()) << r.out;
}

// A root that holds the user's files but no registry: the files stay as they are, and the
// root is marked provisioned so that later starts do not try again.
TEST_F(StartupTest, AFirstStartOnARootWithFilesKeepsThem) {
    // An output stream does not create directories, and no program has run on this root yet, so
    // the test makes them itself.
    std::filesystem::create_directories(host("Program Files/Brenquil"));
    std::filesystem::create_directories(host("My Documents"));
    const std::string ini = "[Font]\nh1.size = 20\n", memo = "edited by the user";
    std::ofstream(host("Program Files/Brenquil/Brenquil.ini")) << ini;
    std::ofstream(host("My Documents/Welcome to Brenquil.txt")) << memo;
    ProgramResult r = run("dump\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readFile(host("Program Files/Brenquil/Brenquil.ini")), ini);
    EXPECT_EQ(readFile(host("My Documents/Welcome to Brenquil.txt")), memo);
    EXPECT_NE(readFile(host(".registry")).find("InstallDir"), std::string::npos);
}

// A pipe at the settings file's place and one at the registry's: the program starts with its
// defaults instead of waiting for ever, and leaves both as they are.
TEST_F(StartupTest, PipesWhereTheSettingsAndRegistryBelongDoNotHoldUpTheStart) {
    for (const char* place : {"Program Files/Brenquil/Brenquil.ini", ".registry"}) {
        SCOPED_TRACE(place);
        // Each pass begins with an empty root, so the pipe from the pass before cannot affect this
        // one.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        ASSERT_EQ(run("dump\n").exitCode, 0);
        // A normal start has put a regular file here, and mkfifo fails on a path that exists, so
        // the file goes first.
        std::filesystem::remove(host(place));
        // Opening a pipe to read normally blocks until someone opens it to write, and nobody does
        // here, so a plain open in the program would never return.
        ASSERT_EQ(mkfifo(host(place).c_str(), 0600), 0);
        ProgramResult r = run("dump\n");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_FALSE(windowLine(r.out, "BRENQUIL").empty()) << r.out;
        // Checks that the start did not replace the pipe with a regular file of its own.
        EXPECT_TRUE(std::filesystem::is_fifo(host(place)));
    }
}

// The start-up screen at both screen sizes: the top bar, the browser's white tree and the bar.
TEST_F(StartupTest, StartUpScreenshots) {
    struct Screen {
        std::vector<std::string> args;
        int width, height, scale;
    };
    // The second entry passes no arguments and so covers the program's default screen. Its scale
    // of 2 doubles the distances from the edges used below.
    const Screen screens[] = {{kSmallScreen, 240, 320, 1}, {{}, 480, 640, 2}};
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.width);
        std::string shot = root + "/start.png";
        ProgramResult r = runProgram(root, "shot " + shot + "\n", s.args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        int width = 0, height = 0;
        ASSERT_TRUE(testing_support::pngSize(shot, width, height));
        EXPECT_EQ(width, s.width);
        EXPECT_EQ(height, s.height);
        // Red, green and blue in that order: 0x00, 0x3C and 0x8C are 0, 60 and 140. The comparison
        // is exact, without a tolerance.
        const long barBlue = 0x003C8C;
        EXPECT_EQ(testing_support::pixelOfPng(shot, 2 * s.scale, 2 * s.scale), barBlue);
        EXPECT_EQ(testing_support::pixelOfPng(shot, s.width / 2, s.height / 2 - 20 * s.scale),
                  0xFFFFFF);
        EXPECT_EQ(testing_support::pixelOfPng(shot, s.width / 2, s.height - 2 * s.scale), barBlue);
        // The labels are white on the bar.
        int white = 0;
        // The row lies 13 scaled pixels above the bottom, the middle of the 26 pixel bar: y = 307
        // on the small screen and 614 on the large one. Only the left half is sampled, at every
        // third pixel, and one white hit is enough.
        for (int x = 0; x < s.width / 2; x += 3) {
            if (testing_support::pixelOfPng(shot, x, s.height - 13 * s.scale) == 0xFFFFFF) ++white;
        }
        EXPECT_GT(white, 0);
        EXPECT_TRUE(testing_support::matchesReference(shot, "e2e/reference/start-" +
                                                                std::to_string(s.width) + "x" +
                                                                std::to_string(s.height) + ".png"));
    }
}

TEST_F(StartupTest, ASecondInstanceBringsTheFirstToTheFrontAndEnds) {
    auto [first, second] = runTwoInstances("");
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.out, "") << "the second instance must end before its script runs";
    EXPECT_NE(
        second.err.find("brenquil: already running on " + root + "; brought it to the front\n"),
        std::string::npos)
        << second.err;
    // The raised instance must also finish its idle time and its own dump normally, so being
    // raised neither ends nor breaks it.
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_FALSE(windowLine(first.out, "TopBar", "Brenquil").empty()) << first.out;
}

TEST_F(StartupTest, RaisingAnInstanceWhoseAboutBoxIsOpenKeepsTheBoxInFront) {
    auto [first, second] = runTwoInstances("menu Menu>About\n");
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.out, "");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The disabled main window hands the activation to its modal box, which stays answerable.
    EXPECT_FALSE(windowLine(first.out, "TopBar", "BrenquilTest 정보").empty()) << first.out;
    // The button's line in the dump shows that the box itself is still there, not just its title
    // in the top bar.
    EXPECT_FALSE(windowLine(first.out, "button", "OK").empty()) << first.out;
}

// Two starts at the same instant: each either runs or raises the other, and neither dies
// because its peer went away in the middle of a question.
TEST_F(StartupTest, TwoProgramsStartedTogetherNeverDie) {
    // Which program wins depends on timing, so one pass proves little. All passes share one root,
    // so only the first can meet it before it is provisioned.
    for (int attempt = 0; attempt < 30; ++attempt) {
        SCOPED_TRACE(attempt);
        // BackgroundProgram leaves its program running while the test goes on, which lets the two
        // overlap; two calls of run would follow one another.
        testing_support::BackgroundProgram a(root, "idle 100\n", kSmallScreen);
        testing_support::BackgroundProgram b(root, "idle 100\n", kSmallScreen);
        int signalA = 0, signalB = 0;
        // The signal is collected next to the exit code so that a failure message can tell a
        // killed program from one that ended with an error.
        ProgramResult ra = a.wait(&signalA), rb = b.wait(&signalB);
        EXPECT_EQ(ra.exitCode, 0) << "signal " << signalA << " " << ra.err;
        EXPECT_EQ(rb.exitCode, 0) << "signal " << signalB << " " << rb.err;
    }
}

// A first instance that cannot answer for a while (stopped) still holds the root: the second
// start waits for its receipt instead of running beside it, and ends once it has it.
TEST_F(StartupTest, ASecondStartWaitsForABusyFirstInsteadOfRunningBesideIt) {
    std::string ready = root + "/ready.png";
    testing_support::BackgroundProgram first(root, "shot " + ready + "\nidle 3000\n", kSmallScreen);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(ready) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(kill(first.pid(), SIGSTOP), 0);
    testing_support::BackgroundProgram second(root, "dump\n", kSmallScreen);
    // Longer than a stalled answer was once waited for (500 ms).
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    EXPECT_EQ(waitpid(second.pid(), nullptr, WNOHANG), 0) << "the second start did not wait";
    kill(first.pid(), SIGCONT);
    ProgramResult r = second.wait();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "") << "the second start ran as a full instance";
    EXPECT_NE(r.err.find("already running"), std::string::npos) << r.err;
    EXPECT_EQ(first.wait().exitCode, 0);
}

// Started all at once, the starts on one root give one full instance: the others hand over.
TEST_F(StartupTest, ManySimultaneousStartsGiveExactlyOneFullInstance) {
    constexpr int kStarts = 10;
    for (int trial = 0; trial < 3; ++trial) {
        SCOPED_TRACE(trial);
        testing_support::StartGate gate;
        std::vector<std::unique_ptr<testing_support::BackgroundProgram>> starts;
        for (int i = 0; i < kStarts; ++i) {
            starts.push_back(std::make_unique<testing_support::BackgroundProgram>(
                root, "idle 2000\ndump\n", kSmallScreen, &gate));
        }
        gate.open();
        int full = 0, handedOver = 0;
        for (auto& start : starts) {
            ProgramResult r = start->wait();
            EXPECT_EQ(r.exitCode, 0) << r.err;
            if (!windowLine(r.out, "BRENQUIL").empty()) ++full;
            if (r.err.find("already running") != std::string::npos) ++handedOver;
        }
        EXPECT_EQ(full, 1);
        EXPECT_EQ(handedOver, kStarts - 1);
    }
}

}  // namespace
