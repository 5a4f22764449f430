// The matching of the searches over memos, as tables: case, normalization both ways with the
// match in the original's positions, initial consonants, and whole characters only.
#include "find/writer_match.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Checks WriterQuery, which searches a text for a query, against tables of rows run through one
// shared loop. A row gives the text, the query, the case flag and the range expected, or nullopt
// when nothing may match. Ranges are half open and count UTF-16 units of the text as stored, so a
// match in decomposed text can be longer than the query that found it. The tables cover case,
// normalization, character boundaries and initial consonants; two further tests check a length
// limit and the initials-only answer.
struct Case {
    const char* name;
    std::u16string text;
    std::u16string query;
    bool caseSensitive;
    std::optional<TextRange> found;
};

// 한글 written composed and decomposed into conjoining jamo, as another system names files.
const std::u16string kComposed = u"한글";
// Three jamo make each syllable, so these six units equal the two of the composed form: the first
// syllable covers 0 to 3, the second 3 to 6.
const std::u16string kDecomposed = u"\u1112\u1161\u11AB\u1100\u1173\u11AF";
// é composed and as e with a combining acute.
const std::u16string kCafeComposed = u"caf\u00E9";
const std::u16string kCafeDecomposed = u"cafe\u0301";

// The trace adds the row's name to a failure, as the rows of every table are checked on the same
// line.
void expectCases(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->name);
        EXPECT_EQ(WriterQuery(c->query, c->caseSensitive).findIn(c->text), c->found);
    }
}

TEST(WriterMatch, CaseIsIgnoredUnlessAsked) {
    const Case cases[] = {
        {"upper query, lower text", u"an apple", u"APPLE", false, TextRange{3, 8}},
        {"lower query, upper text", u"AN APPLE", u"apple", false, TextRange{3, 8}},
        {"asked: differs", u"AN APPLE", u"apple", true, std::nullopt},
        {"asked: same", u"an apple", u"apple", true, TextRange{3, 8}},
        {"beyond ASCII", u"\u00C9cole", u"\u00E9cole", false, TextRange{0, 5}},
        {"beyond ASCII, asked", u"\u00C9cole", u"\u00E9cole", true, std::nullopt},
        {"greek", u"\u039A\u0391\u039B\u039F", u"\u03BA\u03B1\u03BB\u03BF", false, TextRange{0, 4}},
    };
    expectCases(std::begin(cases), std::end(cases));
}

TEST(WriterMatch, NormalizationIsIgnoredBothWays) {
    // The prefix takes two units and the jamo six, so the two-unit query must report 2 to 8; a
    // range built from the query's length would end at 4.
    const std::u16string decomposedLine = u"x " + kDecomposed + u" y";
    const Case cases[] = {
        {"composed query, decomposed text", decomposedLine, kComposed, false, TextRange{2, 8}},
        {"decomposed query, composed text", u"x 한글 y", kDecomposed, false, TextRange{2, 4}},
        {"same forms", u"x 한글 y", kComposed, false, TextRange{2, 4}},
        {"one decomposed syllable", kDecomposed, u"글", false, TextRange{3, 6}},
        {"latin composed query", kCafeDecomposed, kCafeComposed, false, TextRange{0, 5}},
        {"latin decomposed query", kCafeComposed, kCafeDecomposed, false, TextRange{0, 4}},
        {"latin, case asked", u"CAFE\u0301", kCafeComposed, true, std::nullopt},
        {"latin, case ignored", u"CAFE\u0301", kCafeComposed, false, TextRange{0, 5}},
    };
    expectCases(std::begin(cases), std::end(cases));
}

TEST(WriterMatch, MatchesCoverWholeCharacters) {
    // Decomposed, 한 begins with the jamo of 하, so comparing units alone would match there. In 한하
    // the search must go past that false start and report 1 to 2.
    const Case cases[] = {
        {"syllable prefix is no match", u"한글", u"하", false, std::nullopt},
        {"decomposed syllable prefix", kDecomposed, u"하", false, std::nullopt},
        {"base letter before a mark", kCafeDecomposed, u"cafe", false, std::nullopt},
        {"base letter of a composed one", kCafeComposed, u"cafe", false, std::nullopt},
        {"a later whole one", u"하한하", u"하", false, TextRange{0, 1}},
        {"after a prefix", u"한하", u"하", false, TextRange{1, 2}},
        {"a pair", u"x\U0001F600y", u"\U0001F600y", false, TextRange{1, 4}},
        {"empty query finds nothing", u"abc", u"", false, std::nullopt},
    };
    expectCases(std::begin(cases), std::end(cases));
}

TEST(WriterMatch, InitialConsonantsMatchSyllables) {
    // A query made only of initial letters matches syllables by their first consonant: ㅎㄱ finds 한국
    // inside 대한국민, at 1 to 3. A full syllable in the query, as in 한ㄱ, turns this off.
    const Case cases[] = {
        {"two initials", u"나는 한글을", u"ㅎㄱ", false, TextRange{3, 5}},
        {"another word", u"대한국민", u"ㅎㄱ", false, TextRange{1, 3}},
        {"decomposed text", u"x" + kDecomposed, u"ㅎㄱ", false, TextRange{1, 7}},
        {"the letters themselves", u"ㅋㅋ ㅎㄱ", u"ㅎㄱ", false, TextRange{3, 5}},
        {"the earlier of letters and syllables", u"한글 ㅎㄱ", u"ㅎㄱ", false, TextRange{0, 2}},
        {"order counts", u"글한", u"ㅎㄱ", false, std::nullopt},
        {"a gap breaks it", u"한 글", u"ㅎㄱ", false, std::nullopt},
        {"one initial", u"가나다", u"ㄴ", false, TextRange{1, 2}},
        {"double initial", u"빨리", u"ㅃㄹ", false, TextRange{0, 2}},
        {"a syllable in the query: as typed", u"한국 한글", u"한ㄱ", false, std::nullopt},
        {"a full syllable query", u"한국 한글", u"한글", false, TextRange{3, 5}},
        {"a cluster letter begins no syllable", u"값", u"ㅄ", false, std::nullopt},
    };
    expectCases(std::begin(cases), std::end(cases));
}

TEST(WriterMatch, OnlyTheUsedPartOfALongQuery) {
    // The query holds 256 units and the text 255, so a match is possible only because the last
    // unit, b, is left out of the search.
    std::u16string text = std::u16string(255, u'a');
    std::u16string query = text + u"b";
    EXPECT_EQ(WriterQuery(query, false).findIn(text), (TextRange{0, 255}));
}

TEST(WriterMatch, InitialsOnlyIsTold) {
    EXPECT_TRUE(WriterQuery(u"ㅎㄱ", false).initialsOnly());
    EXPECT_FALSE(WriterQuery(u"한ㄱ", false).initialsOnly());
    EXPECT_FALSE(WriterQuery(u"ㅎ ㄱ", false).initialsOnly());
    EXPECT_FALSE(WriterQuery(u"", false).initialsOnly());
}

}  // namespace
