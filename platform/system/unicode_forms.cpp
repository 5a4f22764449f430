// Normalization forms, lowercasing and character classes from ICU, as the search over memos
// needs them.
#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/utf16.h>

#include "platform/api/system.h"

namespace {
using NormalizerGetter = const UNormalizer2* (*)(UErrorCode*);

// A form outside these four gives a null getter, which normalizerFor passes on as a null
// normalizer and NormalizeString reports as 0.
NormalizerGetter getterFor(NORM_FORM form) {
    switch (form) {
        case NormalizationC:
            return unorm2_getNFCInstance;
        case NormalizationD:
            return unorm2_getNFDInstance;
        case NormalizationKC:
            return unorm2_getNFKCInstance;
        case NormalizationKD:
            return unorm2_getNFKDInstance;
        default:
            return nullptr;
    }
}

// The instance belongs to ICU and is shared, so it must not be closed here or by a caller.
const UNormalizer2* normalizerFor(NORM_FORM form) {
    NormalizerGetter getter = getterFor(form);
    if (!getter) return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* n = getter(&status);
    return U_SUCCESS(status) ? n : nullptr;
}

bool combines(UChar32 c) {
    int8_t type = u_charType(c);
    return type == U_NON_SPACING_MARK || type == U_COMBINING_SPACING_MARK ||
           type == U_ENCLOSING_MARK || u_getCombiningClass(c) != 0;
}

// Each character to one of the same length: one of another would shift what follows, so such
// a character stays.
DWORD mapCase(LPWSTR text, DWORD length, UChar32 (*map)(UChar32)) {
    // The header has no step because U16_NEXT moves i on by one or two units, so the continue
    // below cannot stall the loop.
    for (DWORD i = 0; i < length;) {
        UChar32 c = 0;
        DWORD at = i;
        U16_NEXT(text, i, length, c);
        UChar32 mapped = map(c);
        if (U16_LENGTH(mapped) != static_cast<int>(i - at)) continue;
        // The append macro advances its index, so it gets a copy of at. For U+10400 at the start,
        // i is 2 and the mapped U+10428 also takes two units, so D801 DC00 becomes D801 DC28 in
        // place.
        DWORD put = at;
        U16_APPEND_UNSAFE(text, put, mapped);
    }
    return length;
}
}  // namespace

int NormalizeString(NORM_FORM form, LPCWSTR source, int sourceLength, LPWSTR out, int outSize) {
    const UNormalizer2* n = normalizerFor(form);
    if (!n || !source) return 0;
    UErrorCode status = U_ZERO_ERROR;
    int32_t written =
        unorm2_normalize(n, source, sourceLength, outSize ? out : nullptr, outSize, &status);
    // A size of 0 asks for the length: ICU then reports an overflow along with the units needed. A
    // buffer that is merely too small gets the same status but returns 0.
    if (outSize == 0 && status == U_BUFFER_OVERFLOW_ERROR) return written;
    return U_SUCCESS(status) ? written : 0;
}

DWORD CharLowerBuffW(LPWSTR text, DWORD length) {
    return mapCase(text, length, u_tolower);
}

DWORD CharUpperBuffW(LPWSTR text, DWORD length) {
    return mapCase(text, length, u_toupper);
}

BOOL GetStringTypeW(DWORD infoType, LPCWSTR source, int length, WORD* types) {
    if (infoType != CT_CTYPE3 || !source || !types || length < 0) return FALSE;
    for (int i = 0; i < length;) {
        UChar32 c = 0;
        int at = i;
        U16_NEXT(source, i, length, c);
        WORD type = combines(c) ? C3_NONSPACING : 0;
        // The output has one entry per UTF-16 unit, so both halves of a surrogate pair get the
        // same type. An e followed by U+0301 gives 0, then C3_NONSPACING.
        for (int k = at; k < i; ++k) types[k] = type;
    }
    return TRUE;
}
