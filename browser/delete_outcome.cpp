/*
 * Builds the warning for a failed delete: a fixed text with the failed path, then on a second line
 * the reason, in words for three errors and with the error's number for the others.
 */
#include "browser/delete_outcome.h"

#include "platform/api/window.h"
#include "resources/program_strings.h"
#include "resources/string_ids.h"

namespace delete_outcome {

namespace {
std::u16string reasonOf(DWORD error) {
    switch (error) {
        case ERROR_ACCESS_DENIED:
            return std::u16string(programString(kErrorDeniedString));
        case ERROR_DIR_NOT_EMPTY:
            return std::u16string(programString(kErrorNotEmptyString));
        case ERROR_DISK_FULL:
            return std::u16string(programString(kErrorDiskFullString));
        default: {
            // The digits are ASCII, so each char widens to the same UTF-16 unit: error 32 ends the
            // text with a space and 32.
            std::string number = std::to_string(error);
            return std::u16string(programString(kErrorOtherString)) + u" " +
                   std::u16string(number.begin(), number.end());
        }
    }
}
}  // namespace

std::u16string failureText(const DeleteResult& result) {
    return std::u16string(programString(kDeleteFailedString)) + u" " + result.failedPath + u"\n" +
           reasonOf(result.error);
}

}  // namespace delete_outcome
