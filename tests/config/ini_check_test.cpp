// What the loader rejects, found where it is; and values the INI cannot hold whole.
#include "config/ini_check.h"

#include <gtest/gtest.h>

#include <string>

#include "config/ini_problem_text.h"
#include "platform/api/window.h"

namespace {

// Lines are counted from 1, comments and blank lines included, and an accepted text gives no
// number.
TEST(IniCheck, TheFirstLineTheLoaderRejects) {
    struct Case {
        std::string bytes;
        std::optional<int> line;
    };
    // A backslash at the end of a line carries the value over, so the bare "two" after it is
    // accepted, while "stray" on a line of its own is not.
    const Case cases[] = {
        {"", std::nullopt},
        {"; comment\n# too\n\n[Section]\nkey = value\nempty =\n", std::nullopt},
        {"[a]\nkey = one \\\ntwo\n", std::nullopt},
        {"[a]\nkey value\n", 2},
        {"[a]\n= value\n", 2},
        {"[a]\nk = " + std::string(2000, 'x') + "\n", 2},
        {"[a]\nk = 1\r\nstray\r\n", 3},
    };
    for (const Case& c : cases) {
        // Cut to 40 bytes to keep the 2000-character value out of the trace.
        SCOPED_TRACE(c.bytes.substr(0, 40));
        EXPECT_EQ(config::firstRejectedLine(c.bytes), c.line);
    }
}

// Both quote kinds are held when nothing forces quoting, as in it's "q"; the semicolon is what
// makes the first value fail.
TEST(IniCheck, AValueHoldingBothQuoteKindsWhereItNeedsQuotesIsNotHeld) {
    EXPECT_FALSE(config::iniHoldsWhole("macro.date", "x; it's \"q\""));
    EXPECT_FALSE(config::iniHoldsWhole("macro.date", "two\nlines"));
    EXPECT_TRUE(config::iniHoldsWhole("macro.date", "x; it's q"));
    EXPECT_TRUE(config::iniHoldsWhole("macro.date", "it's \"q\""));
    EXPECT_TRUE(config::iniHoldsWhole("macro.date", " padded "));
}

}  // namespace

namespace {

// The third line depends on the problem: a line number if there is one, the size limit for a file
// too large, otherwise nothing.
TEST(IniProblemText, SaysWhichFileAndWhyOnce) {
    EXPECT_EQ(config::iniProblemText({u"\\a.ini", ERROR_INVALID_DATA, 4}),
              u"설정 파일을 읽을 수 없어 기본 설정을 사용합니다:\n\\a.ini\n잘못된 줄: 4");
    EXPECT_EQ(
        config::iniProblemText({u"\\a.ini", ERROR_FILE_TOO_LARGE, std::nullopt}),
        u"설정 파일을 읽을 수 없어 기본 설정을 사용합니다:\n\\a.ini\n파일이 64KB보다 큽니다.");
    EXPECT_EQ(config::iniProblemText({u"\\a.ini", ERROR_INVALID_DATA, std::nullopt}),
              u"설정 파일을 읽을 수 없어 기본 설정을 사용합니다:\n\\a.ini");
}

}  // namespace
