/*
 * Keeps the program's messages in one constant table, each under its numeric id, and gives them
 * out all together or one by id. Both functions return views of the table, not copies, so the
 * results stay valid while the program runs. A text with %1 or %2 comes out with those marks still
 * in it, and the caller has to fill them in.
 */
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
    {kOpenTooLargeString, u"파일이 너무 커서 읽을 수 없습니다."},
    {kOpenHoldsNulString, u"파일을 열 수 없습니다."},
    {kOpenNotMemoString, u"읽을 수 있는 파일이 아닙니다."},
    {kSaveFailedString, u"파일을 저장하지 못했습니다."},
    {kChangedOnDiskString, u"다른 프로그램이 파일을 바꾸었습니다. 덮어쓸까요?"},
    {kUnsavedQuestionString, u"저장하지 않았습니다. 저장하고 닫습니까?"},
    {kPreviewTooLargeString, u"=== 파일이 너무 커서 읽을 수 없습니다. ==="},
    {kDeleteQuestionString, u"정말 삭제하시겠습니까?"},
    {kDeleteCaptionString, u"확인"},
    {kRootDeleteString, u"최상위 폴더는 삭제할 수 없습니다."},
    {kRootDeleteCaptionString, u"경고"},
    {kFindWrapToStartString, u"검색이 완료되었습니다. 처음부터 다시 찾으시겠습니까?"},
    {kFindWrapToEndString, u"검색이 완료되었습니다. 마지막부터 다시 찾으시겠습니까?"},
    {kOptionsSaveQuestionString, u"저장합니까?"},
    {kOptionsSavedString, u"설정이 저장되었습니다.\n다음 실행에 반영됩니다."},
    {kOptionsFolderTooLongString, u"폴더 이름이 너무 깁니다."},
    {kOptionsNotSavedString, u"설정을 저장하지 못했습니다."},

    // 200-299
    {kIniValueNotHeldString, u"큰따옴표와 작은따옴표를 함께 쓴 값은 저장할 수 없습니다."},
    {kIniKeptAsString, u"읽을 수 없던 설정 파일을 다른 이름으로 보관했습니다:"},
    {kIniUnreadableString, u"설정 파일을 읽을 수 없어 기본 설정을 사용합니다:"},
    {kIniRejectedLineString, u"잘못된 줄:"},
    {kIniTooLargeString, u"파일이 64KB보다 큽니다."},
    {kIniNotAFileString, u"일반 파일이 아닙니다."},

    // 300-399

    // 400-499
    {kChangedOnDiskNotice, u"다른 프로그램이 이 메모 파일을 바꾸었습니다."},
    {kGoneFromDiskNotice, u"메모 파일이 지워지거나 옮겨졌습니다. 글은 그대로 있습니다."},
    {kWatchLimitNotice, u"폴더가 너무 많아 바뀐 것을 다 볼 수 없습니다. 새로 고침을 쓰십시오."},
    {kOutsideMemoRootNotice, u"메모 폴더 밖의 파일이라 열지 않았습니다."},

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

// Searches from the top and stops at the first match, so it does not rely on the order by number,
// and a second entry with the same id would not be found.
std::u16string_view programString(int id) {
    auto it = std::find_if(std::begin(kStrings), std::end(kStrings),
                           [id](const ProgramString& s) { return s.id == id; });
    // An unknown id gives an empty view whose data() is null, not an error.
    return it == std::end(kStrings) ? std::u16string_view() : std::u16string_view(it->text.text);
}
