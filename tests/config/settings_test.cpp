// Settings: every key copied into its field, with its default and cut to the field's width.
#include "config/settings.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/api/window.h"
#include "tests/config/settings_fixture.h"

namespace config_test {
namespace {

class SettingsTest : public SettingsFixture {};

// Checks the fields against the built-in table. The two ratios are parameters because they depend
// on the route: loading an empty file leaves them 0 and 0, while loadDefaults gives 40 and 50.
void expectTableDefaults(const Settings& s, int verRatio, int horRatio) {
    EXPECT_EQ(s.editorBorderTop, 0);
    EXPECT_EQ(s.previewBorderBottom, 0);
    EXPECT_EQ(s.verRatio, verRatio);
    EXPECT_EQ(s.horRatio, horRatio);
    // The text fields are wrapped in strings so that characters are compared and not the addresses
    // of the arrays.
    EXPECT_EQ(std::u16string(s.browserMode), u"treePreview");
    EXPECT_EQ(std::u16string(s.defaultDir), u"\\My Documents");
    EXPECT_EQ(std::u16string(s.dirnamePattern), u"New folder");
    EXPECT_EQ(std::u16string(s.filenamePattern), u"New file");
    EXPECT_EQ(std::u16string(s.initMode), u"browser");
    EXPECT_EQ(std::u16string(s.macroDate), u"[YYYY]-[MM]-[DD] [WEEKDAY]");
    EXPECT_EQ(std::u16string(s.macroTime), u"[hh]:[mm]:[ss]");
    for (const auto& macro : s.macros) EXPECT_EQ(std::u16string(macro), u"");
    // Index 0 is h1, 1 is h2 and 5 is normal, so the last entry of each array describes plain
    // text. The four arrays need an entry for each of the kStyleCount styles.
    const int sizes[] = {13, 12, 11, 10, 9, 9};
    const int weights[] = {900, 900, 900, 900, 900, 400};
    // A COLORREF keeps blue in its high byte, so 0x770000 is a dark blue and not a red.
    const COLORREF bg[] = {0x770000, 0x990000, 0xbb0000, 0xdd0000, 0xff0000, 0xffffff};
    const COLORREF fg[] = {0xffffff, 0xffffff, 0xffffff, 0xffffff, 0xffffff, 0};
    for (int i = 0; i < Settings::kStyleCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.fontSize[i], sizes[i]);
        EXPECT_EQ(s.fontWeight[i], weights[i]);
        EXPECT_EQ(s.fontBgColor[i], bg[i]);
        EXPECT_EQ(s.fontFgColor[i], fg[i]);
        EXPECT_EQ(s.fontClearType[i], TRUE);
        EXPECT_EQ(std::u16string(s.styleFaceName[i]), u"Tahoma");
    }
    for (BOOL italic : s.fontItalic) EXPECT_EQ(italic, FALSE);
    EXPECT_EQ(s.indentHead, 12);
    EXPECT_EQ(s.indentGap, 18);
    EXPECT_EQ(s.indentNumberGap, 18);
    EXPECT_EQ(std::u16string(s.faceName), u"Tahoma");
    EXPECT_EQ(s.scrollTimeMillies, 33);
    EXPECT_EQ(s.scrollDecrease, 2);
    EXPECT_EQ(s.scrollBuffering, 0);
    EXPECT_EQ(std::u16string(s.editorWysiwyg), u"dual");
    EXPECT_EQ(std::u16string(s.wysiwygTitleFont), u"Tahoma");
    EXPECT_EQ(s.syncFirstLine, FALSE);
}

// No bytes at all is still a valid INI file: the load succeeds and each field takes its default.
TEST_F(SettingsTest, AnEmptyFileGivesEveryDefault) {
    Settings settings;
    ASSERT_TRUE(loadText(settings, ""));
    expectTableDefaults(settings, 0, 0);
}

// The check is a plain function pointer, so the lambdas in the table cannot capture anything.
struct FieldCase {
    std::string line;
    bool (*check)(const Settings&);
};

TEST_F(SettingsTest, ValuesAreCutToTheirFields) {
    // Numbers wrap to the width of the field: 300 in eight bits is 300 - 256 = 44, 0x140 becomes
    // 0x40, and -1 in sixteen bits is 65535. Text is cut to the field less its terminator:
    // "browsers" keeps seven units, and "abcdef" with an emoji keeps six, because the seventh
    // would be half of a pair. For h1.cleartype "off" and an empty value give TRUE, and only 0
    // among these cases gives FALSE.
    const FieldCase cases[] = {
        {"[Font]\nh1.size = 300", [](const Settings& s) { return s.fontSize[0] == 44; }},
        {"[BrowserSize]\nbrowser.tree.border.left = -1",
         [](const Settings& s) { return s.treeBorderLeft == 65535; }},
        {"[BrowserSize]\nbrowser.verRatio = 0x140",
         [](const Settings& s) { return s.verRatio == 0x40; }},
        {"[Font]\nh1.bgcolor = 0x0000ff",
         [](const Settings& s) { return s.fontBgColor[0] == 0xff; }},
        {"[Font]\nh1.bgcolor = 255", [](const Settings& s) { return s.fontBgColor[0] == 0xff; }},
        {"[Font]\nh1.italic = yes", [](const Settings& s) { return s.fontItalic[0] == TRUE; }},
        {"[Font]\nh1.italic = no", [](const Settings& s) { return s.fontItalic[0] == FALSE; }},
        {"[Font]\nh1.italic = maybe", [](const Settings& s) { return s.fontItalic[0] == FALSE; }},
        {"[Font]\nh1.cleartype = off",
         [](const Settings& s) { return s.fontClearType[0] == TRUE; }},
        {"[Font]\nh1.cleartype = 0", [](const Settings& s) { return s.fontClearType[0] == FALSE; }},
        {"[Font]\nh1.cleartype = \"\"",
         [](const Settings& s) { return s.fontClearType[0] == TRUE; }},
        {"[Font]\nnormal.size = none", [](const Settings& s) { return s.fontSize[5] == 0; }},
        {"[Init]\ninit.mode = Editor",
         [](const Settings& s) { return std::u16string(s.initMode) == u"Editor"; }},
        {"[Init]\ninit.mode = browsers",
         [](const Settings& s) { return std::u16string(s.initMode) == u"browser"; }},
        {"[Font]\nfacename = "
         "가나다라마바사아자차카타파하가나다라마바사아자차카타파하가나다라마바사",
         [](const Settings& s) { return std::u16string(s.faceName).size() == 31; }},
        {"[Init]\ninit.mode = abcdef😀",
         [](const Settings& s) { return std::u16string(s.initMode) == u"abcdef"; }},
        {"[Scroll]\nbuffering = -5", [](const Settings& s) { return s.scrollBuffering == -5; }},
        {"[Macro]\nmacro.macro5 = 안녕",
         [](const Settings& s) { return std::u16string(s.macros[4]) == u"안녕"; }},
        {"[Directory]\ndirectory.defaultDir = \\" + std::string(255, 'd'),
         [](const Settings& s) { return std::u16string(s.defaultDir).size() == 256; }},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.line);
        // A new object for each case, so that a value left from the last one cannot make a check
        // pass.
        Settings settings;
        ASSERT_TRUE(loadText(settings, std::string(c.line) + "\n"));
        EXPECT_TRUE(c.check(settings));
    }
}

// A good load comes first, so there are a field and a stored key that the failing load could have
// disturbed.
TEST_F(SettingsTest, AFailedLoadChangesOnlyThePath) {
    Settings settings;
    ASSERT_TRUE(loadText(settings, "[Font]\nh1.size = 20\n"));
    EXPECT_FALSE(settings.load(u"\\nowhere\\Brenquil.ini"));
    // The path moves to the file that failed, while the values beside it still come from the
    // earlier file.
    EXPECT_EQ(std::u16string(settings.iniPath), u"\\nowhere\\Brenquil.ini");
    EXPECT_EQ(settings.fontSize[0], 20);
    EXPECT_EQ(settings.getInt("Font:h1.size"), 20);
}

// Follows the start-up order: the primary path fails, the fallback loads, and the path of the last
// load is the one save writes to.
TEST_F(SettingsTest, TheFallbackLeavesItsPathForSaving) {
    std::filesystem::create_directory(hostOf("BrenquilTest"));
    writeHostFile("BrenquilTest/Brenquil.txt", "[Font]\nh2.size = 21\n");
    Settings settings;
    EXPECT_FALSE(settings.load(u"\\Program Files\\Brenquil\\Brenquil.ini"));
    EXPECT_TRUE(settings.load(u"\\BrenquilTest\\Brenquil.txt"));
    EXPECT_EQ(std::u16string(settings.iniPath), u"\\BrenquilTest\\Brenquil.txt");
    EXPECT_EQ(settings.fontSize[1], 21);
    // Changes the stored key under its "Section:key" name; save writes the store, so the new
    // number has to appear in the fallback file.
    settings.setInt("Font:h2.size", 22);
    ASSERT_TRUE(settings.save());
    EXPECT_NE(readHostFile("BrenquilTest/Brenquil.txt").find("= 22"), std::string::npos);
}

// A folder can exist under an INI name, so finding something at the path is not enough for a load.
TEST_F(SettingsTest, AFolderIsNoIniFile) {
    std::filesystem::create_directory(hostOf("folder.ini"));
    Settings settings;
    EXPECT_FALSE(settings.load(u"\\folder.ini"));
    EXPECT_FALSE(settings.hasStore());
}

// The file exists, and two of these paths would reach it if ".." were resolved, so the refusal
// comes from the form of the path and not from a missing file. A path without a leading backslash
// and an empty one are refused too.
TEST_F(SettingsTest, PathsThatLeaveTheRootDoNotLoad) {
    writeHostFile("t.ini", "[Font]\nh1.size = 20\n");
    for (const char16_t* path : {u"\\..\\t.ini", u"t.ini", u"\\a\\..\\t.ini", u""}) {
        Settings settings;
        EXPECT_FALSE(settings.load(path));
        EXPECT_FALSE(settings.hasStore());
    }
}

// loadDefaults fills the store as well as the fields, which lets save write a complete file that
// loads back to the same values.
TEST_F(SettingsTest, DefaultsStoreHoldsEveryKeyAndSavesProperSections) {
    Settings settings;
    settings.loadDefaults(u"\\defaults.ini");
    expectTableDefaults(settings, 40, 50);
    EXPECT_EQ(settings.getInt("BrowserSize:browser.verRatio"), 40);
    EXPECT_EQ(settings.getString("Font:h1.bgcolor"), std::optional<std::u16string>(u"0x770000"));
    ASSERT_TRUE(settings.save());
    std::string saved = readHostFile("defaults.ini");
    // Each piece starts and ends with a newline, so it has to match a whole line. Section and key
    // names are saved in lower case, and keys are padded to 30 columns before " = ".
    for (const char* line :
         {"\n[editorsize]\n", "\n[browsersize]\n", "\n[browsermode]\n", "\n[directory]\n",
          "\n[filename]\n", "\n[init]\n", "\n[macro]\n", "\n[font]\n", "\n[scroll]\n",
          "\n[editormode]\n", "\nbrowser.verratio               = 40\n",
          "\ndirectory.defaultdir           = \\My Documents\n",
          "\nmacro.macro5                   = \n", "\nh1.cleartype                   = true\n",
          "\nnormal.fgcolor                 = 0x0\n"}) {
        EXPECT_NE(saved.find(line), std::string::npos) << line;
    }
    Settings reloaded;
    ASSERT_TRUE(reloaded.load(u"\\defaults.ini"));
    // The ratios are 40 and 50 here, not the 0 and 0 of an empty file, because the saved file now
    // holds both keys.
    expectTableDefaults(reloaded, 40, 50);
}

TEST_F(SettingsTest, APathLongerThanThePathFieldDoesNotLoad) {
    // This file is what the long path would name after being cut to the field: a backslash and 255
    // letters. A load that cut first and opened afterwards would succeed on the wrong file.
    writeHostFile(std::string(255, 'a'), "[Font]\nh1.size = 20\n");
    Settings settings;
    EXPECT_FALSE(settings.load(u"\\" + std::u16string(300, u'a')));
    EXPECT_FALSE(settings.hasStore());
    // The field holds 256 units, so of the backslash and 300 letters it keeps the backslash and
    // 255.
    EXPECT_EQ(std::u16string(settings.iniPath), u"\\" + std::u16string(255, u'a'));
}

// A full INI file of short keys, as long as a loadable one may be.
std::string iniOfLength(size_t length) {
    std::string text = "[Macro]\n";
    // A line such as "k000000 = v" with its newline takes 12 bytes, and the loop stops once fewer
    // than 16 are left, so the text does not pass the length.
    for (int i = 0; text.size() + 16 <= length; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "k%06d = v\n", i);
        text += line;
    }
    // Blank lines fill what is left, which gives the exact byte count without adding a malformed
    // line. The length has to be at least the 8 bytes of the section header for that line to stay
    // whole.
    text.resize(length, '\n');
    return text;
}

TEST_F(SettingsTest, TheLargestAcceptedFileLoadsAndALongerOneIsRefused) {
    Settings settings;
    ASSERT_TRUE(loadText(settings, iniOfLength(Settings::kMaxIniBytes)));
    // A key from the second line shows that the content was read and not merely accepted.
    EXPECT_EQ(settings.getString("Macro:k000001"), std::optional<std::u16string>(u"v"));
    EXPECT_FALSE(loadText(settings, iniOfLength(Settings::kMaxIniBytes + 1)));
}

// What sits at the INI path but is not a settings file: the load says no at once (without
// waiting on a pipe or reading a device without end), and no save writes over it: the save
// keeps it beside as NAME.unreadable first.
TEST_F(SettingsTest, WhatIsNotARegularFileOfBoundedLengthIsRefusedAndNeverReplaced) {
    struct Case {
        const char* what;
        // Puts the object at the given host path; the path is empty of anything else when it runs,
        // except for the long file, which is created first.
        std::function<void(const std::string&)> make;
        // A link that leads out of the root cannot be moved through a device path: the save
        // fails and leaves it.
        bool kept = true;
    };
    const Case cases[] = {
        {"named pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"link to a device",
         [](const std::string& p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); }, false},
        {"device",
         [](const std::string& p) {
             // Creating a device node needs the CAP_MKNOD privilege on Linux, so this case depends
             // on who runs the tests.
             ASSERT_EQ(mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 5)), 0);
         }},
        {"folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
        {"long file",
         [](const std::string& p) {
             // resize_file works on an existing file and extends it without writing data, so one
             // byte over the limit costs no long write.
             std::filesystem::resize_file(p, 0);
             std::filesystem::resize_file(p, Settings::kMaxIniBytes + 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string host = hostOf("refused.ini");
        std::filesystem::remove_all(host);
        // The kept copy of the last case has to go too, or the next one would find the name taken
        // and be kept under a numbered one.
        std::filesystem::remove_all(hostOf("refused.ini.unreadable"));
        if (std::string(c.what) == "long file") writeHostFile("refused.ini", "");
        c.make(host);
        // lstat looks at the object itself: it neither follows the link nor opens the pipe, so the
        // comparison below is about what was put there.
        struct stat before {};
        ASSERT_EQ(lstat(host.c_str(), &before), 0);
        Settings settings;
        EXPECT_FALSE(settings.load(u"\\refused.ini"));
        // Gives the object something to save to the same path; the problem recorded by load must
        // survive this call, as the next check shows.
        settings.loadDefaults(u"\\refused.ini");
        ASSERT_EQ(settings.loadProblems().size(), 1u);
        EXPECT_EQ(settings.loadProblems()[0].path, u"\\refused.ini");
        // Save succeeds exactly where the object could be moved aside; for the link it reports
        // failure and names no kept file.
        EXPECT_EQ(settings.save(), c.kept);
        EXPECT_EQ(settings.keptUnreadableAs(), c.kept ? u"\\refused.ini.unreadable" : u"");
        struct stat after {};
        ASSERT_EQ(lstat(c.kept ? hostOf("refused.ini.unreadable").c_str() : host.c_str(), &after),
                  0);
        // The same inode means the object was renamed and not copied, and an equal mode and size
        // that it was not altered.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
    }
}

// The pipe is recorded as a problem, but save now goes to another path, so it has nothing to move
// out of the way there.
TEST_F(SettingsTest, ARefusedFileDoesNotStopASaveToTheFallback) {
    ASSERT_EQ(mkfifo(hostOf("refused.ini").c_str(), 0600), 0);
    writeHostFile("fallback.ini", "[Font]\nh1.size = 20\n");
    Settings settings;
    EXPECT_FALSE(settings.load(u"\\refused.ini"));
    ASSERT_TRUE(settings.load(u"\\fallback.ini"));
    settings.setInt("Font:h1.size", 21);
    EXPECT_TRUE(settings.save());
    EXPECT_NE(readHostFile("fallback.ini").find("= 21"), std::string::npos);
}

// One malformed line makes the loader reject the whole file: start-up learns which file and
// which line, and the next save keeps the user's file beside it (numbered when that name is
// taken) instead of writing the defaults over their values.
TEST_F(SettingsTest, AFileTheLoaderRejectsIsNamedWithItsLineAndKeptBySave) {
    // The blank third line counts, so the line without an equals sign is number 4.
    const std::string original = "[Font]\nh1.size = 20\n\nthis line has no equals sign\n";
    writeHostFile("bad.ini", original);
    // Takes the first name a kept file would get, which forces the numbered one and shows that an
    // older kept file is left alone.
    writeHostFile("bad.ini.unreadable", "kept before");
    Settings settings;
    EXPECT_FALSE(settings.load(u"\\bad.ini"));
    ASSERT_EQ(settings.loadProblems().size(), 1u);
    const IniLoadProblem& problem = settings.loadProblems()[0];
    EXPECT_EQ(problem.path, u"\\bad.ini");
    EXPECT_EQ(problem.error, static_cast<DWORD>(ERROR_INVALID_DATA));
    EXPECT_EQ(problem.line, 4);
    settings.loadDefaults(u"\\bad.ini");
    ASSERT_TRUE(settings.save());
    EXPECT_EQ(settings.keptUnreadableAs(), u"\\bad.ini.unreadable.2");
    EXPECT_EQ(readHostFile("bad.ini.unreadable.2"), original);
    EXPECT_EQ(readHostFile("bad.ini.unreadable"), "kept before");
    // The user's file has been moved by now, so this h1.size comes from the defaults that save
    // wrote in its place.
    EXPECT_NE(readHostFile("bad.ini").find("h1.size"), std::string::npos);
    // Kept once: the next save writes the file it now reads.
    ASSERT_TRUE(settings.save());
    // The name is that of the latest save and is cleared when a save moved nothing.
    EXPECT_EQ(settings.keptUnreadableAs(), u"");
}

// Loading the primary file and then the fallback, both unreadable: neither is written over.
TEST_F(SettingsTest, EachFileThatDidNotLoadIsKept) {
    writeHostFile("a.ini", "no equals\n");
    writeHostFile("b.ini", "[x]\n=nameless\n");
    Settings settings;
    EXPECT_FALSE(settings.load(u"\\a.ini"));
    EXPECT_FALSE(settings.load(u"\\b.ini"));
    ASSERT_EQ(settings.loadProblems().size(), 2u);
    EXPECT_EQ(settings.loadProblems()[1].line, 2);
    settings.loadDefaults(u"\\a.ini");
    ASSERT_TRUE(settings.save());
    EXPECT_EQ(readHostFile("a.ini.unreadable"), "no equals\n");
}

}  // namespace
}  // namespace config_test
