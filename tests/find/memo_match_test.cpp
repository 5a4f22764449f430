// The bytes of a memo judged in the encoding the reader takes it in: never a memo missed that
// the reader would find the text in, and no candidate where the bytes settle it.
#include "find/memo_match.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "find/text_search.h"
#include "find/writer_match.h"
#include "platform/api/platform.h"
#include "store/memo_store.h"
#include "tests/support/temp_device_root.h"

namespace {

// 가 is EA B0 80 in UTF-8 and B0 A1 in code page 949; 나 is EB 82 98 and B3 AA.
const std::string kGaUtf8 = "\xEA\xB0\x80", kNaUtf8 = "\xEB\x82\x98";
const std::string kGaCp = "\xB0\xA1", kNaCp = "\xB3\xAA";

std::string utf16le(std::u16string_view text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

std::string utf16be(std::u16string_view text) {
    std::string bytes = "\xFE\xFF";
    for (char16_t c : text) {
        bytes += static_cast<char>(c >> 8);
        bytes += static_cast<char>(c & 0xFF);
    }
    return bytes;
}

struct Case {
    const char* name;
    std::string bytes;
    std::u16string searched;
    bool mayHold;
};

// The memo as the reader reads it.
std::u16string readerText(const testing_support::TempDeviceRoot& device, const std::string& bytes) {
    device.writeHostFile("memo.txt", bytes);
    std::vector<WCHAR> text(kMemoCapacity);
    EXPECT_EQ(MemoStore::readMemo(u"\\memo.txt", text.data()), 0);
    return text.data();
}

bool holds(const std::u16string& text, const std::u16string& searched) {
    return findForward(text, 0, searched).has_value();
}

TEST(MemoMatch, JudgesTheBytesInTheirOwnEncoding) {
    testing_support::TempDeviceRoot device;
    const Case cases[] = {
        {"ascii in utf-8", "a word here", u"word", true},
        {"ascii absent", "a ward here", u"word", false},
        {"case counts", "a Word here", u"word", false},
        {"hangul in utf-8", "x" + kGaUtf8 + kNaUtf8, u"가나", true},
        {"hangul absent in utf-8", kNaUtf8 + kGaUtf8, u"가나", false},
        {"hangul in code page 949", "x" + kGaCp + kNaCp + "\xFF", u"가나", true},
        {"hangul absent in code page 949", kNaCp + kGaCp, u"가나", false},
        {"a code page match that starts on a trail byte is only a candidate", "\xB0" + kGaCp, u"가",
         true},
        {"utf-8 with its mark", "\xEF\xBB\xBF" + kGaUtf8, u"가", true},
        {"utf-8 with its mark, absent", "\xEF\xBB\xBF" + kNaUtf8, u"가", false},
        {"utf-16 little endian", utf16le(u"ab가c"), u"가c", true},
        {"utf-16 little endian, absent", utf16le(u"ab가c"), u"c가", false},
        {"utf-16 at an odd offset is no match", utf16le(u"\u6100\u0062"), u"a", false},
        {"utf-16 big endian", utf16be(u"x나"), u"나", true},
        {"utf-16 big endian, absent", utf16be(u"x나"), u"가", false},
        {"a pair in utf-8", "x\xF0\x9F\x98\x80y", u"\U0001F600y", true},
        {"a pair absent", "x\xF0\x9F\x98\x81y", u"\U0001F600", false},
        {"a pair in utf-16", utf16le(u"x\U0001F600"), u"\U0001F600", true},
        {"half a pair matches half of one: decided by reading", "x\xF0\x9F\x98\x80", u"\xD83D",
         true},
        {"a line end is decided by reading", "a\nb", u"a\r\nb", true},
        {"the empty text is in every memo", "abc", u"", true},
        {"a NUL: decided by reading", std::string("ab\0cd\nef", 8), u"bef", true},
        {"a NUL unit in utf-16: decided by reading", utf16le(std::u16string(u"ab\0c\nd", 6)), u"bd",
         true},
        {"an emoji cannot be in code page 949", "x\xB0\xA1", u"\U0001F600", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EncodedSearch search = encodeSearch(c.searched);
        EXPECT_EQ(mayHold(c.bytes, search), c.mayHold);
        // The reader never finds what the bytes ruled out.
        if (!c.mayHold) {
            EXPECT_FALSE(holds(readerText(device, c.bytes), c.searched));
        }
    }
}

// Every text made of a few pieces, in every encoding the reader takes: the judgement never
// rules out a memo in which the reader finds the text.
TEST(MemoMatch, NeverRulesOutWhatTheReaderFinds) {
    testing_support::TempDeviceRoot device;
    const std::vector<std::string> pieces = {
        "a", "b", kGaUtf8, kGaCp, "\xB0", "\n", "\r\n", "\xF0\x9F\x98\x80", "\xEF\xBF\xBD", "\x80"};
    const std::vector<std::u16string> searched = {
        u"a", u"ab", u"가", u"a가", u"\U0001F600", u"b\r\na", u"\uFFFD", u"가b", u"\xD83D"};
    int found = 0;
    for (const std::string& x : pieces) {
        for (const std::string& y : pieces) {
            for (const std::string& z : pieces) {
                std::string bytes = x + y + z;
                std::u16string text = readerText(device, bytes);
                for (const std::u16string& s : searched) {
                    if (!holds(text, s)) continue;
                    ++found;
                    SCOPED_TRACE(testing::Message() << "bytes of " << bytes.size());
                    EXPECT_TRUE(mayHold(bytes, encodeSearch(s)));
                }
            }
        }
    }
    EXPECT_GT(found, 100);
}

// The code page the matcher trusts: every character that its bytes decode to, but U+FFFD for
// what is not a character there, has exactly those bytes as its own form.
TEST(MemoMatch, CodePageCharactersHaveOneForm) {
    auto decode = [](const std::string& bytes) {
        WCHAR out[4] = {};
        int n =
            MultiByteToWideChar(CP_KOREAN, 0, bytes.data(), static_cast<int>(bytes.size()), out, 4);
        return std::u16string(out, static_cast<size_t>(n));
    };
    int checked = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x41; trail <= 0xFE; ++trail) {
            std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
            std::u16string text = decode(bytes);
            if (text.size() != 1 || text[0] == u'\uFFFD') continue;
            char back[4] = {};
            BOOL usedDefault = FALSE;
            int n =
                WideCharToMultiByte(CP_KOREAN, 0, text.data(), 1, back, 4, nullptr, &usedDefault);
            ASSERT_FALSE(usedDefault) << lead << " " << trail;
            ASSERT_EQ(std::string(back, static_cast<size_t>(n)), bytes) << lead << " " << trail;
            ++checked;
        }
    }
    EXPECT_GT(checked, 17000);  // the Hangul syllables and the symbols and Hanja of the page
    BOOL usedDefault = FALSE;
    WideCharToMultiByte(CP_KOREAN, 0, u"\uFFFD", 1, nullptr, 0, nullptr, &usedDefault);
    EXPECT_TRUE(usedDefault);
}

}  // namespace

// 한 composed (ED 95 9C) and decomposed into jamo (E1 84 92, E1 85 A1, E1 86 AB).
const std::string kHanUtf8 = "\xED\x95\x9C";
const std::string kHanJamoUtf8 = "\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB";

TEST(MemoMatch, WriterSearchTakesEitherFormAndAnyCase) {
    struct WriterCase {
        const char* name;
        std::string bytes;
        std::u16string searched;
        bool caseSensitive;
        bool mayHold;
    };
    const WriterCase cases[] = {
        {"case ignored", "a Word here", u"word", false, true},
        {"case asked", "a Word here", u"word", true, false},
        {"absent in any case", "a ward", u"WORD", false, false},
        {"composed query, decomposed bytes", "x" + kHanJamoUtf8, u"한", false, true},
        {"decomposed query, composed bytes", "x" + kHanUtf8, u"\u1112\u1161\u11AB", false, true},
        {"absent in both forms", "x" + kGaUtf8, u"한", false, false},
        {"decomposed query, code page bytes", "x" + kGaCp + "\xFF", u"\u1100\u1161", false, true},
        {"letters beyond ASCII with case: read", "\xC3\x89", u"\u00E9", false, true},
        {"initial consonants: read", "x" + kHanUtf8, u"ㅎ", false, true},
        {"utf-16: read", utf16le(u"abc"), u"x", false, true},
        {"another encoding: read", "caf\xE9 au lait", u"caf\u00E9", false, true},
        {"another encoding, an ASCII word absent", "caf\xE9 au lait", u"tea", false, false},
        {"utf-8 without the word", "caf\xC3\xA9", u"th\u00E9", true, false},
    };
    for (const WriterCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mayHold(c.bytes, encodeWriterSearch(c.searched, c.caseSensitive)), c.mayHold);
    }
}

// Pieces in both forms and cases: the judgement never rules out a memo where the writer's
// match finds the text as the reader reads it.
TEST(MemoMatch, WriterSearchNeverRulesOutAMatch) {
    testing_support::TempDeviceRoot device;
    const std::vector<std::string> pieces = {"a", "B", kHanUtf8, kHanJamoUtf8, kGaCp, "\n", "\xB0"};
    const std::vector<std::u16string> searched = {u"b",   u"Ab", u"한", u"\u1112\u1161\u11AB",
                                                  u"a한", u"가", u"ㅎ"};
    int found = 0;
    for (const std::string& x : pieces) {
        for (const std::string& y : pieces) {
            std::string bytes = x + y;
            std::u16string text = readerText(device, bytes);
            for (const std::u16string& s : searched) {
                for (bool caseSensitive : {false, true}) {
                    if (!WriterQuery(s, caseSensitive).findIn(text)) continue;
                    ++found;
                    SCOPED_TRACE(testing::Message() << "bytes of " << bytes.size());
                    EXPECT_TRUE(mayHold(bytes, encodeWriterSearch(s, caseSensitive)));
                }
            }
        }
    }
    EXPECT_GT(found, 20);
}
