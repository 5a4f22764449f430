// The INI store as the program uses it: loading rules, lookups, the set operations and saving.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "config/ini_format.h"
#include "config/settings.h"
#include "config/utf8.h"
#include "tests/config/settings_fixture.h"

namespace config_test {
namespace {

using Value = std::optional<std::u16string>;

// An empty subclass gives these tests their own suite name while inheriting the fixture's helpers.
// loadText and save() work on the same t.ini, which is why a test can save, read that file with
// readHostFile and load it again under the path \t.ini.
class IniStoreTest : public SettingsFixture {};

// Takes a whole text rather than one unit because an emoji is two UTF-16 units, which the string's
// fill constructor cannot repeat. A count of zero or less gives an empty string.
std::u16string repeated(std::u16string_view text, int times) {
    std::u16string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// In entries, std::nullopt means the key must be absent, while an empty string means it is present
// without text. Cases that must fail to load list no entries.
struct LoadCase {
    const char* text;
    bool loads;
    std::vector<std::pair<const char*, Value>> entries;
};

TEST_F(IniStoreTest, LoadRules) {
    // The rows show how the loader reads a line: an unquoted ; or # ends the value and the blanks
    // before it go, while inside quotes both marks and the outer blanks stay. A backslash at the
    // line's end joins the next line, so "first \" and "part" give "first part". Of two equal keys
    // the later wins, and a section's bare name has no value.
    const LoadCase cases[] = {
        {"[s]\nk = v ; comment\n", true, {{"s:k", u"v"}}},
        {"; a comment\n# another\n\n[S]\nK=Value\n",
         true,
         {{"s:k", u"Value"}, {"s", std::nullopt}}},
        {"[ Sec ]\n  key   =   a b  \n", true, {{"sec:key", u"a b"}}},
        {"[s]\nk = v # comment\n", true, {{"s:k", u"v"}}},
        {"[s]\nk = \"a;b # c\"\n", true, {{"s:k", u"a;b # c"}}},
        {"[s]\nk = '  say \"hi\" '\n", true, {{"s:k", u"  say \"hi\" "}}},
        {"[s]\nk = \"\"\nm = ''\nn =\n", true, {{"s:k", u""}, {"s:m", u""}, {"s:n", u""}}},
        {"[s]\nk = first \\\npart\n", true, {{"s:k", u"first part"}}},
        {"[s]\nk = 1\nk = 2\n", true, {{"s:k", u"2"}}},
        {"[s]\nk = 한국어\n", true, {{"s:k", u"한국어"}}},
        {"[s]\r\nk = v\r\n", true, {{"s:k", u"v"}}},
        {"", true, {{"s:k", std::nullopt}}},
        {"[s]\nthis line is no key\n", false, {}},
        {"[s]\nk = v\n[broken\n", false, {}},
    };
    // Each case gets a fresh Settings, so a store left by one text cannot answer the lookups of
    // the next.
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.text);
        Settings settings;
        EXPECT_EQ(loadText(settings, c.text), c.loads);
        // A load that fails must leave no store at all: the text ending in "[broken" is refused
        // whole, although its first key line is well formed.
        EXPECT_EQ(settings.hasStore(), c.loads);
        for (const auto& [key, value] : c.entries) {
            SCOPED_TRACE(key);
            EXPECT_EQ(settings.getString(key), value);
        }
    }
}

// Without a store, reads fall back to 0 or std::nullopt, and callers need no check of their own
// before reading or setting.
TEST_F(IniStoreTest, MissingFileGivesNoStoreAndDefaults) {
    Settings settings;
    EXPECT_FALSE(settings.load(u"\\absent.ini"));
    EXPECT_FALSE(settings.hasStore());
    EXPECT_EQ(settings.getInt("Font:h1.size"), 0);
    EXPECT_EQ(settings.getString("Font:facename"), std::nullopt);
    // With no store to hold it, the value is dropped, so the lookup that follows still finds
    // nothing.
    settings.setString("Font:facename", u"x");
    EXPECT_EQ(settings.getString("Font:facename"), std::nullopt);
    EXPECT_FALSE(settings.save());
    // A failed save must not leave an empty file behind, since an empty file loads successfully
    // and would then count as a store.
    EXPECT_FALSE(std::filesystem::exists(hostOf("absent.ini")));
}

TEST_F(IniStoreTest, KeysIgnoreTheCaseOfLetters) {
    Settings settings;
    ASSERT_TRUE(loadText(settings, "[Font]\nH1.Size = 7\n"));
    for (const char* key : {"Font:h1.size", "FONT:H1.SIZE", "font:H1.size", "fOnT:h1.SiZe"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(settings.getInt(key), 7);
    }
    // Setting through another spelling has to reach the loaded entry. If it added a second one,
    // the lower-case lookup below could still answer 7.
    settings.setInt("FONT:H1.SIZE", 9);
    EXPECT_EQ(settings.getInt("font:h1.size"), 9);
}

TEST_F(IniStoreTest, GetIntReadsWithAutomaticBase) {
    // A leading 0 means octal and 0x means hexadecimal, so "010" is 8. Reading stops at the first
    // character that is no digit of the base: "12abc" gives 12, and "09" gives 0 because 9 is not
    // octal.
    const std::pair<const char*, int> cases[] = {
        {"010", 8}, {"0x1F", 31},  {"0X1f", 31},           {"abc", 0}, {"", 0}, {"  -12", -12},
        {"+7", 7},  {"12abc", 12}, {"0x770000", 0x770000}, {"09", 0},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        Settings settings;
        // The std::string around the first literal is needed because two character pointers cannot
        // be joined with +.
        ASSERT_TRUE(loadText(settings, std::string("[s]\nk = ") + text + "\n"));
        EXPECT_EQ(settings.getInt("s:k"), expected);
        // An absent key and an unreadable number both give 0; a caller that must tell them apart
        // has to use getString.
        EXPECT_EQ(settings.getInt("s:absent"), 0);
    }
}

TEST_F(IniStoreTest, SetOperationsStoreTheirText) {
    struct Case {
        // A plain function pointer is enough here because the lambdas capture nothing and
        // therefore convert to one.
        void (*set)(Settings&);
        const char16_t* text;
    };
    // setBool stores "true" for 1 but "false" for 2, so it does not follow the usual rule that
    // nonzero is true. setHex writes lower-case digits without padding. Text with ; or # is held
    // in memory as given; quotes are added when saving.
    const Case cases[] = {
        {[](Settings& s) { s.setInt("s:k", 42); }, u"42"},
        {[](Settings& s) { s.setInt("s:k", -99999999); }, u"-99999999"},
        {[](Settings& s) { s.setInt("s:k", 0); }, u"0"},
        {[](Settings& s) { s.setHex("s:k", 0); }, u"0x0"},
        {[](Settings& s) { s.setHex("s:k", 0x770000); }, u"0x770000"},
        {[](Settings& s) { s.setHex("s:k", 0xABCDEF); }, u"0xabcdef"},
        {[](Settings& s) { s.setBool("s:k", 1); }, u"true"},
        {[](Settings& s) { s.setBool("s:k", 2); }, u"false"},
        {[](Settings& s) { s.setBool("s:k", 0); }, u"false"},
        {[](Settings& s) { s.setString("s:k", u"매크로 ;#"); }, u"매크로 ;#"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(c.text));
        Settings settings;
        // The key starts with another value, so each case also proves that a set replaces what was
        // loaded.
        ASSERT_TRUE(loadText(settings, "[s]\nk = old\n"));
        c.set(settings);
        EXPECT_EQ(settings.getString("s:k"), Value(c.text));
    }
}

TEST_F(IniStoreTest, SaveKeepsFileOrderAndAppendsNewKeys) {
    Settings settings;
    ASSERT_TRUE(loadText(settings, "[B]\nz = 1\n[a]\ny = 2\n"));
    // The sets run in a different order from the expected file. z keeps the place it had when
    // loaded although it is set last, and x, being new to [b], goes after it.
    settings.setString("a:New", u"3");
    settings.setString("b:x", u"4");
    settings.setString("b:z", u"5");
    ASSERT_TRUE(settings.save());
    // The exact text pins the layout: names in lower case, the equals signs in one column, a blank
    // line before each header and after each section's keys, and one more at the end.
    EXPECT_EQ(readHostFile("t.ini"),
              "\n[b]\n"
              "z                              = 5\n"
              "x                              = 4\n"
              "\n"
              "\n[a]\n"
              "y                              = 2\n"
              "new                            = 3\n"
              "\n\n");
}

TEST_F(IniStoreTest, KeysOfAMissingSectionAreKeptInMemoryButNotWritten) {
    Settings settings;
    ASSERT_TRUE(loadText(settings, "[Font]\nh1.size = 13\n"));
    // Setting a key does not create its section. The loaded text has [Font] but no [Macro], so the
    // value can be looked up but has no header to be written under.
    settings.setString("Macro:macro.date", u"[YYYY]");
    EXPECT_EQ(settings.getString("macro:macro.date"), Value(u"[YYYY]"));
    ASSERT_TRUE(settings.save());
    std::string saved = readHostFile("t.ini");
    // The search is for lower case because saving writes names that way. The check for h1.size
    // guards against passing merely because the file came out empty.
    EXPECT_EQ(saved.find("macro"), std::string::npos) << saved;
    EXPECT_NE(saved.find("h1.size"), std::string::npos) << saved;
}

// Keys before any section header, a store without sections and odd names load back as they
// were.
TEST_F(IniStoreTest, KeysOutsideSectionsAndOddNamesSurviveSaving) {
    struct Case {
        const char* text;
        std::vector<const char*> keys;
    };
    // A key above the first header has an empty section name, hence ":top". In "font::x" the
    // section is "font:" with its own colon, and x is the key. The first two texts have no section
    // at all, yet font:h1.size must still survive the save.
    const Case cases[] = {
        {"", {"font:h1.size"}},
        {"top = 1\n", {":top", "font:h1.size"}},
        {"top = 1\n[font]\nh2.size = 7\n", {":top", "font:h2.size", "font:h1.size"}},
        {"[font]\nh2.size = 7\n[font:]\nx = 2\n", {"font:h2.size", "font::x", "font:h1.size"}},
        {"[font]\n[x = '[y]'\n", {"font:[x", "font:h1.size"}},
        {"[a:b]\nc = 1\n[font]\n", {"font:h1.size"}},
        {"[a :b]\nc = 1\n[a=b]\nd = 2\n[font]\n", {"a=b:d", "font:h1.size"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Settings settings;
        ASSERT_TRUE(loadText(settings, c.text));
        settings.setString("Font:h1.size", u"13");
        ASSERT_TRUE(settings.save());
        // Read now, because the second save below overwrites the same file.
        std::string first = readHostFile("t.ini");
        Settings reloaded;
        ASSERT_TRUE(reloaded.load(u"\\t.ini")) << first;
        for (const char* key : c.keys) {
            // Two absent keys would compare equal, so the key must first be shown to exist in the
            // original store.
            ASSERT_TRUE(settings.getString(key).has_value()) << key;
            EXPECT_EQ(reloaded.getString(key), settings.getString(key)) << key << "\n" << first;
        }
        ASSERT_TRUE(reloaded.save());
        // Saving what was just loaded must change nothing, otherwise the file would drift a little
        // with each load and save.
        EXPECT_EQ(readHostFile("t.ini"), first);
    }
}

// A key whose name alone fills a line cannot be written so that it loads; the rest of the file
// must still load after a save.
TEST_F(IniStoreTest, AKeyTooLongForItsLineIsLeftOutOfTheFile) {
    // With its equals sign the key line is 1020 or 1021 bytes, short enough for the source text to
    // load. Saving adds blanks around the sign, which makes the line longer than the one that was
    // read.
    for (size_t length : {size_t{1019}, size_t{1020}}) {
        SCOPED_TRACE(length);
        std::string name(length, 'k');
        // The long key is tried both inside a section and above the first header, where it has no
        // section name.
        for (const std::string& text :
             {"[font]\n" + name + "=\nh2.size = 7\n", name + "=\n[font]\nh2.size = 7\n"}) {
            Settings settings;
            ASSERT_TRUE(loadText(settings, text));
            ASSERT_TRUE(settings.save());
            Settings reloaded;
            ASSERT_TRUE(reloaded.load(u"\\t.ini")) << readHostFile("t.ini").substr(0, 40);
            EXPECT_EQ(reloaded.getInt("font:h2.size"), 7);
        }
    }
}

// Values that the loader would cut or change come back as written after a save.
TEST_F(IniStoreTest, SavedValuesLoadBackAsWritten) {
    // Many of these would be changed if written bare: ; and # start a comment, outer blanks are
    // trimmed, a final backslash joins the next line, and enclosing quotes are stripped. The
    // others, such as a=b and the path, check that ordinary marks pass unharmed.
    const std::u16string values[] = {
        u"plain text",
        u"a;b",
        u"#hash",
        u" leading",
        u"trailing ",
        u"\tboth\t",
        u"ends in \\",
        u"say \"hi\";",
        u"\"quoted\"",
        u"'single'",
        u"한국어 매크로 ; 끝",
        u"a=b",
        u"",
        u"C:\\path\\to",
        u"[YYYY]-[MM]-[DD] [WEEKDAY]",
        u"cr\rinside",
        u"ends in cr\r",
    };
    Settings settings;
    // The section must exist before the sets, since keys of a section the store lacks are not
    // written.
    ASSERT_TRUE(loadText(settings, "[macro]\n"));
    // All the values share one file, so one that spills over its line also damages its neighbour:
    // an unquoted "ends in \" would swallow the line of the next key.
    for (size_t i = 0; i < std::size(values); ++i) {
        settings.setString("macro:k" + std::to_string(i), values[i]);
    }
    ASSERT_TRUE(settings.save());
    Settings reloaded;
    ASSERT_TRUE(reloaded.load(u"\\t.ini")) << readHostFile("t.ini");
    for (size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(utf8(values[i]));
        EXPECT_EQ(reloaded.getString("macro:k" + std::to_string(i)), Value(values[i]));
    }
}

TEST_F(IniStoreTest, OnlyValuesThatNeedQuotesAreQuoted) {
    // Double quotes are the default, and single ones serve a value that holds double ones. A value
    // that needs quotes but holds both kinds is cut before whichever kind comes later: it's "x";
    // has ' at index 2 and " at index 5, so "it's " remains, in double quotes.
    const std::pair<const char16_t*, const char*> cases[] = {
        {u"plain", "= plain\n"},
        {u"a;b", "= \"a;b\"\n"},
        {u"say \"hi\" #1", "= 'say \"hi\" #1'\n"},
        {u"back\\", "= \"back\\\"\n"},
        {u"C:\\dir", "= C:\\dir\n"},
        {u"it's \"x\";", "= \"it's \"\n"},
        {u"'\"", "= \"'\"\n"},
    };
    for (const auto& [value, line] : cases) {
        SCOPED_TRACE(line);
        Settings settings;
        ASSERT_TRUE(loadText(settings, "[s]\n"));
        settings.setString("s:k", value);
        ASSERT_TRUE(settings.save());
        // The searched text runs from the equals sign to the line break, so stray quotes or
        // leftover characters on either side of the value make it fail.
        EXPECT_NE(readHostFile("t.ini").find(line), std::string::npos) << readHostFile("t.ini");
    }
}

TEST_F(IniStoreTest, TwoSavesWriteIdenticalFiles) {
    Settings settings;
    ASSERT_TRUE(loadText(settings, "[s]\nk = \"a;b\"\nm = 한글\n[t]\nx = 1\n"));
    ASSERT_TRUE(settings.save());
    std::string first = readHostFile("t.ini");
    // Saving must not alter the store, for instance by keeping the quotes that were added for the
    // file.
    ASSERT_TRUE(settings.save());
    EXPECT_EQ(readHostFile("t.ini"), first);
    Settings reloaded;
    ASSERT_TRUE(reloaded.load(u"\\t.ini"));
    ASSERT_TRUE(reloaded.save());
    EXPECT_EQ(readHostFile("t.ini"), first);
}

// A value too long for the loader's line limit is cut at a character so that the file loads.
TEST_F(IniStoreTest, LongValuesAreCutSoThatTheFileLoadsAgain) {
    // Each value exceeds the limit in its own way: 400 Korean letters take 1200 bytes at three
    // each, the semicolons also need room for quotes, and the x puts the four-byte emoji at
    // offsets 1, 5, 9 and so on.
    const std::pair<std::u16string, const char*> cases[] = {
        {std::u16string(400, u'가'), "korean"},
        {std::u16string(1500, u'a'), "ascii"},
        {std::u16string(1500, u';'), "quoted"},
        {u"x" + repeated(u"😀", 600), "surrogates"},
    };
    for (const auto& [value, name] : cases) {
        SCOPED_TRACE(name);
        Settings settings;
        ASSERT_TRUE(loadText(settings, "[macro]\nafter = kept\n"));
        settings.setString("Macro:macro.macro1", value);
        ASSERT_TRUE(settings.save());
        Settings reloaded;
        ASSERT_TRUE(reloaded.load(u"\\t.ini"));
        // The short key sits in the same section and is lost if the overlong line makes the whole
        // load fail.
        EXPECT_EQ(reloaded.getString("macro:after"), Value(u"kept"));
        Value back = reloaded.getString("macro:macro.macro1");
        ASSERT_TRUE(back.has_value());
        EXPECT_FALSE(back->empty());
        EXPECT_LT(back->size(), value.size());
        // What comes back must be an exact beginning of the original, and a replacement character
        // in it would mean the cut had split a character.
        EXPECT_EQ(value.compare(0, back->size(), *back), 0);
        EXPECT_EQ(back->find(u'\uFFFD'), std::u16string::npos);
        size_t line = config::valueOffsetOf("macro.macro1") + config::utf8Of(*back).size();
        EXPECT_LE(line, config::kMaxIniLineBytes);
        // The cut may not waste room either: at most seven bytes stay unused. That covers two
        // quotes plus up to three bytes of a four-byte character that did not fit whole.
        EXPECT_GT(line + 8, config::kMaxIniLineBytes);
    }
}

// Cut to fit its line, a value may come to end on a blank and need quotes though it holds both
// kinds: it is cut before the later kind, so the file holds exactly what loads back.
TEST_F(IniStoreTest, ACutThatEndsOnABlankKeepsTheBothQuotesRule) {
    size_t offset = config::valueOffsetOf("macro.macro1");
    // The room left for the value once two bytes are set aside for quotes.
    size_t kept = config::kMaxIniLineBytes - offset - 2;
    // The parts up to the blank add up to exactly kept bytes: 5 + (kept - 6) + 1. The blank is
    // thus the last byte that fits when quotes are counted, and the y's are what gets cut off.
    std::string value = "a\"b'c" + std::string(kept - 6, 'x') + " " + std::string(100, 'y');
    std::string saved = config::savedFormOf(value, offset);
    // The double quote is at index 1 and the single one at index 3, so the cut falls before index
    // 3. The three characters left need no quotes and are written bare.
    EXPECT_EQ(saved, "a\"b");
    Settings settings;
    ASSERT_TRUE(loadText(settings, "[macro]\n"));
    settings.setString("Macro:macro.macro1", config::utf16Of(value));
    ASSERT_TRUE(settings.save());
    Settings reloaded;
    ASSERT_TRUE(reloaded.load(u"\\t.ini"));
    EXPECT_EQ(reloaded.getString("macro:macro.macro1"),
              Value(config::utf16Of(config::loadedFormOf(saved))));
    EXPECT_NE(readHostFile("t.ini").find("= a\"b\n"), std::string::npos) << readHostFile("t.ini");
}

TEST_F(IniStoreTest, ALineBreakInAValueEndsIt) {
    Settings settings;
    ASSERT_TRUE(loadText(settings, "[s]\n"));
    // If the break were written out, the second part would become a line that is no key and the
    // file would not load. The \r goes with the \n it precedes, whereas a lone \r inside a value
    // is kept.
    settings.setString("s:k", u"first\r\nnot a key line");
    ASSERT_TRUE(settings.save());
    Settings reloaded;
    ASSERT_TRUE(reloaded.load(u"\\t.ini"));
    EXPECT_EQ(reloaded.getString("s:k"), Value(u"first"));
}

TEST_F(IniStoreTest, SaveReportsAFileThatCannotBeWritten) {
    std::filesystem::create_directory(hostOf("dir"));
    writeHostFile("dir/t.ini", "[s]\nk = 1\n");
    Settings settings;
    // The load has to succeed first, so that the later failure comes from writing and not from
    // having no store.
    ASSERT_TRUE(settings.load(u"\\dir\\t.ini"));
    std::filesystem::remove_all(hostOf("dir"));
    EXPECT_FALSE(settings.save());
    // Saving must not recreate the missing folder.
    EXPECT_FALSE(std::filesystem::exists(hostOf("dir")));
}

TEST_F(IniStoreTest, Utf8ConversionsAtTheBoundary) {
    // Each byte that belongs to no valid sequence becomes one U+FFFD, so the cut-off pair ea b0
    // and the overlong pair c0 af give two each. The literal with \xff is split because b is a hex
    // digit and would be read as part of the escape.
    const std::pair<std::string, std::u16string> decoded[] = {
        {"abc", u"abc"},
        {"\xea\xb0\x80", u"가"},
        {"\xf0\x9f\x98\x80", u"😀"},
        {"a\xff"
         "b",
         u"a\uFFFDb"},
        {"\xea\xb0", u"\uFFFD\uFFFD"},
        {"\xc0\xaf", u"\uFFFD\uFFFD"},
    };
    for (const auto& [bytes, text] : decoded) {
        EXPECT_EQ(config::utf16Of(bytes), text);
    }
    // The emoji's two surrogates must be joined into one four-byte sequence, not encoded
    // separately. A surrogate without its partner becomes ef bf bd, the UTF-8 form of U+FFFD.
    EXPECT_EQ(config::utf8Of(u"가😀"), "\xea\xb0\x80\xf0\x9f\x98\x80");
    EXPECT_EQ(config::utf8Of(std::u16string(1, u'\xD800')), "\xef\xbf\xbd");
}

}  // namespace
}  // namespace config_test
