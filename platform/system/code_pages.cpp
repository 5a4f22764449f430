// Conversions between UTF-16 and UTF-8 for the program's own file formats.
#include <algorithm>
#include <cstring>

#include "platform/api/system.h"
#include "platform/api/window.h"
#include "platform/base/text.h"

using namespace platform;

namespace {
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
}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR text, int length, LPWSTR out, int outSize) {
    if (codePage != CP_UTF8 || !text || outSize < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    size_t n = length < 0 ? strlen(text) + 1 : static_cast<size_t>(length);
    return deliver(fromUtf8(std::string_view(text, n)), out, outSize);
}

int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR text, int length, LPSTR out, int outSize,
                        LPCSTR, BOOL* usedDefaultChar) {
    if (codePage != CP_UTF8 || !text || outSize < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (usedDefaultChar) *usedDefaultChar = FALSE;
    size_t n = length < 0 ? lengthOf(text) + 1 : static_cast<size_t>(length);
    return deliver(toUtf8(std::u16string_view(text, n)), out, outSize);
}
