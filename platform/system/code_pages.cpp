// Conversions between UTF-16 and UTF-8 for the program's own file formats.
#include <algorithm>
#include <cstring>

#include "platform/api/system.h"
#include "platform/api/window.h"
#include "platform/base/text.h"
#include "platform/system/text_encoding.h"

using namespace platform;

namespace {
// Both conversions end here. A size of 0 asks only for the length, and that is answered before the
// null test, so out may be null then. A buffer that is too small gets nothing written: 3 units
// into room for 2 return 0 with ERROR_INSUFFICIENT_BUFFER.
template <class Out>
int deliver(const Out& converted, typename Out::value_type* out, int outSize) {
    int needed = static_cast<int>(converted.size());
    if (outSize == 0) return needed;
    if (!out || outSize < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::copy(converted.begin(), converted.end(), out);
    return needed;
}

// A character the code page has no form for becomes '?'.
std::string codePageBytes(std::u16string_view text, bool& usedDefault) {
    usedDefault = false;
    // Text that converts as a whole leaves here; the slower loop runs only when some character has
    // no form.
    if (auto whole = toCodePage949(text)) return *whole;
    std::string bytes;
    size_t units = 1;
    for (size_t i = 0; i < text.size(); i += units) {
        // units comes back as the length of this character, so a surrogate pair is converted as
        // one and yields a single '?'.
        codePointAt(text, i, units);
        auto one = toCodePage949(text.substr(i, units));
        usedDefault = usedDefault || !one;
        bytes += one ? *one : "?";
    }
    return bytes;
}

bool knownCodePage(UINT codePage) {
    return codePage == CP_UTF8 || codePage == CP_KOREAN;
}
}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR text, int length, LPWSTR out, int outSize) {
    if (!knownCodePage(codePage) || !text || outSize < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // A negative length means terminated text, and the terminator is converted and counted too:
    // "ab" with -1 gives n = 3. An explicit length adds no terminator to the output.
    size_t n = length < 0 ? strlen(text) + 1 : static_cast<size_t>(length);
    std::string_view bytes(text, n);
    return deliver(codePage == CP_UTF8 ? fromUtf8(bytes) : fromCodePage949(bytes), out, outSize);
}

int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR text, int length, LPSTR out, int outSize,
                        LPCSTR, BOOL* usedDefaultChar) {
    if (!knownCodePage(codePage) || !text || outSize < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    size_t n = length < 0 ? lengthOf(text) + 1 : static_cast<size_t>(length);
    std::u16string_view units(text, n);
    bool usedDefault = false;
    std::string bytes = codePage == CP_UTF8 ? toUtf8(units) : codePageBytes(units, usedDefault);
    // Set before delivery, so a length query reports it too. It stays FALSE for UTF-8.
    if (usedDefaultChar) *usedDefaultChar = usedDefault ? TRUE : FALSE;
    return deliver(bytes, out, outSize);
}
