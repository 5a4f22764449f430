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

    // 200-299
    {kIniValueNotHeldString, u"따옴표 두 가지(\" 와 ')를 함께 쓴 값은 저장할 수 없습니다."},
    {kIniKeptAsString, u"읽을 수 없던 설정 파일을 다른 이름으로 보관했습니다:"},
    {kIniUnreadableString, u"설정 파일을 읽을 수 없어 기본 설정을 사용합니다:"},
    {kIniRejectedLineString, u"잘못된 줄:"},
    {kIniTooLargeString, u"파일이 64KB보다 큽니다."},
    {kIniNotAFileString, u"일반 파일이 아닙니다."},

    // 300-399

    // 400-499

    // 500-599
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
