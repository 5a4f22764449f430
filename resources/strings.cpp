#include <algorithm>
#include <iterator>

#include "resources/program_strings.h"
#include "resources/string_ids.h"

namespace {
// Ordered by number, one block per area as in string_ids.h.
const ProgramString kStrings[] = {
    {kTitleString, u"Brenquil"},
    {kClassNameString, u"BRENQUIL"},

    // 100-199
    {kPreviewTooLargeString, u"=== 파일이 너무 커서 읽을 수 없습니다. ==="},
    {kDeleteQuestionString, u"정말 삭제하시겠습니까?"},
    {kDeleteCaptionString, u"확인"},
    {kRootDeleteString, u"최상위 폴더는 삭제할 수 없습니다."},
    {kRootDeleteCaptionString, u"경고"},

    // 200-299

    // 300-399

    // 400-499

    // 500-599
    {kMemosLookedAtString, u"메모 %1/%2"},
    {kFindAllSearchingString, u"찾는 중… 메모 %1개"},
    {kFindAllFoundString, u"메모 %1개를 찾았습니다."},
    {kFindAllNoneString, u"찾는 메모가 없습니다."},
    {kFindAllTooLargeString, u" 너무 큰 메모 %1개는 건너뛰었습니다."},
};
}  // namespace

std::span<const ProgramString> programStrings() {
    return kStrings;
}

std::u16string_view programString(int id) {
    auto it = std::find_if(std::begin(kStrings), std::end(kStrings),
                           [id](const ProgramString& s) { return s.id == id; });
    return it == std::end(kStrings) ? std::u16string_view() : std::u16string_view(it->text.text);
}
