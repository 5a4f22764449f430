/*
 * Repeats one block of mixed markup until there is enough text, then cuts it to exactly
 * kFullMemoLength.
 */
#include "tests/support/full_memo.h"

namespace testing_support {

std::u16string fullMemo() {
    const std::u16string block =
        u"= 회의록 Meeting notes =\r\n"
        u"== 둘째 Second level ==\r\n"
        u"Plain text with **bold**, //italic//, __underline__ and --strike-- in one line, "
        u"and **bold //both// bold** nested spans.\r\n"
        u"한국어 문장이 길게 이어지면 공백이 없어도 글자 사이에서 줄이 바뀝니다. "
        u"오늘은 날씨가 맑고 바람이 조금 불었습니다.\r\n"
        u"* 첫째 항목 first item\r\n"
        u"** 둘째 단계 second level item that is long enough to wrap at least once\r\n"
        u"# 하나 one\r\n"
        u"# 둘 two with **굵은 글씨** inside\r\n"
        u"## 둘-가 two-a\r\n"
        u"### 셋째 depth three\r\n"
        u"=== 셋째 제목 ===\r\n"
        u"Unmatched **markers stay text, and ***triple*** ones too.\r\n"
        u"\r\n";
    std::u16string memo;
    while (memo.size() < kFullMemoLength) memo += block;
    // The length counts UTF-16 units, and the cut may fall inside a line or a markup span. It
    // splits no character, as each one in the block takes a single unit.
    memo.resize(kFullMemoLength);
    return memo;
}

}  // namespace testing_support
