// The text streams' decoding of a device file's bytes, for readers on other threads.
#include <algorithm>

#include "platform/api/system.h"
#include "platform/system/text_encoding.h"

int DeviceDecodeText(const void* bytes, DWORD size, LPWSTR out, int outSize) {
    if (!bytes && size) return 0;
    std::u16string text =
        platform::decodeFile(std::string_view(static_cast<const char*>(bytes), size)).text;
    auto needed = static_cast<int>(text.size());
    if (outSize == 0) return needed;
    if (!out || needed > outSize) return 0;
    std::copy(text.begin(), text.end(), out);
    return needed;
}
