// Changes that other programs make in the memo root, seen while the program idles: the tree,
// the preview and the editor follow them; the memo a start names, and the one a later start
// hands over, are opened.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/dump_lines.h"
#include "tests/support/platform_test.h"
#include "tests/support/program_run.h"
#include "tests/support/program_text.h"
#include "tests/support/watch_limit.h"

namespace {
namespace fs = std::filesystem;
using testing_support::BackgroundProgram;
using testing_support::dumpsOf;
using testing_support::isVisible;
using testing_support::ProgramResult;
using testing_support::programText;
using testing_support::textOf;
using testing_support::windowLine;

// Both numbers are values of the dumps' "parent" field. Browser and editor can each have a static
// notice, so childLine needs the parent to tell one mode's window from the other's.
constexpr int kEditorWindow = 10;  // the editor mode's window, as the dumps number it
constexpr int kBrowserWindow = 6;

// One row of the tree as a dump prints it. The row's depth is matched by the pattern in treeItems
// but not kept, so tests compare the order of rows and not their nesting.
struct TreeItem {
    std::string text;
    bool selected;
    bool expanded;
};

std::vector<TreeItem> treeItems(const std::string& dump) {
    std::vector<TreeItem> items;
    std::string line = windowLine(dump, "SysTreeView32");
    // The fields must come in exactly this order. The text ends at the first quote, so the memo
    // names used in these tests must hold none.
    std::regex item(
        "\\{\"text\":\"([^\"]*)\",\"depth\":\\d+,"
        "\"selected\":(true|false),\"expanded\":(true|false)\\}");
    // The iterator keeps references to the line and the pattern, so both have to be named locals
    // that outlive the loop.
    for (auto at = std::sregex_iterator(line.begin(), line.end(), item);
         at != std::sregex_iterator(); ++at)
        items.push_back({(*at)[1], (*at)[2] == "true", (*at)[3] == "true"});
    return items;
}

std::vector<std::string> treeTexts(const std::string& dump) {
    std::vector<std::string> texts;
    for (const TreeItem& item : treeItems(dump)) texts.push_back(item.text);
    return texts;
}

// Gives the first selected row's text, or an empty string when no row is selected.
std::string selectedItem(const std::string& dump) {
    for (const TreeItem& item : treeItems(dump)) {
        if (item.selected) return item.text;
    }
    return "";
}

// The line of the window of the class whose parent is the given window.
std::string childLine(const std::string& dump, const std::string& cls, int parent) {
    // The last matching line wins, so output with several dumps answers for the latest one that
    // has such a window. The comma after the number keeps parent 6 from matching 60.
    std::string found;
    for (const std::string& line : testing_support::linesOf(dump)) {
        if (line.find("\"class\":\"" + cls + "\"") != std::string::npos &&
            line.find("\"parent\":" + std::to_string(parent) + ",") != std::string::npos)
            found = line;
    }
    return found;
}

// The notice a mode's window shows; empty when none is shown.
std::string noticeOf(const std::string& dump, int mode) {
    // A hidden static counts as no notice, whatever text it still holds.
    std::string line = childLine(dump, "static", mode);
    return isVisible(line) ? textOf(line) : "";
}

// The edit holds CR LF line ends, so a memo written here as "z\n" is expected back as "z\r\n".
std::string editText(const std::string& dump) {
    return textOf(childLine(dump, "edit", kEditorWindow));
}

std::string title(const std::string& dump) {
    return textOf(windowLine(dump, "BRENQUIL"));
}

// The largest scroll position of the browser's preview: above 0 once it shows a long memo.
std::string previewScrollRange(const std::string& dump) {
    // Takes the second number of vscroll. It stays a string so that a missing viewer, which gives
    // an empty string, differs from "0", a memo that fits its window.
    std::smatch m;
    std::string line = childLine(dump, "MemoViewer", kBrowserWindow);
    if (!std::regex_search(line, m, std::regex(R"("vscroll":\[(\d+),(\d+),)"))) return "";
    return m[2];
}

// Gives each test a memo root of its own, passed with --memos and kept apart from the device root.
// The tests change files there directly while a scripted program idles, then read its dumps.
class OutsideChangesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(notes + "/journal");
        write("todo.txt", "* milk\n");
        write("zeta.txt", "z\n");
        write("journal/monday.txt", "rain\n");
    }
    void TearDown() override { fs::remove_all(base); }

    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is in the file before the next step; binary mode keeps the line ends as given.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(notes + "/" + name, std::ios::binary) << text;
    }

    // Runs the script `before`, then for each step: a mark, the step run by the test while the
    // program idles, and a dump. Gives the dumps, the one of `before` (if any) first.
    std::vector<std::string> runSteps(const std::vector<std::string>& args,
                                      const std::string& before,
                                      const std::vector<std::function<void()>>& steps,
                                      const std::string& after = "") {
        // The script is fixed before the program starts, so the two sides meet through files: the
        // shot's picture appearing says that the program has reached the step, and the idle after
        // it is the time in which the change must be made and noticed.
        std::string script = before;
        for (size_t i = 0; i < steps.size(); ++i)
            script += "shot " + mark(i) + "\nidle 1500\ndump\n";
        BackgroundProgram program(root, script + after, args);
        for (size_t i = 0; i < steps.size(); ++i) {
            // Without this wait a change could land before its own idle and show in an earlier
            // dump. With it, step i's dump shows the changes of steps 0 to i; a dump in `before`
            // shifts the indexes by one.
            waitFor(mark(i));
            steps[i]();
        }
        // Kept in the fixture so that a test can print the whole output when the number of dumps
        // is wrong.
        result = program.wait();
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return dumpsOf(result.out);
    }
    // The marks lie beside the notes folder, not in it, so a shot is never itself a change in the
    // memo root.
    std::string mark(size_t i) const { return base + "/mark" + std::to_string(i) + ".png"; }
    // Looks every 10 ms and gives up quietly after 30 seconds. The caller then goes on, and its
    // own expectations decide the outcome.
    static void waitFor(const std::string& path) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!fs::exists(path) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::vector<std::string> notesFolder() const { return {"--memos", notes}; }
    std::vector<std::string> openTodo() const { return {"--memos", notes, notes + "/todo.txt"}; }

    // The order of these members matters: root and notes are built from base. Links are resolved
    // here because a path made from base is compared with the one that a notice prints.
    std::string base = fs::canonical(testing_support::makeTempDir()).string();
    std::string root = base + "/device";
    std::string notes = base + "/notes";
    ProgramResult result;
};

TEST_F(OutsideChangesTest, MemosAndFoldersMadeRenamedOrDeletedOutsideTakeTheirPlaceInTheTree) {
    // journal selected and expanded: both stay through every change.
    std::vector<std::string> dumps =
        runSteps(notesFolder(), "key Down\nkey Right\n",
                 {[&] {
                      write("apple.txt", "a\n");
                      fs::create_directory(notes + "/beta");
                      write("journal/tuesday.txt", "sun\n");
                  },
                  [&] { fs::rename(notes + "/zeta.txt", notes + "/journal/alpha.txt"); },
                  [&] {
                      // fs::remove deletes a folder only when it is empty, which beta still is.
                      fs::remove(notes + "/todo.txt");
                      fs::remove(notes + "/beta");
                  }});
    ASSERT_EQ(dumps.size(), 3u) << result.out;
    using Texts = std::vector<std::string>;
    // Folders come before memos and each group is sorted by name, so the new apple.txt stands
    // after journal's contents, not at the top.
    EXPECT_EQ(treeTexts(dumps[0]), (Texts{"ROOT", "beta", "journal", "monday.txt", "tuesday.txt",
                                          "apple.txt", "todo.txt", "zeta.txt"}));
    // A rename into another folder moves the row: zeta.txt leaves the root's memos and shows as
    // alpha.txt under the expanded journal.
    EXPECT_EQ(treeTexts(dumps[1]), (Texts{"ROOT", "beta", "journal", "alpha.txt", "monday.txt",
                                          "tuesday.txt", "apple.txt", "todo.txt"}));
    EXPECT_EQ(treeTexts(dumps[2]),
              (Texts{"ROOT", "journal", "alpha.txt", "monday.txt", "tuesday.txt", "apple.txt"}));
    for (const std::string& dump : dumps) {
        EXPECT_EQ(selectedItem(dump), "journal");
        std::vector<TreeItem> items = treeItems(dump);
        auto journal = std::find_if(items.begin(), items.end(),
                                    [](const TreeItem& i) { return i.text == "journal"; });
        // An assertion, not an expectation, because the next line reads through the iterator.
        ASSERT_NE(journal, items.end());
        EXPECT_TRUE(journal->expanded);
    }
}

TEST_F(OutsideChangesTest, ASelectedMemoRenamedOutsideStaysSelectedAndOneDeletedGivesWay) {
    std::vector<std::string> dumps =
        runSteps(notesFolder(), "key Down Down\n",
                 {[&] { fs::rename(notes + "/todo.txt", notes + "/list.txt"); },
                  [&] { fs::remove(notes + "/list.txt"); }});
    ASSERT_EQ(dumps.size(), 2u) << result.out;
    EXPECT_EQ(selectedItem(dumps[0]), "list.txt");
    // The row above the deleted memo takes the selection, not zeta.txt below it.
    EXPECT_EQ(selectedItem(dumps[1]), "journal");
}

// The item at the top of the tree's view.
std::string firstShown(const std::string& dump) {
    // "top" is an index into the rows in the dump's order, so 0 gives ROOT. The result is empty
    // when the field is missing or the index lies past the last row.
    std::smatch m;
    std::string line = windowLine(dump, "SysTreeView32");
    if (!std::regex_search(line, m, std::regex("\"top\":(\\d+)"))) return "";
    std::vector<std::string> texts = treeTexts(dump);
    size_t top = std::stoul(m[1]);
    return top < texts.size() ? texts[top] : "";
}

TEST_F(OutsideChangesTest, TheTreeKeepsItsScrollWhenMemosComeAndGoAboveWhatItShows) {
    // Forty memos, m10 to m49, make the tree longer than its view, so End scrolls it. The check
    // that ROOT is no longer at the top proves that it did.
    for (int i = 10; i < 50; ++i) write("m" + std::to_string(i) + ".txt", "m\n");
    std::vector<std::string> dumps = runSteps(notesFolder(), "key End\ndump\n", {[&] {
                                                  // Two rows are added and one is removed above the
                                                  // view, so the top index has to grow by one for the
                                                  // same memo to stay at the top. That is why names
                                                  // are compared and not indexes.
                                                  write("a.txt", "a\n");
                                                  fs::remove(notes + "/m10.txt");
                                                  fs::create_directory(notes + "/first");
                                              }});
    ASSERT_EQ(dumps.size(), 2u) << result.out;
    EXPECT_NE(firstShown(dumps[0]), "ROOT");
    EXPECT_EQ(firstShown(dumps[1]), firstShown(dumps[0]));
    EXPECT_EQ(selectedItem(dumps[1]), "zeta.txt");
}

struct ListItem {
    std::string text;
    bool selected;
    // Lets whole lists be compared at once: order, text and selection.
    bool operator==(const ListItem&) const = default;
};

std::vector<ListItem> listItems(const std::string& dump) {
    std::vector<ListItem> items;
    std::string line = windowLine(dump, "SysListView32");
    std::regex item("\\{\"text\":\"([^\"]*)\",\"selected\":(true|false)\\}");
    for (auto at = std::sregex_iterator(line.begin(), line.end(), item);
         at != std::sregex_iterator(); ++at)
        items.push_back({(*at)[1], (*at)[2] == "true"});
    return items;
}

TEST_F(OutsideChangesTest, TheFileListTakesChangesInItsSortedPlaceKeepingItsSelection) {
    // An empty script is run first so that the program writes its ini file, which is then edited.
    ASSERT_EQ(testing_support::runProgram(root, "", notesFolder()).exitCode, 0);
    std::string iniPath = root + "/Program Files/Brenquil/Brenquil.ini";
    std::string ini = testing_support::readFile(iniPath);
    // The leading newline ties the match to the start of a line, and the replacement puts it back.
    ini = std::regex_replace(ini, std::regex("\nbrowser.mode *= [^\n]*"), "\nbrowser.mode = all");
    std::ofstream(iniPath, std::ios::binary) << ini;
    // The first row of the list, right of the tree, holds todo.txt.
    std::vector<std::string> dumps =
        runSteps(notesFolder(), "tap 300 60\n",
                 {[&] {
                      write("apple.txt", "a\n");
                      fs::rename(notes + "/zeta.txt", notes + "/beta.txt");
                  },
                  [&] { fs::remove(notes + "/apple.txt"); }});
    ASSERT_EQ(dumps.size(), 2u) << result.out;
    using Items = std::vector<ListItem>;
    EXPECT_EQ(listItems(dumps[0]),
              (Items{{"apple.txt", false}, {"beta.txt", false}, {"todo.txt", true}}));
    EXPECT_EQ(listItems(dumps[1]), (Items{{"beta.txt", false}, {"todo.txt", true}}));
}

TEST_F(OutsideChangesTest, ThePreviewFollowsAChangeToTheMemoItShows) {
    // The test tells the new text by its scroll range: one line fits the preview and gives 0,
    // while 200 lines do not fit.
    std::string longText;
    for (int i = 0; i < 200; ++i) longText += "line " + std::to_string(i) + "\n";
    std::vector<std::string> dumps =
        runSteps(notesFolder(), "key Down Down\ndump\n", {[&] { write("todo.txt", longText); }});
    ASSERT_EQ(dumps.size(), 2u) << result.out;
    EXPECT_EQ(selectedItem(dumps[0]), "todo.txt");
    EXPECT_EQ(previewScrollRange(dumps[0]), "0");
    EXPECT_NE(previewScrollRange(dumps[1]), "0") << dumps[1];
}

TEST_F(OutsideChangesTest, AnOpenMemoWithoutChangesIsReloadedWithTheCaretKept) {
    std::vector<std::string> dumps = runSteps(openTodo(), "softkey 1\nkey Right Right\n",
                                              {[&] { write("todo.txt", "* milk and bread\n"); }});
    ASSERT_EQ(dumps.size(), 1u) << result.out;
    EXPECT_EQ(editText(dumps[0]), "* milk and bread\r\n");
    // An empty selection is the caret. Two Rights put it after "* ", and the reload must not send
    // it back to 0.
    EXPECT_NE(childLine(dumps[0], "edit", kEditorWindow).find("\"sel\":[2,2]"), std::string::npos)
        << dumps[0];
    EXPECT_EQ(title(dumps[0]), "Brenquil-todo.txt");
    EXPECT_EQ(noticeOf(dumps[0], kEditorWindow), "");
}

TEST_F(OutsideChangesTest, AnOpenMemoWithUnsavedChangesSaysAtOnceAndSaveStillAsks) {
    // The step gives the first dump and the closing script two more: the question at Save, then
    // the state after Enter. Enter accepts, so "x* milk" replaces the other program's text.
    std::vector<std::string> dumps =
        runSteps(openTodo(), "softkey 1\ntype x\n", {[&] { write("todo.txt", "theirs\n"); }},
                 "softkey 2\nmenu File>Save\ndump\nkey Enter\ndump\n");
    ASSERT_EQ(dumps.size(), 3u) << result.out;
    EXPECT_EQ(editText(dumps[0]), "x* milk\r\n");
    EXPECT_EQ(noticeOf(dumps[0], kEditorWindow), programText(kChangedOnDiskNotice));
    // The question at Save stays; the notice went with that action.
    EXPECT_NE(dumps[1].find(programText(kChangedOnDiskString)), std::string::npos) << dumps[1];
    EXPECT_EQ(noticeOf(dumps[1], kEditorWindow), "");
    EXPECT_NE(testing_support::readFile(notes + "/todo.txt").find("x* milk"), std::string::npos);
}

TEST_F(OutsideChangesTest, AnOpenMemoDeletedOutsideKeepsItsTextMarkedChanged) {
    std::vector<std::string> dumps =
        runSteps(openTodo(), "softkey 1\n", {[&] { fs::remove(notes + "/todo.txt"); }},
                 "softkey 2\nmenu File>Save\n");
    ASSERT_EQ(dumps.size(), 1u) << result.out;
    EXPECT_EQ(editText(dumps[0]), "* milk\r\n");
    EXPECT_EQ(title(dumps[0]), "Brenquil-* todo.txt");
    EXPECT_EQ(noticeOf(dumps[0], kEditorWindow), programText(kGoneFromDiskNotice));
    // Save keeps the text in a memo of the root.
    bool kept = false;
    // The name that Save picks is not assumed. A memo directly in the root that begins with the
    // text is enough, and zeta.txt cannot match by chance.
    for (const auto& e : fs::directory_iterator(notes))
        kept |= e.is_regular_file() && testing_support::readFile(e.path()).find("* milk") == 0;
    EXPECT_TRUE(kept);
}

TEST_F(OutsideChangesTest, ChangesUnderAnOpenQuestionWaitForItsAnswer) {
    // Close with unsaved changes raises the question, and the new memo is written while it is
    // open. Escape dismisses it, and the short idle lets the tree catch up before the second dump.
    std::vector<std::string> dumps =
        runSteps(openTodo(), "softkey 1\ntype x\nsoftkey 2\nmenu File>Close\n",
                 {[&] { write("apple.txt", "a\n"); }}, "key Escape\nidle 300\ndump\n");
    ASSERT_EQ(dumps.size(), 2u) << result.out;
    auto has = [](const std::string& dump, const std::string& text) {
        std::vector<std::string> t = treeTexts(dump);
        return std::find(t.begin(), t.end(), text) != t.end();
    };
    EXPECT_FALSE(has(dumps[0], "apple.txt"));
    EXPECT_TRUE(has(dumps[1], "apple.txt"));
    EXPECT_EQ(editText(dumps[1]), "x* milk\r\n");
}

TEST_F(OutsideChangesTest, TheWatchLimitIsSaidOnceInTheBrowserWithoutAQuestion) {
    // With notes itself and journal this makes seven folders, more than the three watches allowed
    // below.
    for (int i = 0; i < 5; ++i) fs::create_directories(notes + "/f" + std::to_string(i));
    // The limit is lowered in a child process so that the other tests keep theirs. A failed
    // expectation there would not reach this process, so the child reports by exit code: 0 passed,
    // 1 failed, 2 the limit could not be lowered. _exit also keeps it from running TearDown on the
    // shared folder.
    pid_t child = fork();
    if (child == 0) {
        if (!testing_support::limitWatchesInNewNamespace(3)) _exit(2);
        ProgramResult r = testing_support::runProgram(
            root, "idle 300\ndump\nkey Down\nkey Up\nidle 300\ndump\n", notesFolder());
        std::vector<std::string> dumps = dumpsOf(r.out);
        // The size is tested first, since the later terms index the dumps. The notice must show at
        // first, be gone after the key presses, and come without a dialog.
        bool saidOnce = dumps.size() == 2 &&
                        noticeOf(dumps[0], kBrowserWindow) == programText(kWatchLimitNotice) &&
                        noticeOf(dumps[1], kBrowserWindow).empty() &&
                        dumps[0].find("#32770") == std::string::npos;
        if (!saidOnce) std::fprintf(stderr, "%s\n%s\n", r.out.c_str(), r.err.c_str());
        _exit(saidOnce ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "no user namespace to lower the limit in";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(OutsideChangesTest, AFileArgumentOpensTheMemoSelectedOrSaysItLiesOutside) {
    std::vector<std::string> dumps = runSteps(openTodo(), "dump\n", {});
    ASSERT_EQ(dumps.size(), 1u) << result.out;
    EXPECT_EQ(title(dumps[0]), "Brenquil-todo.txt");
    EXPECT_EQ(selectedItem(dumps[0]), "todo.txt");

    // This start has no --memos, so the notes folder plays no part and the file lies outside the
    // program's own memo root. The bare caption shows that nothing was opened.
    fs::create_directories(root + "/elsewhere");
    std::ofstream(root + "/elsewhere/note.txt") << "n\n";
    ProgramResult r = testing_support::runProgram(root, "dump\n", {root + "/elsewhere/note.txt"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(noticeOf(r.out, kBrowserWindow), programText(kOutsideMemoRootNotice)) << r.out;
    EXPECT_EQ(title(r.out), "Brenquil");
}

TEST_F(OutsideChangesTest, ASecondStartWithAFileOpensItInTheFirstOrSaysItLiesOutside) {
    std::string ready = base + "/ready.png";
    fs::create_directories(base + "/other");
    std::ofstream(base + "/other/stray.txt") << "s\n";
    BackgroundProgram first(root, "shot " + ready + "\nidle 2500\ndump\nidle 2500\ndump\n",
                            notesFolder());
    // The first program must be running before the next start, or that start would have nobody to
    // hand its file to.
    waitFor(ready);
    ProgramResult second = testing_support::runProgram(root, "dump\n", {notes + "/zeta.txt"});
    EXPECT_EQ(second.exitCode, 0) << second.err;
    ProgramResult stray = testing_support::runProgram(root, "dump\n", {base + "/other/stray.txt"});
    EXPECT_EQ(stray.exitCode, 0) << stray.err;
    ProgramResult r = first.wait();
    std::vector<std::string> dumps = dumpsOf(r.out);
    ASSERT_EQ(dumps.size(), 2u) << r.out;
    // Only the last dump is checked, after both files have been handed over. The stray file leaves
    // zeta.txt open, and its notice carries the path in front.
    EXPECT_EQ(title(dumps.back()), "Brenquil-zeta.txt");
    EXPECT_EQ(editText(dumps.back()), "z\r\n");
    EXPECT_EQ(selectedItem(dumps.back()), "zeta.txt");
    EXPECT_EQ(noticeOf(dumps.back(), kEditorWindow),
              base + "/other/stray.txt: " + programText(kOutsideMemoRootNotice));
}

TEST_F(OutsideChangesTest, AMemoHandedOverWithUnsavedChangesOpenAsksTheCloseQuestionFirst) {
    // One answer to the close question: the keys that give it, and the caption expected
    // afterwards.
    struct Case {
        const char* name;
        const char* answer;
        const char* title;
    };
    const Case cases[] = {
        {"No", "key Tab Enter\n", "Brenquil-zeta.txt"},
        {"Cancel", "key Escape\n", "Brenquil-* todo.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The name differs for each case, because the first case's picture still exists and would
        // end the second wait at once.
        std::string ready = base + "/ready-" + c.name + ".png";
        BackgroundProgram first(root,
                                "softkey 1\ntype x\nshot " + ready + "\nidle 2000\ndump\n" +
                                    c.answer + "idle 300\ndump\n",
                                openTodo());
        waitFor(ready);
        ProgramResult second = testing_support::runProgram(root, "dump\n", {notes + "/zeta.txt"});
        EXPECT_EQ(second.exitCode, 0) << second.err;
        ProgramResult r = first.wait();
        std::vector<std::string> dumps = dumpsOf(r.out);
        ASSERT_EQ(dumps.size(), 2u) << r.out;
        EXPECT_NE(dumps[0].find(programText(kUnsavedQuestionString)), std::string::npos)
            << dumps[0];
        EXPECT_EQ(title(dumps[1]), c.title);
        // Neither answer may write the typed x. The second case relies on this too, as SetUp runs
        // once for both.
        EXPECT_EQ(testing_support::readFile(notes + "/todo.txt"), "* milk\n");
    }
}
}  // namespace
