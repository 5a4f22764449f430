/*
 * Writes numbers as decimal digits and puts them into a pattern where its markers stand.
 */
#include "find/numbered_text.h"

std::u16string decimal(std::size_t n) {
    std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string withNumbers(std::u16string_view pattern,
                           std::initializer_list<std::size_t> numbers) {
    std::u16string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char16_t next = i + 1 < pattern.size() ? pattern[i + 1] : u'\0';
        auto which = static_cast<size_t>(next - u'1');
        // One digit is read, so %12 gives the first number and then a 2; with two numbers given,
        // %3 stays as written.
        if (pattern[i] == u'%' && next >= u'1' && which < numbers.size()) {
            out += decimal(numbers.begin()[which]);
            ++i;
            continue;
        }
        out += pattern[i];
    }
    return out;
}
