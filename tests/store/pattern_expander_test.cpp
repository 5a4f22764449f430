/*
 * Checks how a pattern such as "[YYYY]-[MM]" becomes text: which tokens are known, where the
 * output is cut, and when the clock is read. Every test goes through expanded(), which runs the
 * expander on a guarded buffer and returns the text up to its NUL. The clock is a function handed
 * to the expander, so a test sets the moment itself.
 */
#include "store/pattern_expander.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/text.h"

namespace {

SYSTEMTIME at(WORD year, WORD month, WORD day, WORD weekday, WORD hour, WORD minute, WORD second) {
    // SYSTEMTIME keeps the weekday between month and day, so the two arguments change places here;
    // the last 0 is the milliseconds.
    return {year, month, weekday, day, hour, minute, second, 0};
}

const SYSTEMTIME kThursday = at(2009, 11, 26, 4, 14, 5, 9);

PatternExpander fixedAt(SYSTEMTIME t) {
    return PatternExpander([t](SYSTEMTIME* out) { *out = t; });
}

std::u16string expanded(PatternExpander& e, std::u16string_view pattern, int capacity = 256,
                        LPCWSTR folder = nullptr) {
    // Eight spare characters follow the capacity. The first of them must still be '#' afterwards,
    // or the expander wrote too far.
    std::u16string buffer(static_cast<size_t>(capacity) + 8, u'#');
    // A string_view need not end in a NUL, but the expander reads up to one, hence the copy.
    std::u16string p(pattern);
    if (folder) {
        e.expandWithFolder(p.c_str(), folder, buffer.data(), capacity);
    } else {
        e.expand(p.c_str(), buffer.data(), capacity);
    }
    EXPECT_EQ(buffer[static_cast<size_t>(capacity)], u'#') << "wrote past the capacity";
    return std::u16string(buffer.c_str());
}

struct Case {
    std::u16string pattern;
    std::u16string result;
};

TEST(PatternExpander, WorkedExamplesWithTheFolderDiary) {
    // Tokens match exactly, including case, and one-letter tokens drop the leading zero: minute 5
    // is "05" for [mm] and "5" for [m]. Whatever is not a token stays as written, brackets
    // included.
    const Case cases[] = {
        {u"[YYYY]-[MM]-[DD] [WEEKDAY]", u"2009-11-26 Thursday"},
        {u"[hh]:[mm]:[ss]", u"14:05:09"},
        {u"[M]/[D] [h]:[m]:[s]", u"11/26 14:5:9"},
        {u"[YY][MM][DD]-[FOLDER]", u"091126-Diary"},
        {u"memo [x] [YYYY", u"memo [x] [YYYY"},
        {u"", u""},
        {u"plain text ] here", u"plain text ] here"},
        {u"[]", u"[]"},
        {u"[Folder]", u"[Folder]"},
        {u"[FOLDER]", u"Diary"},
        {u"[[YYYY]", u"[[YYYY]"},
        {u"[Mon] [YYY] [H] [S] [yyyy] [dd]", u"[Mon] [YYY] [H] [S] [yyyy] [dd]"},
        {u"[hh][hh]", u"1414"},
        {u"[WEEKDAY], [DD]", u"Thursday, 26"},
        {u"[", u"["},
        {u"a[b", u"a[b"},
    };
    PatternExpander e = fixedAt(kThursday);
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.pattern));
        EXPECT_EQ(expanded(e, c.pattern, 256, u"Diary"), c.result);
    }
}

TEST(PatternExpander, FieldsAtOtherMoments) {
    struct Moment {
        SYSTEMTIME time;
        std::u16string pattern;
        std::u16string result;
    };
    // A year below 1000 is padded with a space and not a zero, so 987 gives " 987".
    const Moment cases[] = {
        {at(2009, 3, 1, 0, 9, 0, 0), u"[M] [MM] [h] [hh]", u"3 03 9 09"},
        {at(2009, 3, 1, 0, 0, 0, 0), u"[h]", u"0"},
        {at(2009, 11, 25, 3, 0, 0, 0), u"[WEEKDAY], [DD]", u"Wednesday, 25"},
        {at(2000, 1, 2, 0, 0, 0, 0), u"[YY]", u"00"},
        {at(987, 1, 2, 6, 0, 0, 0), u"[YYYY] [WEEKDAY]", u" 987 Saturday"},
        {at(2024, 12, 31, 1, 23, 59, 58), u"[D] [s] [m]", u"31 58 59"},
    };
    for (const Moment& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.pattern));
        PatternExpander e = fixedAt(c.time);
        EXPECT_EQ(expanded(e, c.pattern), c.result);
    }
}

TEST(PatternExpander, TheOutputLimitCutsEverythingAtCapacity) {
    PatternExpander e = fixedAt(kThursday);
    const std::u16string hundred(100, u'x');
    // The capacity counts the closing NUL, so 64 leaves room for 63 characters.
    EXPECT_EQ(expanded(e, hundred, 64), std::u16string(63, u'x'));
    struct Limited {
        std::u16string pattern;
        int capacity;
        std::u16string result;
        const char16_t* folder = u"Diary";
    };
    // Tokens and text may be cut in the middle: with capacity 6, "ab" leaves three places, which
    // take "Thu" of "Thursday". In the last case "a" and "b" fill two of three places, and the
    // emoji needs two, so one stays unused.
    const Limited cases[] = {
        {u"ab[WEEKDAY]", 6, u"abThu"},
        {u"[YYYY]", 3, u"20"},
        {u"[FOLDER]", 4, u"Dia"},
        {u"x[unknown]", 5, u"x[un"},
        {u"ab[YYYY", 4, u"ab["},
        {u"abc", 1, u""},
        // A surrogate pair that does not fit is left out whole, in text and in an expansion.
        {u"ab😀c", 4, u"ab"},
        {u"ab😀c", 5, u"ab😀"},
        {u"a[FOLDER]", 4, u"ab", u"b😀"},
    };
    for (const Limited& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.pattern));
        EXPECT_EQ(expanded(e, c.pattern, c.capacity, c.folder), c.result);
    }
}

TEST(PatternExpander, RunsLongerThanTheTokenBufferAreCopiedAsText) {
    PatternExpander e = fixedAt(kThursday);
    const std::u16string longRun = u"[" + std::u16string(40, u'Y') + u"]";
    // Only the long run is plain text; reading goes on normally after it, and [YY] still becomes
    // 09.
    EXPECT_EQ(expanded(e, longRun + u"[YY]"), longRun + u"09");
    EXPECT_EQ(expanded(e, longRun, 10), longRun.substr(0, 9));
    // 31 characters with both brackets still fit the token buffer: looked up, not a token.
    const std::u16string longest = u"[" + std::u16string(29, u'M') + u"]";
    EXPECT_EQ(expanded(e, longest), longest);
}

TEST(PatternExpander, TheFolderNameLivesOnlyForItsCall) {
    PatternExpander e = fixedAt(kThursday);
    EXPECT_EQ(expanded(e, u"[FOLDER]/[YY]", 64, u"[YYYY] Diary"), u"[YYYY] Diary/09")
        << "an expansion is never rescanned";
    // The folder name of the call before must not linger: without one, [FOLDER] gives nothing.
    EXPECT_EQ(expanded(e, u"<[FOLDER]>"), u"<>");
    EXPECT_EQ(expanded(e, u"<[FOLDER]>", 64, u"ROOT"), u"<ROOT>");
}

TEST(PatternExpander, OneInstantForAllTokensOfACall) {
    // The clock moves on by a second at every reading.
    int readings = 0;
    PatternExpander e([&readings](SYSTEMTIME* out) {
        *out = at(2009, 11, 26, 4, 23, 59, 59);
        // Readings alternate between the last second of the 26th and midnight of the 27th, so a
        // call that read the clock twice would mix the two days.
        if (readings++ % 2) *out = at(2009, 11, 27, 5, 0, 0, 0);
    });
    EXPECT_EQ(expanded(e, u"[DD] [WEEKDAY] [hh]:[mm]:[ss] [DD]"), u"26 Thursday 23:59:59 26");
    EXPECT_EQ(readings, 1);
    EXPECT_EQ(expanded(e, u"[DD] [WEEKDAY] [hh]:[mm]:[ss] [DD]"), u"27 Friday 00:00:00 27");
    EXPECT_EQ(expanded(e, u"no tokens"), u"no tokens");
    // The third reading belongs to the call whose pattern has no tokens.
    EXPECT_EQ(readings, 3) << "the clock is read by every call";
}

}  // namespace
