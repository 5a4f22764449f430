// The editor as a person uses it in the real program: the road of one memo from the tree to
// a save and back, the questions before leaving, the inserts, the clipboard, tap-and-hold, the
// find bar, the editor at start-up and the Options dialog's date format.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/dump_lines.h"
#include "tests/support/platform_test.h"
#include "tests/support/program_run.h"
#include "tests/support/program_text.h"
#include "tests/support/reference_image.h"

namespace {

using testing_support::controlLine;
using testing_support::dumpsOf;
using testing_support::isVisible;
using testing_support::ProgramResult;
using testing_support::readFile;
using testing_support::rectOf;
using testing_support::runProgram;
using testing_support::tapOn;
using testing_support::textOf;
using testing_support::windowLine;

// Looked up by its string id, so the checks for the question compare with the program's own
// wording and need no copy of it here.
const std::string kUnsaved = testing_support::programText(kUnsavedQuestionString);
// The tree lists ROOT, then a.txt, then the welcome memo, one row each.
constexpr const char* kTapA = "tap 60 46\n";
// One tap selects the row and the double tap opens it. The coordinates fit the default 240x320
// screen at 96 dpi only; a test at another size needs its own.
constexpr const char* kOpenA = "tap 60 46\ndtap 60 46\n";

// Gives each test a device folder of its own. Every call of run() starts the program afresh over
// that same folder, so what one run saves is what the next one finds, while unsaved text and open
// dialogs end with their run.
class EditorE2eTest : public ::testing::Test {
  protected:
    // The empty run has to come first: an ofstream creates no folders, so writeMemo needs the memo
    // folder that the program sets up at its first start.
    void SetUp() override {
        run("");  // provisions the device
        writeMemo("a.txt", "= Title =\r\nbody\r\n");
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    ProgramResult run(const std::string& script, const std::string& screen = "240x320",
                      const std::string& dpi = "96") {
        // The clock is fixed so that the inserted date and time can be compared with literal text.
        ProgramResult r = runProgram(
            root, script, {"--screen", screen, "--dpi", dpi, "--clock", "2009-11-26T14:05:09"});
        // An EXPECT lets the test go on after a bad exit code, so its later checks still report
        // what the output held.
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r;
    }
    std::string memo(const std::string& relative) const {
        return root + "/My Documents/" + relative;
    }
    // Replaces the whole memo. Binary mode keeps line ends and NUL bytes exactly as given, and the
    // temporary stream is closed at the end of the statement, before a following run can read the
    // file.
    void writeMemo(const std::string& relative, const std::string& text) const {
        std::ofstream(memo(relative), std::ios::binary) << text;
    }
    // Changes a key that is already in the settings file and fails the test if it is not there.
    // The key is used as regular expression text and must follow a line break. The value goes into
    // a replacement format, so it must not start with a digit, which would join the "$1" before
    // it, nor contain a dollar sign.
    void setIni(const std::string& key, const std::string& value) const {
        std::string path = root + "/Program Files/Brenquil/Brenquil.ini";
        std::string ini = readFile(path);
        std::regex line("\n" + key + "( *= )[^\n]*");
        ASSERT_TRUE(std::regex_search(ini, line)) << key;
        // "$1" puts back the equals sign with its original spacing, so only the value changes, and
        // only on the first matching line.
        ini = std::regex_replace(ini, line, "\n" + key + "$1" + value,
                                 std::regex_constants::format_first_only);
        std::ofstream(path, std::ios::binary) << ini;
    }
    static std::string title(const std::string& dump) { return textOf(windowLine(dump, "TopBar")); }
    // Reads the label of the key that the scripts press with "softkey 1". It tells the modes
    // apart: "Smart" with a memo open, "File" in the tree.
    static std::string leftKey(const std::string& dump) {
        return textOf(controlLine(dump, 1, "SoftKey"));
    }
    // Gives the raw memo text, also while the control is hidden behind the rendered view; callers
    // that care check isVisible separately.
    static std::string editText(const std::string& dump) {
        return textOf(windowLine(dump, "edit"));
    }

    // Made when the fixture object is built, so it exists before SetUp uses it. TearDown removes
    // it with everything the test wrote.
    std::string root = testing_support::makeTempDir();
};

// One run with a dump after each step: d[0] row selected, d[1] opened, d[2] Smart pressed, d[3]
// "new" typed, d[4] Smart pressed again, d[5] saved, d[6] closed.
TEST_F(EditorE2eTest, TheRoadOfOneMemo) {
    std::string out = run(std::string(kTapA) +
                          "dump\ndtap 60 46\ndump\nsoftkey 1\ndump\ntype new\ndump\nsoftkey 1\n"
                          "dump\nmenu Menu>File>Save\ndump\nmenu Menu>File>Close\ndump\n")
                          .out;
    std::vector<std::string> d = dumpsOf(out);
    ASSERT_EQ(d.size(), 7u);
    EXPECT_TRUE(isVisible(windowLine(d[0], "ModeBrowser")));
    EXPECT_NE(
        windowLine(d[0], "SysTreeView32").find("{\"text\":\"a.txt\",\"depth\":1,\"selected\":true"),
        std::string::npos);
    // Opened: the rendered view, the title with the name, the editor's menu.
    EXPECT_EQ(title(d[1]), "Brenquil-a.txt");
    EXPECT_EQ(leftKey(d[1]), "Smart");
    EXPECT_TRUE(isVisible(windowLine(d[1], "ModeEditor")));
    EXPECT_FALSE(isVisible(windowLine(d[1], "ModeBrowser")));
    EXPECT_FALSE(isVisible(windowLine(d[1], "edit")));
    // Smart: the edit control with the raw text.
    EXPECT_TRUE(isVisible(windowLine(d[2], "edit")));
    EXPECT_EQ(editText(d[2]), "= Title =\r\nbody\r\n");
    EXPECT_EQ(title(d[3]), "Brenquil-* a.txt");
    // The second press of Smart returns to the rendered view. That is not a save, so the star
    // stays in the title.
    EXPECT_FALSE(isVisible(windowLine(d[4], "edit")));
    EXPECT_EQ(title(d[4]), "Brenquil-* a.txt");
    // The caret starts at the beginning of the text, so "new" lands before the title line. The
    // file is read after the run has ended, when Save and Close are both done.
    EXPECT_EQ(readFile(memo("a.txt")), "new= Title =\r\nbody\r\n");
    EXPECT_EQ(title(d[5]), "Brenquil-a.txt");
    EXPECT_EQ(title(d[6]), "Brenquil");
    EXPECT_EQ(leftKey(d[6]), "File");
    EXPECT_TRUE(isVisible(windowLine(d[6], "ModeBrowser")));
    EXPECT_FALSE(isVisible(windowLine(d[6], "ModeEditor")));
}

TEST_F(EditorE2eTest, CloseAfterAChange) {
    struct Case {
        const char* name;
        const char* answer;
        const char* file;
        const char* title;
    };
    // Enter alone takes Yes, one Tab moves on to No, and Escape cancels. Only Yes may change the
    // file; only Cancel leaves the memo open, with its star and the typed x.
    const Case cases[] = {
        {"No", "key Tab Enter\n", "= Title =\r\nbody\r\n", "Brenquil"},
        {"Cancel", "key Escape\n", "= Title =\r\nbody\r\n", "Brenquil-* a.txt"},
        {"Yes", "key Enter\n", "x= Title =\r\nbody\r\n", "Brenquil"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so the memo is put back each time; otherwise the x saved by
        // one case would show up in the next.
        writeMemo("a.txt", "= Title =\r\nbody\r\n");
        // The first dump is taken while the question is open, the second after the answer.
        std::string out =
            run(std::string(kOpenA) + "softkey 1\ntype x\nmenu Menu>File>Close\ndump\n" + c.answer +
                "dump\n")
                .out;
        std::vector<std::string> d = dumpsOf(out);
        ASSERT_EQ(d.size(), 2u);
        EXPECT_NE(d[0].find(kUnsaved), std::string::npos);
        EXPECT_EQ(readFile(memo("a.txt")), c.file);
        EXPECT_EQ(title(d[1]), c.title);
        if (std::string(c.name) == "Cancel") {
            EXPECT_EQ(editText(d[1]), "x= Title =\r\nbody\r\n");
        }
    }
}

// Three runs build on one another: the first saves the y, the second changes nothing, and the
// third types z in front of that y, which gives "zy".
TEST_F(EditorE2eTest, SaveCloseAndExit) {
    std::string out =
        run(std::string(kOpenA) + "softkey 1\ntype y\nmenu Menu>File>Save  Close\ndump\n").out;
    EXPECT_EQ(out.find(kUnsaved), std::string::npos);
    EXPECT_EQ(title(dumpsOf(out).back()), "Brenquil");
    EXPECT_EQ(readFile(memo("a.txt")), "y= Title =\r\nbody\r\n");
    // Exit without a change ends the program at once: the dump after it never runs.
    out = run(std::string(kOpenA) + "menu Menu>Exit\ndump\n").out;
    EXPECT_EQ(out, "");
    out =
        run(std::string(kOpenA) + "softkey 1\ntype z\nmenu Menu>Exit\ndump\nkey Enter\ndump\n").out;
    // Yes saves and ends the program, so of the two dumps only the one showing the question is
    // printed.
    EXPECT_EQ(dumpsOf(out).size(), 1u);
    EXPECT_NE(out.find(kUnsaved), std::string::npos);
    EXPECT_EQ(readFile(memo("a.txt")), "zy= Title =\r\nbody\r\n");
}

// The syllable still being composed is part of what Save writes, however Save is chosen, and
// it is typed once: the input method's own commit of it afterwards adds nothing.
TEST_F(EditorE2eTest, SaveWritesTheSyllableStillBeingComposed) {
    // A run made only to learn where the second soft key lies. The tap built from it stays right
    // because the later runs use the same screen size.
    std::string keyTwo =
        tapOn(controlLine(dumpsOf(run(std::string(kOpenA) + "dump\n").out)[0], 2, "SoftKey"));
    struct Case {
        const char* name;
        std::string save;
    };
    // Each way of reaching Save takes the focus or the view through a different path while the
    // syllable is open. The last one leaves the edit view before it saves.
    const Case cases[] = {
        {"the menu", "menu Menu>File>Save\n"},
        {"the menu key", "softkey 2\nmenu File>Save\n"},
        {"a tap on the menu key", keyTwo + "menu File>Save\n"},
        {"Smart, then the menu", "softkey 1\nmenu Menu>File>Save\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeMemo("a.txt", "= Title =\r\nbody\r\n");
        // "type" enters a finished syllable and "compose" leaves the next one open. The "commit"
        // after the save plays the input method's late commit.
        std::string out = run(std::string(kOpenA) + "softkey 1\ntype 안\ncompose 녕\n" + c.save +
                              "dump\ncommit\n" + "dump\n")
                              .out;
        std::vector<std::string> d = dumpsOf(out);
        ASSERT_EQ(d.size(), 2u);
        EXPECT_EQ(readFile(memo("a.txt")), "안녕= Title =\r\nbody\r\n");
        EXPECT_EQ(title(d[0]), "Brenquil-a.txt");
        // Still no star: had the late commit entered the syllable again, the memo would count as
        // changed after its save.
        EXPECT_EQ(title(d[1]), "Brenquil-a.txt");
        EXPECT_EQ(editText(d[1]), "안녕= Title =\r\nbody\r\n");
    }
}

// A syllable alone is a change: Ctrl+Q asks before it would be lost, and Yes writes it.
TEST_F(EditorE2eTest, CtrlQAsksAboutTheSyllableStillBeingComposed) {
    // Nothing but the open syllable is entered, so the question can only come from it. Enter then
    // answers Yes.
    std::string out =
        run(std::string(kOpenA) + "softkey 1\ncompose 녕\nkey ctrl+q\ndump\nkey Enter\n").out;
    EXPECT_NE(out.find(kUnsaved), std::string::npos) << out;
    EXPECT_EQ(readFile(memo("a.txt")), "녕= Title =\r\nbody\r\n");
}

// A tap that moves the caret keeps the syllable being composed where it was typed, as a
// commit, and the input method's own commit of it afterwards adds nothing.
TEST_F(EditorE2eTest, ATapInTheTextKeepsTheSyllableStillBeingComposed) {
    // The tap falls to the right of the text on the second line, so the caret goes to the end of
    // "body" and the X lands there. A late commit that still added something would show up after
    // the X.
    std::string out = run(std::string(kOpenA) +
                          "softkey 1\ntype 안\ncompose 녕\ntap 200 55\ntype X\ncommit\ndump\n")
                          .out;
    EXPECT_EQ(editText(out), "안녕= Title =\r\nbodyX\r\n");
}

// Both ways out are tried in one run: closing the window, answered with Cancel, then Ctrl+Q,
// answered with No. The No ends the program, so the fourth dump is never printed and three remain.
TEST_F(EditorE2eTest, ClosingTheWindowWithUnsavedChangesAsks) {
    std::string out =
        run(std::string(kOpenA) +
            "softkey 1\ntype q\nclose\ndump\nkey Escape\ntype Z\ndump\nkey ctrl+q\ndump\n"
            "key Tab Enter\ndump\n")
            .out;
    std::vector<std::string> d = dumpsOf(out);
    ASSERT_EQ(d.size(), 3u);
    EXPECT_NE(d[0].find(kUnsaved), std::string::npos);
    // Cancel: still running, and typing goes on where it was.
    EXPECT_EQ(editText(d[1]), "qZ= Title =\r\nbody\r\n");
    EXPECT_NE(d[2].find(kUnsaved), std::string::npos);  // Ctrl+Q asks as well; No ends it
    EXPECT_EQ(readFile(memo("a.txt")), "= Title =\r\nbody\r\n");
}

// The script never presses Smart, yet the slash typed between the two inserts must land in the
// text, after the date and before the time.
TEST_F(EditorE2eTest, InsertDateAndTime) {
    writeMemo("a.txt", "");
    std::string out = run(std::string(kOpenA) +
                          "menu Menu>Edit>Insert Date\ntype /\nmenu Menu>Edit>Insert Time\ndump\n")
                          .out;
    EXPECT_EQ(editText(out), "2009-11-26 Thursday/14:05:09");
    EXPECT_EQ(title(out), "Brenquil-* a.txt");
}

TEST_F(EditorE2eTest, ClipboardAndUndo) {
    // Ctrl+Home and Shift+End select the first line without its line break, so Cut leaves
    // "\r\nbody\r\n" and the two pastes put the title twice on one line.
    std::string out = run(std::string(kOpenA) +
                          "softkey 1\nkey ctrl+Home shift+End\nmenu Menu>Edit>Copy\nclip?\n"
                          "menu Menu>Edit>Cut\ndump\nmenu Menu>Edit>Paste\nmenu Menu>Edit>Paste\n"
                          "dump\ntype !\nmenu Menu>Edit>Undo\ndump\n")
                          .out;
    std::vector<std::string> d = dumpsOf(out);
    ASSERT_EQ(d.size(), 3u);
    // The answer to "clip?" is printed before any dump, in quotes, so it is the first line of the
    // output.
    EXPECT_EQ(out.substr(0, out.find('\n')), "\"= Title =\"");
    EXPECT_EQ(editText(d[0]), "\r\nbody\r\n");
    EXPECT_EQ(editText(d[1]), "= Title == Title =\r\nbody\r\n");
    // Undo takes back only the typed exclamation mark; both pastes stay.
    EXPECT_EQ(editText(d[2]), editText(d[1]));
}

TEST_F(EditorE2eTest, HoldingTheStylusOpensTheEditMenuAtTheTap) {
    // At 192 dpi the tree's rows are twice as high.
    const std::string open = "tap 120 92\ndtap 120 92\nsoftkey 1\n";
    // The two runs pin the limit from both sides: after 999 ms there is no menu yet, after 1000 ms
    // there is.
    std::string early = run(open + "down 50 80\nwait 999\ndump\n", "480x640", "192").out;
    EXPECT_EQ(windowLine(early, "MenuPopup"), "");
    std::string out = run(open + "down 50 80\nwait 1000\ndump\n", "480x640", "192").out;
    // The rectangle is left, top, right, bottom, so r[0] and r[1] are the corner compared with the
    // tap at 50, 80.
    std::vector<int> r = rectOf(windowLine(out, "MenuPopup"));
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0], 50);
    // A menu taller than the room below the tap is moved up to fit.
    if (r[3] - r[1] <= 640 - 80) {
        EXPECT_EQ(r[1], 80);
    } else {
        EXPECT_LT(r[1], 80);
    }
}

// The memo has matches at 0 to 3 and 4 to 7. Enter in the bar finds the first and Find next the
// second. The next Find next comes round to the first, and Find prev from there goes back to the
// last; each of these two steps has an Enter after it.
TEST_F(EditorE2eTest, TheFindBar) {
    writeMemo("a.txt", "abc abc");
    std::string out = run(std::string(kOpenA) +
                          "softkey 1\nmenu Menu>Find>Find\ntype abc\nkey Enter\ndump\n"
                          "menu Menu>Find>Find next\ndump\nmenu Menu>Find>Find next\nkey Enter\n"
                          "dump\nmenu Menu>Find>Find prev\nkey Enter\ndump\n")
                          .out;
    std::vector<std::string> d = dumpsOf(out);
    ASSERT_EQ(d.size(), 4u);
    // Cuts the line from its selection to its end, which is why the expected texts close with a
    // brace. The memo's text is passed along to pick its edit control.
    auto sel = [](const std::string& dump) {
        std::string line = windowLine(dump, "edit", "abc abc");
        return line.substr(line.find("\"sel\":"));
    };
    EXPECT_EQ(sel(d[0]), "\"sel\":[0,3]}");
    EXPECT_EQ(sel(d[1]), "\"sel\":[4,7]}");
    EXPECT_EQ(sel(d[2]), "\"sel\":[0,3]}");
    EXPECT_EQ(sel(d[3]), "\"sel\":[4,7]}");
    std::vector<int> bar = rectOf(windowLine(d[0], "#32770"));
    std::vector<int> edit = rectOf(windowLine(d[0], "edit", "abc abc"));
    ASSERT_EQ(bar.size(), 4u);
    EXPECT_EQ(edit[3], bar[1]);  // the edit control ends where the bar begins
    // The bar stops 26 pixels above the bottom of the 320-pixel screen.
    EXPECT_EQ(bar[3], 294);
}

// Open file from the menu while the memo's new name is still being typed: the rename ends
// first, and Save writes the renamed file, without a question and without bringing back the
// old name.
TEST_F(EditorE2eTest, OpenWhileRenamingSavesIntoTheRenamedFile) {
    // No Enter ends the rename; choosing Open file has to do it. Typing just "b" still gives
    // b.txt, so the extension survives.
    std::string out = run(std::string(kTapA) +
                          "menu Menu>Edit>Rename\ntype b\nmenu File>Open file\nsoftkey 1\n"
                          "type NEW\nmenu Menu>File>Save\ndump\n")
                          .out;
    // The Korean words mean "another program" and belong to the question that must not come up
    // here.
    EXPECT_EQ(out.find("다른 프로그램이"), std::string::npos) << out;
    EXPECT_EQ(title(out), "Brenquil-b.txt");
    EXPECT_EQ(readFile(memo("b.txt")), "NEW= Title =\r\nbody\r\n");
    EXPECT_FALSE(std::filesystem::exists(memo("a.txt")));
}

TEST_F(EditorE2eTest, TheEditorAtStartUp) {
    // Works only because SetUp has already run the program once, which leaves a settings file to
    // change.
    setIni("init.mode", "editor");
    std::string out = run("dump\ntype hi\ndump\n").out;
    std::vector<std::string> d = dumpsOf(out);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(title(d[0]), "Brenquil");
    EXPECT_EQ(leftKey(d[0]), "File");
    EXPECT_TRUE(isVisible(windowLine(d[0], "ModeEditor")));
    EXPECT_FALSE(isVisible(windowLine(d[0], "ModeBrowser")));
    // The new memo has no name yet, so the star and its space are followed by nothing.
    EXPECT_EQ(title(d[1]), "Brenquil-* ");
}

TEST_F(EditorE2eTest, AFileTooLargeIsReportedAndNotOpened) {
    writeMemo("a.txt", std::string(33000, 'x'));
    // The first dump shows the message; Enter dismisses it, and the second shows the tree again.
    std::string out = run(std::string(kOpenA) + "dump\nkey Enter\ndump\n").out;
    std::vector<std::string> d = dumpsOf(out);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_NE(d[0].find(testing_support::programText(kOpenTooLargeString)), std::string::npos);
    EXPECT_EQ(title(d[1]), "Brenquil");
    EXPECT_TRUE(isVisible(windowLine(d[1], "ModeBrowser")));
}

// The editor cannot hold a NUL: such a memo is not opened, so no Save can write a cut text.
TEST_F(EditorE2eTest, AMemoHoldingANulIsReportedAndKeptAsItIs) {
    // The lengths are given because a plain literal would end at its first NUL. The second memo is
    // UTF-16 with a byte order mark: 2 bytes and 9 units make 20. There a zero byte is part of
    // every plain letter, and only the whole zero unit after "b" is a NUL. Its literal is split
    // because "\xFE" would otherwise take the "a" as another hex digit.
    const std::string bytes[] = {std::string("ab\0cd\r\nef", 9),
                                 std::string("\xFF\xFE"
                                             "a\0b\0\0\0c\0d\0\r\0\n\0e\0f\0",
                                             20)};
    for (const std::string& memoBytes : bytes) {
        writeMemo("a.txt", memoBytes);
        // Refused from the tree and from the menu, then the program ends.
        std::string out = run(std::string(kOpenA) +
                              "dump\nkey Enter\ndump\nmenu File>Open file\ndump\nkey Enter\n"
                              "dump\nkey ctrl+q\n")
                              .out;
        std::vector<std::string> d = dumpsOf(out);
        ASSERT_EQ(d.size(), 4u);
        EXPECT_NE(d[0].find(testing_support::programText(kOpenHoldsNulString)), std::string::npos);
        EXPECT_NE(d[2].find(testing_support::programText(kOpenHoldsNulString)), std::string::npos);
        for (const std::string& dump : {d[1], d[3]}) {
            EXPECT_EQ(title(dump), "Brenquil");
            EXPECT_TRUE(isVisible(windowLine(dump, "ModeBrowser")));
            EXPECT_FALSE(isVisible(windowLine(dump, "ModeEditor")));
        }
        // Compared byte for byte, so a change of encoding or line ends would fail as well.
        EXPECT_EQ(readFile(memo("a.txt")), memoBytes);
    }
}

// The first run only opens the dialog to learn where its controls lie and ends without choosing
// OK. The second taps those places and inserts a date without a restart in between.
TEST_F(EditorE2eTest, ANewDateFormatFromOptionsIsUsedByTheNextInsert) {
    writeMemo("a.txt", "");
    std::string shown = run(std::string(kOpenA) + "menu Menu>Option\ndump\n").out;
    // Kept in a variable because the match results point into this string and are read further
    // down.
    std::string macrosTab = windowLine(shown, "SysTabControl32");
    std::smatch m;
    // Skips the first tab's rectangle and captures the second's as left, top, right and bottom.
    // The tap goes to its middle: 40, 20, 80, 36 would give "tap 60 28".
    ASSERT_TRUE(std::regex_search(
        macrosTab, m, std::regex(R"re("tabRects":\[\[[-\d,]+\],\[(\d+),(\d+),(\d+),(\d+)\])re")));
    std::string tapMacros = "tap " + std::to_string((std::stoi(m[1]) + std::stoi(m[3])) / 2) + " " +
                            std::to_string((std::stoi(m[2]) + std::stoi(m[4])) / 2) + "\n";
    std::string dateBox = controlLine(shown, 1007, "edit");
    std::string ok = windowLine(shown, "button", "OK");
    // End and Shift+Home select the old format, so typing replaces it instead of adding to it.
    std::string out = run(std::string(kOpenA) + "menu Menu>Option\n" + tapMacros + tapOn(dateBox) +
                          "key End shift+Home\ntype [DD].[MM].[YYYY]\n" + tapOn(ok) +
                          "key Enter\nkey Enter\nmenu Menu>Edit>Insert Date\ndump\n")
                          .out;
    EXPECT_EQ(editText(out), "26.11.2009");
}

TEST_F(EditorE2eTest, Screenshots) {
    writeMemo("a.txt",
              "= 회의록 Meeting =\r\n* first **bold** item\r\n* second //italic//\r\n# one\r\n"
              "# two\r\nPlain text with __underline__ and --strike--.\r\n");
    struct Screen {
        std::string size, dpi;
        int holdX, holdY;  // a point on the text, in screen pixels
    };
    // The second screen has twice the dpi, so its hold point is doubled too, from 40, 60 to 80,
    // 120, and touches the same place in the text.
    const Screen screens[] = {{"240x320", "96", 40, 60}, {"480x640", "192", 80, 120}};
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.size);
        // The pictures go into the test's own folder and are removed with it.
        auto shot = [&](const std::string& what) {
            return root + "/editor-" + what + "-" + s.size + ".png";
        };
        // The tree's first memo is a.txt; Enter opens it.
        const std::string open = "key Down\nkey Enter\n";
        // One run takes four pictures in a row. It ends with the unsaved question unanswered, so
        // the memo on disk stays as written for the runs that follow.
        run(open + "shot " + shot("rendered") + "\nsoftkey 1\nkey ctrl+Home\nshot " + shot("edit") +
                "\nmenu Menu>Find>Find\ntype item\nkey Enter\nshot " + shot("find") +
                "\ntype x\nmenu Menu>File>Close\nshot " + shot("unsaved") + "\n",
            s.size, s.dpi);
        std::string hold = "down " + std::to_string(s.holdX) + " " + std::to_string(s.holdY);
        // The held stylus gets a run of its own, starting from a freshly opened memo.
        run(open + "softkey 1\n" + hold + "\nwait 1000\nshot " + shot("popup") + "\n", s.size,
            s.dpi);
        for (const char* what : {"rendered", "edit", "find", "unsaved", "popup"}) {
            SCOPED_TRACE(what);
            // The reference has the same name as the shot, for example editor-find-480x640.png.
            // With EXPECT, one differing picture does not keep the others from being compared.
            EXPECT_TRUE(testing_support::matchesReference(
                shot(what), std::string("e2e/reference/editor-") + what + "-" + s.size + ".png"));
        }
    }
}

}  // namespace
