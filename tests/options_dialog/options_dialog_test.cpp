// The Options dialog end to end: tabs, font levels, the save question and what a save writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "platform/api/platform.h"
#include "platform/base/text.h"
#include "resources/options_ids.h"
#include "resources/program_strings.h"
#include "resources/string_ids.h"
#include "tests/options_dialog/options_fixture.h"

namespace options_test {
namespace {

// Drives the Options dialog with scripted input and judges it by the dumps of its windows, the
// bytes of the INI file and the settings in memory. A test joins commands into one script for
// run(), whose output dumpsOf() splits into one entry for each dump command. A save goes through
// three steps: OK, the answer to the question, then Enter on the message box that reports the
// outcome. Several tests check settings and file together, since a refused or declined save has to
// leave both as they were.
class OptionsDialogTest : public OptionsFixture {};

// The INI text with one key of the font section given another value, as a save writes it.
std::string withFontValue(const std::string& ini, const std::string& key,
                          const std::string& value) {
    // Keys are padded to 30 columns, dots are escaped, and a line break is required on both sides,
    // so h2.size cannot match inside a longer key. The replacement goes through regex_replace,
    // where a $ in the value could be read as a group reference.
    std::string padded = key;
    padded.resize(30, ' ');
    std::regex line("\\n" + std::regex_replace(padded, std::regex("\\."), "\\.") + " = [^\\n]*\\n");
    // Without this a misspelt key would return the text unchanged, and the caller would compare
    // against the wrong expectation.
    EXPECT_TRUE(std::regex_search(ini, line)) << key;
    return std::regex_replace(ini, line, "\n" + padded + " = " + value + "\n");
}

// The tab control is left out because it shows on every tab and is not among the ids that idsOfTab
// gives for one.
std::set<int> visibleIds(const std::vector<Shown>& dump) {
    std::set<int> ids;
    for (const auto& [id, shown] : dialogControls(dump)) {
        // The empty soft-key bar of the dialog has no id.
        if (shown.visible && id > 0 && id != kOptTabs) ids.insert(id);
    }
    return ids;
}

std::set<int> idsOfTab(int tab) {
    std::set<int> ids;
    for (int id : kOptionsTabControls[tab]) {
        if (id) ids.insert(id);
    }
    return ids;
}

// A text of the string table as a dump writes it: UTF-8, each line break as \n.
std::string dumped(int id) {
    std::string text = platform::toUtf8(programString(id));
    return std::regex_replace(text, std::regex("\n"), "\\n");
}

// The result points into the dump, so the dump must outlive it. Hidden windows do not count, and
// null means that no visible window holds the text.
const Shown* shownWithText(const std::vector<Shown>& dump, const std::string& text) {
    for (const Shown& s : dump) {
        if (s.visible && s.line.find(text) != std::string::npos) return &s;
    }
    return nullptr;
}

bool dialogIsUp(const std::vector<Shown>& dump) {
    return !dialogControls(dump).empty();
}

const Shown* windowOfClass(const std::vector<Shown>& dump, const std::string& cls,
                           const std::string& text) {
    for (const Shown& s : dump) {
        if (s.cls == cls && s.text == text) return &s;
    }
    return nullptr;
}

// The message box with the caption is owned by the Options dialog, which the main window owns.
void expectOwnedBoxOverDisabledMain(const std::vector<Shown>& dump) {
    const Shown* dialog = windowOfClass(dump, "#32770", "Options");
    const Shown* box = windowOfClass(dump, "#32770", "Configuration");
    const Shown* main = windowOfClass(dump, "BRENQUIL", "Brenquil");
    // The ASSERT returns from this helper alone; the calling test goes on.
    ASSERT_TRUE(dialog && box && main);
    EXPECT_EQ(box->parent, dialog->hwnd);
    EXPECT_EQ(dialog->parent, main->hwnd);
    EXPECT_FALSE(main->enabled);
}

TEST_F(OptionsDialogTest, TappingAHeaderShowsOnlyThatTabsControls) {
    // The first dump is taken before any tap and the last after going back to the first tab, so
    // controls left over from another tab would show up as extra ids.
    std::string out = run("dump\n" + tapTab(1) + "dump\n" + tapTab(2) + "dump\n" + tapTab(3) +
                          "dump\n" + tapTab(0) + "dump\n");
    std::vector<std::vector<Shown>> dumps = dumpsOf(out);
    ASSERT_EQ(dumps.size(), 5u);
    for (const Shown& s : dumps[0]) {
        if (s.cls == "#32770") {
            EXPECT_TRUE(EqualRect(&s.rect, &controls[kOptTabs].rect));
        }
    }
    const int expected[] = {0, 1, 2, 3, 0};
    for (size_t i = 0; i < dumps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(visibleIds(dumps[i]), idsOfTab(expected[i]));
        EXPECT_NE(dialogControls(dumps[i])[kOptTabs].line.find(
                      "\"tabs\":[\"General\",\"Macros\",\"Fonts\",\"etc.\"],\"cur\":" +
                      std::to_string(expected[i])),
                  std::string::npos);
    }
}

TEST_F(OptionsDialogTest, TheFirstShowingOfFontsShowsHeadingOne) {
    std::string out = run(tapTab(2) + "dump\n");
    std::map<int, Shown> c = dialogControls(dumpsOf(out).at(0));
    // Level 0 is the first heading; its values must be filled in on the first showing, before any
    // level is chosen.
    EXPECT_NE(c[kOptLevel].line.find("\"cur\":0"), std::string::npos);
    EXPECT_EQ(c[kOptSize].text, "13");
    EXPECT_EQ(c[kOptBackground].text, "0x770000");
    EXPECT_EQ(c[kOptTextColour].text, "0xffffff");
    EXPECT_NE(c[kOptBold].line.find("\"checked\":true"), std::string::npos);
    EXPECT_NE(c[kOptItalic].line.find("\"checked\":false"), std::string::npos);
}

TEST_F(OptionsDialogTest, TwoLevelsChangedAreSavedWithTheOtherKeysUntouchedInOrder) {
    std::string before = iniBytes();
    // The first level's edit is left by choosing another level, not by saving, so this checks that
    // pending edits of several levels are kept until OK.
    std::string out = run(tapTab(2) + chooseLevel(1) + retype(kOptSize, "20") + chooseLevel(2) +
                          retype(kOptTextColour, "0x00ff00") + tapOk() + answer("Yes") +
                          "dump\nkey Enter\ndump\n");
    EXPECT_TRUE(saved);
    // Building the expectation from the old bytes also checks the order and spacing of every other
    // line. The colour typed as 0x00ff00 is written as 0xff00, without leading zeros.
    std::string expected =
        withFontValue(withFontValue(before, "h2.size", "20"), "h3.fgcolor", "0xff00");
    EXPECT_EQ(iniBytes(), expected);
    EXPECT_EQ(settings.fontSize[1], 20);
    EXPECT_EQ(settings.fontFgColor[2], 0xff00u);
    EXPECT_EQ(settings.fontSize[2], 11);
    std::vector<std::vector<Shown>> dumps = dumpsOf(out);
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_NE(shownWithText(dumps[0], dumped(kOptionsSavedString)), nullptr);
    expectOwnedBoxOverDisabledMain(dumps[0]);
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_TRUE(dialogIsUp(dumps[0]));
    EXPECT_FALSE(dialogIsUp(dumps[1]));
}

TEST_F(OptionsDialogTest, OkWithoutAChangeKeepsEveryValueButMakesWeightsPlain) {
    // The colour is wider than 24 bits and must survive whole. Weight 700 is not the value the
    // dialog writes for bold, so even a save without a change turns it into 900.
    std::string ini =
        withFontValue(withFontValue(iniBytes(), "h1.bgcolor", "0x12345678"), "h2.weight", "700");
    std::ofstream(hostOf(kIniHostPath), std::ios::binary | std::ios::trunc) << ini;
    ASSERT_TRUE(settings.load(kIniPath));
    run(tapOk() + answer("Yes") + "key Enter\n");
    EXPECT_TRUE(saved);
    EXPECT_EQ(iniBytes(), withFontValue(ini, "h2.weight", "900"));
    EXPECT_EQ(settings.fontBgColor[0], 0x12345678u);
}

TEST_F(OptionsDialogTest, OkAnsweredNoEndsTheDialogAndWritesNothing) {
    std::string before = iniBytes();
    // Equal bytes alone would also pass if the file were rewritten with the same content; the time
    // of the last write is there to rule that out.
    auto written = std::filesystem::last_write_time(hostOf(kIniHostPath));
    std::string out = run(tapTab(1) + retype(kOptDate, "[DD]") + tapOk() + answer("No") + "dump\n");
    EXPECT_FALSE(saved);
    EXPECT_EQ(iniBytes(), before);
    EXPECT_EQ(std::filesystem::last_write_time(hostOf(kIniHostPath)), written);
    EXPECT_EQ(std::u16string(settings.macroDate), u"[YYYY]-[MM]-[DD] [WEEKDAY]");
    EXPECT_FALSE(dialogIsUp(dumpsOf(out).at(0)));
}

TEST_F(OptionsDialogTest, CancelOnTheQuestionStaysInTheDialogAndCloseLeavesUnsaved) {
    std::string before = iniBytes();
    std::string out = run(tapTab(1) + retype(kOptDate, "[DD]") + tapOk() + answer("Cancel") +
                          "dump\nclose\ndump\n");
    std::vector<std::vector<Shown>> dumps = dumpsOf(out);
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_TRUE(dialogIsUp(dumps[0]));
    EXPECT_EQ(shownWithText(dumps[0], dumped(kOptionsSaveQuestionString)), nullptr);
    EXPECT_EQ(dialogControls(dumps[0])[kOptDate].text, "[DD]");
    EXPECT_FALSE(dialogIsUp(dumps[1]));
    EXPECT_FALSE(saved);
    // One opening shows that the dialog stayed up with its typed text, rather than being closed
    // and opened anew.
    EXPECT_EQ(openings, 1);
    EXPECT_EQ(iniBytes(), before);
}

TEST_F(OptionsDialogTest, NormalDisablesBoldAndItalicAndAHeadingEnablesThem) {
    // Level 5 is the normal text, for which bold and italic cannot be edited; level 3 is a
    // heading. Going from one to the other checks that the boxes are enabled again.
    std::string out = run(tapTab(2) + chooseLevel(5) + "dump\n" + chooseLevel(3) + "dump\n");
    std::vector<std::vector<Shown>> dumps = dumpsOf(out);
    ASSERT_EQ(dumps.size(), 2u);
    std::map<int, Shown> normal = dialogControls(dumps[0]);
    std::map<int, Shown> heading = dialogControls(dumps[1]);
    EXPECT_FALSE(normal[kOptBold].enabled);
    EXPECT_FALSE(normal[kOptItalic].enabled);
    EXPECT_EQ(normal[kOptSize].text, "9");
    EXPECT_EQ(normal[kOptBackground].text, "0xffffff");
    EXPECT_EQ(normal[kOptTextColour].text, "0x000000");
    EXPECT_TRUE(heading[kOptBold].enabled);
    EXPECT_TRUE(heading[kOptItalic].enabled);
    EXPECT_EQ(heading[kOptSize].text, "10");
    EXPECT_EQ(heading[kOptBackground].text, "0xdd0000");
}

TEST_F(OptionsDialogTest, ANewDateFormatIsInTheSettingsAtOnce) {
    run(tapTab(1) + retype(kOptDate, "[DD].[MM].[YYYY]") + tapOk() + answer("Yes") + "key Enter\n");
    EXPECT_TRUE(saved);
    EXPECT_EQ(std::u16string(settings.macroDate), u"[DD].[MM].[YYYY]");
    EXPECT_NE(iniBytes().find("\nmacro.date                     = [DD].[MM].[YYYY]\n"),
              std::string::npos);
}

TEST_F(OptionsDialogTest, ASaveThatCannotBeWrittenSaysSoAndChangesNothing) {
    // A plain file takes the place of the program folder, so no path below it can be opened and
    // the write must fail on the host.
    std::filesystem::remove_all(hostOf("Program Files/Brenquil"));
    std::ofstream(hostOf("Program Files/Brenquil"), std::ios::binary) << "in the folder's place";
    std::string out = run(tapTab(2) + chooseLevel(1) + retype(kOptSize, "20") + tapOk() +
                          answer("Yes") + "dump\nkey Enter\ndump\n");
    std::vector<std::vector<Shown>> dumps = dumpsOf(out);
    ASSERT_EQ(dumps.size(), 2u);
    const Shown* failure = shownWithText(dumps[0], dumped(kOptionsNotSavedString));
    ASSERT_NE(failure, nullptr);
    expectOwnedBoxOverDisabledMain(dumps[0]);
    EXPECT_EQ(shownWithText(dumps[0], dumped(kOptionsSavedString)), nullptr);
    EXPECT_TRUE(dialogIsUp(dumps[1]));
    EXPECT_EQ(shownWithText(dumps[1], dumped(kOptionsNotSavedString)), nullptr);
    EXPECT_EQ(dialogControls(dumps[1])[kOptSize].text, "20");
    EXPECT_FALSE(saved);
    EXPECT_EQ(testing_support::readFile(hostOf("Program Files/Brenquil")), "in the folder's place");
    // The typed 20 stays in the dialog for another try, while both the settings field and the
    // lookup by key still hold the old 12.
    EXPECT_EQ(settings.fontSize[1], 12);
    EXPECT_EQ(settings.getString("Font:h2.size"), u"12");
}

// An INI file refused at start (here a file too long to be one) is the user's, never written
// over: the save first keeps it beside, under a name of its own, and says so.
TEST_F(OptionsDialogTest, ASaveOverAnIniFileRefusedAtStartKeepsItBesideAndSaysSo) {
    // Adding as many line breaks as the limit allows to a file that already has content puts the
    // size over the limit, whatever that content is.
    std::string refused = iniBytes() + std::string(Settings::kMaxIniBytes, '\n');
    std::ofstream(hostOf(kIniHostPath), std::ios::binary) << refused;
    ASSERT_FALSE(settings.load(kIniPath));
    // Loading the defaults with the same path lets the dialog start with usable values while the
    // refused file is still in place.
    settings.loadDefaults(kIniPath);
    std::string out = run(tapTab(2) + chooseLevel(1) + retype(kOptSize, "20") + tapOk() +
                          answer("Yes") + "dump\nkey Enter\n");
    std::vector<std::vector<Shown>> dumps = dumpsOf(out);
    ASSERT_EQ(dumps.size(), 1u);
    const Shown* kept = shownWithText(dumps[0], dumped(kIniKeptAsString));
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(kept->line.find("Brenquil.ini.unreadable"), std::string::npos);
    EXPECT_TRUE(saved);
    EXPECT_TRUE(testing_support::readFile(hostOf(kIniHostPath) + ".unreadable") == refused);
    EXPECT_NE(iniBytes().find("h2.size                        = 20"), std::string::npos);
}

// A value the INI cannot hold whole (both quote kinds where it needs quotes) is refused with a
// message; nothing is saved cut.
TEST_F(OptionsDialogTest, AValueHoldingBothQuoteKindsIsRefused) {
    std::string before = iniBytes();
    std::string out = run(tapTab(1) + retype(kOptDate, "x; it's \"q\"") + tapOk() + answer("Yes") +
                          "dump\nkey Enter\ndump\n");
    std::vector<std::vector<Shown>> dumps = dumpsOf(out);
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_NE(shownWithText(dumps[0], dumped(kIniValueNotHeldString)), nullptr);
    EXPECT_TRUE(dialogIsUp(dumps[1]));
    EXPECT_FALSE(saved);
    EXPECT_TRUE(iniBytes() == before);
}

TEST_F(OptionsDialogTest, AMemoRootTooLongForItsFieldIsRefused) {
    std::string before = iniBytes();
    // One unit of the field is for the terminator. The backslash plus most letters is one too
    // many; further down, the backslash plus most - 1 letters fills the field exactly.
    size_t most = std::size(settings.defaultDir) - 1;
    std::string tooLong = "\\" + std::string(most, 'a');
    std::string out =
        run(retype(kOptMemoRoot, tooLong) + tapOk() + answer("Yes") + "dump\nkey Enter\ndump\n");
    std::vector<std::vector<Shown>> dumps = dumpsOf(out);
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_NE(shownWithText(dumps[0], dumped(kOptionsFolderTooLongString)), nullptr);
    expectOwnedBoxOverDisabledMain(dumps[0]);
    EXPECT_TRUE(dialogIsUp(dumps[1]));
    EXPECT_FALSE(saved);
    EXPECT_EQ(iniBytes(), before);
    EXPECT_EQ(std::u16string(settings.defaultDir), u"\\My Documents");

    std::string fits = "\\" + std::string(most - 1, 'b');
    // This second run follows the refused one and must save, which shows that the failed try left
    // nothing behind that blocks a later one.
    run(retype(kOptMemoRoot, fits) + tapOk() + answer("Yes") + "key Enter\n");
    EXPECT_TRUE(saved);
    EXPECT_EQ(std::u16string(settings.defaultDir).size(), most);
}

}  // namespace
}  // namespace options_test
