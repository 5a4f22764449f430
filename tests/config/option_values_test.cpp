// The Options dialog's conversions and its save, without the dialog: what a box shows, what
// it gives back, and what the INI file and the record receive.
#include "config/option_values.h"

#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "config/text_field.h"
#include "tests/config/settings_fixture.h"

namespace config_test {
namespace {

using namespace config;

// These tests follow the dialog's path without its window: optionValuesOf fills an OptionValues
// from a loaded Settings, the test edits it as a user would, and saveOptions puts it into the
// record, the store and the file.
class OptionValuesTest : public SettingsFixture {
  protected:
    // The value of a key of the [font] section as the saved file holds it.
    std::string savedFontValue(const std::string& name) const {
        // Kept in a named string because the match results point into it; the returned text is
        // copied out before it goes away.
        std::string ini = readHostFile("t.ini");
        std::smatch m;
        // The pattern looks at no header and takes the first line with that name, so it relies on
        // the name not occurring in an earlier section. Names must be given in lower case, as the
        // file holds them.
        std::regex line("\\n" + name + " *= ([^\\n]*)\\n");
        // "(none)" sets a missing key apart from one whose value is empty.
        return std::regex_search(ini, m, line) ? m[1].str() : "(none)";
    }
};

TEST(OptionValueTexts, BoxTextsAndTheValuesTheyGiveBack) {
    struct Shown {
        COLORREF colour;
        const char16_t* text;
    };
    // A colour is shown with at least six digits, so 0xff is padded to 0x0000ff, but a value above
    // 0xffffff keeps all eight.
    const Shown colours[] = {{0x770000, u"0x770000"},
                             {0xff, u"0x0000ff"},
                             {0, u"0x000000"},
                             {0x12345678, u"0x12345678"},
                             {0xffffffff, u"0xffffffff"}};
    for (const Shown& c : colours) {
        SCOPED_TRACE(c.colour);
        EXPECT_EQ(colourText(c.colour), c.text);
        // The longest text must fit the box, or a colour would lose digits just by being shown and
        // saved.
        EXPECT_LE(colourText(c.colour).size(), kColourBoxMost);
        EXPECT_EQ(colourOfText(c.text), c.colour);
    }
    struct Read {
        const char16_t* text;
        COLORREF colour;
    };
    // Colours accept decimal, octal and hexadecimal, like getInt, and keep the low 32 bits: -1
    // becomes 0xffffffff, and 4294967296, which is 2 to the 32nd, becomes 0. Text after the number
    // is ignored.
    const Read read[] = {{u"255", 0xff},          {u"0XFF", 0xff},    {u"010", 8},
                         {u" 0x10 red", 0x10},    {u"red", 0},        {u"", 0},
                         {u"-1", 0xffffffff},     {u"4294967296", 0}, {u"0x", 0},
                         {u"+0x770000", 0x770000}};
    for (const Read& r : read) {
        SCOPED_TRACE(utf8(r.text));
        EXPECT_EQ(colourOfText(r.text), r.colour);
    }
    struct Number {
        const char16_t* text;
        int value;
    };
    // Unlike colours, these are read as decimal whatever the prefix: "013" is 13 and "0x20" stops
    // at the x and gives 0. The low eight bits are kept, so 300 becomes 300 - 256 = 44 and -1
    // becomes 255.
    const Number numbers[] = {{u"300", 44}, {u"255", 255}, {u"256", 0},  {u"-1", 255},
                              {u" 12", 12}, {u"12pt", 12}, {u"size", 0}, {u"", 0},
                              {u"0x20", 0}, {u"013", 13}};
    for (const Number& n : numbers) {
        SCOPED_TRACE(utf8(n.text));
        EXPECT_EQ(byteOfText(n.text), n.value);
    }
    EXPECT_EQ(decimalText(0), u"0");
    EXPECT_EQ(decimalText(255), u"255");
}

TEST(OptionValueTexts, WeightsAndTheCutOfLongTexts) {
    EXPECT_TRUE(boldOfWeight(700));
    // The border lies just above 400: a weight of 400 is plain and 401 is bold.
    EXPECT_TRUE(boldOfWeight(401));
    EXPECT_FALSE(boldOfWeight(400));
    EXPECT_FALSE(boldOfWeight(0));
    // The dialog knows just bold or not, so the weight is written as 900 or 400. The normal level
    // stays at 400 even when bold is asked for.
    EXPECT_EQ(weightOf(0, TRUE), 900);
    EXPECT_EQ(weightOf(4, FALSE), 400);
    EXPECT_EQ(weightOf(kNormalLevel, TRUE), 400);
    EXPECT_EQ(cutText(u"0x123456789", kColourBoxMost), u"0x12345678");
    // The limit counts UTF-16 units and the emoji needs two. With room for three, one half would
    // be left over, so the whole character is dropped and "ab" remains; four units hold it all.
    EXPECT_EQ(cutText(u"ab\U0001F600", 3), u"ab");
    EXPECT_EQ(cutText(u"ab\U0001F600", 4), u"ab\U0001F600");
    EXPECT_EQ(cutText(u"abc", 0), u"");
    // A high unit that no low one follows stands alone, and fits as one character.
    EXPECT_EQ(cutText(u"ab\xD800x", 3), u"ab\xD800");
}

// One case is a full round: load fontLines, apply edit, save, then check one key in the file and
// one field in the record. Empty fontLines start from the defaults.
struct SaveCase {
    const char* name;
    std::string fontLines;                    // the [Font] section's lines of the loaded file
    std::function<void(OptionValues&)> edit;  // what the user changed in the boxes
    std::string key;                          // a key of [font] in the saved file
    std::string saved;
    std::function<bool(const Settings&)> field;
};

TEST_F(OptionValuesTest, WhatEachValueSavesToTheFileAndTheRecord) {
    auto none = [](OptionValues&) {};
    // Levels 0 to 4 are h1 to h5 and 5 is normal. Several cases edit nothing, because a save alone
    // already rewrites values: a weight of 700 becomes 900, 300 becomes 400, "yes" becomes "true",
    // and 0x0000ff loses the padding it has in the box. The normal level gets no italic key at
    // all.
    const SaveCase cases[] = {
        {"size typed 300", "", [](OptionValues& v) { v.levels[1].size = byteOfText(u"300"); },
         "h2.size", "44", [](const Settings& s) { return s.fontSize[1] == 44; }},
        {"colour kept", "h1.bgcolor = 0x770000", none, "h1.bgcolor", "0x770000",
         [](const Settings& s) { return s.fontBgColor[0] == 0x770000; }},
        {"colour without leading zeros", "h1.fgcolor = 0x0000ff", none, "h1.fgcolor", "0xff",
         [](const Settings& s) { return s.fontFgColor[0] == 0xff; }},
        {"eight digits", "h3.bgcolor = 0x12345678", none, "h3.bgcolor", "0x12345678",
         [](const Settings& s) { return s.fontBgColor[2] == 0x12345678; }},
        {"weight 700 bold", "h2.weight = 700", none, "h2.weight", "900",
         [](const Settings& s) { return s.fontWeight[1] == 900; }},
        {"weight 400 plain", "h2.weight = 400", none, "h2.weight", "400",
         [](const Settings& s) { return s.fontWeight[1] == 400; }},
        {"weight 300 plain", "h4.weight = 300", none, "h4.weight", "400",
         [](const Settings& s) { return s.fontWeight[3] == 400; }},
        {"normal always 400", "normal.weight = 900", none, "normal.weight", "400",
         [](const Settings& s) { return s.fontWeight[5] == 400; }},
        {"italic checked", "", [](OptionValues& v) { v.levels[0].italic = TRUE; }, "h1.italic",
         "true", [](const Settings& s) { return s.fontItalic[0] == TRUE; }},
        {"italic loaded", "h5.italic = yes", none, "h5.italic", "true",
         [](const Settings& s) { return s.fontItalic[4] == TRUE; }},
        {"italic unchecked", "h5.italic = yes", [](OptionValues& v) { v.levels[4].italic = 0; },
         "h5.italic", "false", [](const Settings& s) { return s.fontItalic[4] == FALSE; }},
        {"no italic for normal", "", none, "normal.italic", "(none)",
         [](const Settings&) { return true; }},
        {"indent in 8 bits", "", [](OptionValues& v) { v.indents[1] = byteOfText(u"300"); },
         "indent.gap", "44", [](const Settings& s) { return s.indentGap == 44; }},
        {"text in a number box", "", [](OptionValues& v) { v.indents[0] = byteOfText(u"twelve"); },
         "indent.head", "0", [](const Settings& s) { return s.indentHead == 0; }},
        {"face name", "", [](OptionValues& v) { v.texts[10] = u"Nanum Gothic"; }, "facename",
         "Nanum Gothic",
         [](const Settings& s) { return std::u16string(s.faceName) == u"Nanum Gothic"; }},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Settings settings;
        ASSERT_TRUE(loadText(settings, "[Font]\n" + c.fontLines + "\n"));
        OptionValues values = optionValuesOf(settings);
        c.edit(values);
        // A failed save would leave the loaded text in t.ini, and the checks below would then
        // judge the wrong contents.
        ASSERT_EQ(saveOptions(values, settings), SaveOutcome::Saved);
        EXPECT_EQ(savedFontValue(c.key), c.saved);
        EXPECT_TRUE(c.field(settings));
    }
}

TEST_F(OptionValuesTest, WhatTheDialogShowsOfEachLevel) {
    Settings settings;
    ASSERT_TRUE(loadText(settings,
                         "[Font]\nh1.weight = 700\nh1.italic = true\nh2.weight = 400\n"
                         "normal.weight = 900\nh1.fgcolor = 0xff\n"));
    // Level h1 mixes both sources: weight, italic and text colour come from the file, while
    // background 0x770000 and size 13 are the defaults for keys it lacks.
    FontLevel h1 = fontLevelOf(settings, 0);
    EXPECT_TRUE(h1.bold);
    EXPECT_TRUE(h1.italic);
    EXPECT_EQ(colourText(h1.text), u"0x0000ff");
    EXPECT_EQ(colourText(h1.background), u"0x770000");
    EXPECT_EQ(decimalText(h1.size), u"13");
    EXPECT_FALSE(fontLevelOf(settings, 1).bold);
    FontLevel normal = fontLevelOf(settings, kNormalLevel);
    // The loaded weight of 900 is still shown as bold for the normal level, although saving writes
    // 400 for it.
    EXPECT_TRUE(normal.bold);
    EXPECT_FALSE(normal.italic);
}

TEST_F(OptionValuesTest, KeysTheFileLacksFollowInTheSavingOrder) {
    Settings settings;
    ASSERT_TRUE(loadText(settings,
                         "[Font]\nh2.size = 12\nfacename = Tahoma\n[Scroll]\n"
                         "decrease = 2\n"));
    ASSERT_EQ(saveOptions(optionValuesOf(settings), settings), SaveOutcome::Saved);
    std::string ini = readHostFile("t.ini");
    std::vector<std::string> names;
    // A header starts with a bracket and so does not match, which leaves the bare key names in
    // file order. The pattern stops before the line's end, so the next match still finds its
    // leading line break.
    std::regex line("\\n([a-z0-9.]+) *= ");
    for (auto it = std::sregex_iterator(ini.begin(), ini.end(), line); it != std::sregex_iterator();
         ++it)
        names.push_back((*it)[1]);
    // These two were loaded, so they keep their places at the top; the other font keys are
    // appended behind them.
    std::vector<std::string> expected = {"h2.size", "facename"};
    for (const char* level : {"h1", "h2", "h3", "h4", "h5"}) {
        for (const char* key : {"size", "bgcolor", "fgcolor", "weight", "italic"}) {
            // h2.size is already listed above, and a second entry would mean the save had written
            // the key twice.
            if (std::string(level) == "h2" && std::string(key) == "size") continue;
            expected.push_back(std::string(level) + "." + key);
        }
    }
    for (const char* key : {"normal.size", "normal.bgcolor", "normal.fgcolor", "normal.weight",
                            "indent.head", "indent.gap", "indent.numbergap"})
        expected.push_back(key);
    // [Scroll] was in the loaded file, so it stays ahead of the sections the save adds.
    expected.push_back("decrease");
    // The sections the file lacked follow, with the dialog's keys in their saving order.
    for (const char* key :
         {"directory.defaultdir", "filename.pattern", "dirname.pattern", "macro.date", "macro.time",
          "macro.macro1", "macro.macro2", "macro.macro3", "macro.macro4", "macro.macro5"})
        expected.push_back(key);
    EXPECT_EQ(names, expected);
    // The list of names says nothing about sections, so these searches check that each header
    // stands directly above its first key.
    EXPECT_NE(ini.find("\n[scroll]\ndecrease"), std::string::npos);
    EXPECT_NE(ini.find("\n[directory]\ndirectory.defaultdir"), std::string::npos);
    EXPECT_NE(ini.find("\n[filename]\nfilename.pattern"), std::string::npos);
    EXPECT_NE(ini.find("\n[macro]\nmacro.date"), std::string::npos);
}

// A file that lacks a section the dialog shows still gets every value the dialog said it saved.
TEST_F(OptionValuesTest, EveryValueSavedLoadsBackFromAFileThatLackedItsSection) {
    Settings settings;
    ASSERT_TRUE(loadText(settings, "[Scroll]\ndecrease = 2\n"));
    // setString alone does not get a key of an absent section into the file, so saveOptions has to
    // see to the sections too. The edits touch four sections or groups: texts 0, 3 and 10 are the
    // memo folder, the date macro and the face name, and indent 2 is the number gap.
    OptionValues values = optionValuesOf(settings);
    values.texts[0] = u"\\Notes";
    values.texts[3] = u"[DD].[MM]";
    values.texts[10] = u"Nanum Gothic";
    values.levels[1].size = 20;
    values.indents[2] = 30;
    ASSERT_EQ(saveOptions(values, settings), SaveOutcome::Saved);
    // A second Settings is used because the first would answer from memory even if nothing had
    // reached the file.
    Settings reloaded;
    ASSERT_TRUE(reloaded.load(u"\\t.ini"));
    EXPECT_EQ(std::u16string(reloaded.defaultDir), u"\\Notes");
    EXPECT_EQ(std::u16string(reloaded.macroDate), u"[DD].[MM]");
    EXPECT_EQ(std::u16string(reloaded.faceName), u"Nanum Gothic");
    EXPECT_EQ(reloaded.fontSize[1], 20);
    EXPECT_EQ(reloaded.indentNumberGap, 30);
    EXPECT_EQ(reloaded.scrollDecrease, 2);
    // Searching backwards from position 0 can match just there, so this asserts that the file
    // begins with the section it had before.
    EXPECT_EQ(readHostFile("t.ini").rfind("\n[scroll]\ndecrease", 0), 0u);
}

TEST_F(OptionValuesTest, ALongTextIsCutInTheRecordButNotInTheFile) {
    Settings settings;
    ASSERT_TRUE(loadText(settings, "[Macro]\n"));
    OptionValues values = optionValuesOf(settings);
    // The field holds 63 units and a terminator. After 62 letters one unit is free, but the emoji
    // needs two, so the record keeps the 62 letters and drops the rest.
    std::u16string macro(62, u'm');
    values.texts[5] = macro + u"\U0001F600" + u"tail";  // the pair would be cut in two
    values.texts[3] = std::u16string(100, u'd');
    ASSERT_EQ(saveOptions(values, settings), SaveOutcome::Saved);
    EXPECT_EQ(std::u16string(settings.macros[0]), macro);
    EXPECT_EQ(std::u16string(settings.macroDate), std::u16string(63, u'd'));
    // The store and the file keep the full text; the shorter form exists in the record alone.
    EXPECT_EQ(settings.getString("Macro:macro.macro1"), values.texts[5]);
    EXPECT_NE(readHostFile("t.ini").find(std::string(100, 'd')), std::string::npos);
}

TEST_F(OptionValuesTest, AMemoRootItsFieldCannotHoldChangesNothing) {
    Settings settings;
    ASSERT_TRUE(loadText(settings, "[Directory]\ndirectory.defaultDir = \\Memos\n"));
    std::string before = readHostFile("t.ini");
    OptionValues values = optionValuesOf(settings);
    // The backslash plus size - 1 letters fill the array completely and leave no room for the
    // terminator, making this one unit too long. Other texts are cut to fit, but a shortened path
    // would name a different folder, so the save is refused.
    values.texts[0] = u"\\" + std::u16string(std::size(settings.defaultDir) - 1, u'a');
    // A second, valid edit shows that the refusal covers everything: no part of the values may be
    // stored before the folder has been checked.
    values.levels[0].size = 40;
    EXPECT_EQ(saveOptions(values, settings), SaveOutcome::FolderTooLong);
    // A save would rewrite the loaded text with lower-case, padded names, so equal contents prove
    // that nothing was written.
    EXPECT_EQ(readHostFile("t.ini"), before);
    EXPECT_EQ(std::u16string(settings.defaultDir), u"\\Memos");
    EXPECT_EQ(settings.getString("Directory:directory.defaultDir"), u"\\Memos");
    EXPECT_EQ(settings.getString("Font:h1.size"), std::nullopt);
    // One letter less leaves exactly the terminator's place, and the same values, including the
    // new size, are now accepted.
    values.texts[0].pop_back();
    EXPECT_EQ(saveOptions(values, settings), SaveOutcome::Saved);
    EXPECT_EQ(std::u16string(settings.defaultDir), values.texts[0]);
}

TEST_F(OptionValuesTest, ASaveThatIsNotWrittenLeavesTheRecordAndTheStoreAsTheyWere) {
    Settings settings;
    std::filesystem::create_directories(hostOf("ini"));
    writeHostFile("ini/t.ini", "[Font]\nh1.size = 20\n[Macro]\nmacro.date = [DD]\n");
    ASSERT_TRUE(settings.load(u"\\ini\\t.ini"));
    std::filesystem::remove_all(hostOf("ini"));
    // A file under the folder's name blocks the path, so the save fails even if it tried to create
    // the folder first.
    writeHostFile("ini", "a file where the folder was");
    OptionValues values = optionValuesOf(settings);
    values.levels[0].size = 30;
    values.levels[1].size = 31;
    values.texts[3] = u"[MM]";
    EXPECT_EQ(saveOptions(values, settings), SaveOutcome::NotWritten);
    EXPECT_EQ(settings.fontSize[0], 20);
    // The file had no h2.size, so the record must return to the default of 12 and not keep the 31
    // from the failed save.
    EXPECT_EQ(settings.fontSize[1], 12);
    EXPECT_EQ(std::u16string(settings.macroDate), u"[DD]");
    EXPECT_EQ(settings.getString("Font:h1.size"), u"20");
    // Undoing a key that was absent means removing it. Left with a value, even the default, it
    // would be written by the next successful save.
    EXPECT_EQ(settings.getString("Font:h2.size"), std::nullopt);
    EXPECT_EQ(settings.getString("Macro:macro.date"), u"[DD]");
    EXPECT_EQ(readHostFile("ini"), "a file where the folder was");

    // Without a store there is nothing to save into, and the outcome is the same as for a file
    // that cannot be written.
    Settings neverLoaded;
    EXPECT_EQ(saveOptions(optionValuesOf(neverLoaded), neverLoaded), SaveOutcome::NotWritten);
}

}  // namespace
}  // namespace config_test
