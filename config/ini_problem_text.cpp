/*
 * Puts the user's messages together from program strings, one row each for the headline, the path
 * and, where one is known, the reason.
 */
#include "config/ini_problem_text.h"

#include "platform/api/window.h"
#include "resources/program_strings.h"
#include "resources/string_ids.h"

namespace config {

namespace {
std::u16string digitsOf(int n) {
    std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string reasonOf(const IniLoadProblem& problem) {
    switch (problem.error) {
        case ERROR_INVALID_DATA:
            // There is no line when the file could not be read again or the second look found
            // nothing to reject; the empty reason then leaves out the third row.
            if (!problem.line) return u"";
            return std::u16string(programString(kIniRejectedLineString)) + u" " +
                   digitsOf(*problem.line);
        case ERROR_FILE_TOO_LARGE:
            return std::u16string(programString(kIniTooLargeString));
        default:
            return std::u16string(programString(kIniNotAFileString));
    }
}
}  // namespace

std::u16string iniProblemText(const IniLoadProblem& problem) {
    std::u16string text =
        std::u16string(programString(kIniUnreadableString)) + u"\n" + problem.path;
    std::u16string reason = reasonOf(problem);
    return reason.empty() ? text : text + u"\n" + reason;
}

std::u16string iniKeptText(std::u16string_view keptAs) {
    return std::u16string(programString(kIniKeptAsString)) + u"\n" + std::u16string(keptAs);
}

}  // namespace config
