/*
 * Converts whole strings between bytes and UTF-16 through ICU, giving either an exact result or
 * none. Decoding finishes by encoding its own text again and comparing the bytes, so it depends on
 * the encoder. Each call opens its own converter or detector, which a unique_ptr closes on every
 * return, so no state is shared between calls.
 */
#include "platform/system/charsets.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/ucsdet.h>

#include <memory>

namespace platform {

namespace {
struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

struct DetectorCloser {
    void operator()(UCharsetDetector* d) const { ucsdet_close(d); }
};
using Detector = std::unique_ptr<UCharsetDetector, DetectorCloser>;

// A converter that stops at the first byte or character it has no mapping for, instead of
// putting a substitute in its place.
Converter strictConverter(const char* charset) {
    UErrorCode status = U_ZERO_ERROR;
    Converter c(ucnv_open(charset, &status));
    if (U_FAILURE(status)) return nullptr;
    // ICU's default callbacks write a substitute and report success. With these two set to stop, a
    // bad byte or character shows up as a failed status in the conversion.
    ucnv_setToUCallBack(c.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(c.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    return U_SUCCESS(status) ? std::move(c) : nullptr;
}
}  // namespace

std::optional<std::u16string> decodeExactly(const char* charset, std::string_view bytes) {
    Converter c = strictConverter(charset);
    if (!c) return std::nullopt;
    // Room for one unit per byte and a terminator: 5 bytes get 6 units. Text that needs more fails
    // with an overflow status and is refused like a bad byte.
    std::u16string text(bytes.size() + 1, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = ucnv_toUChars(c.get(), text.data(), static_cast<int32_t>(text.size()), bytes.data(),
                              static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status)) return std::nullopt;
    text.resize(static_cast<size_t>(n));
    // Two byte forms of one character would come back as one of them only.
    if (encodeStrictly(charset, text) != bytes) return std::nullopt;
    return text;
}

std::optional<std::string> encodeStrictly(const char* charset, std::u16string_view text) {
    Converter c = strictConverter(charset);
    if (!c) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    // Four bytes per UTF-16 unit and four spare: 3 units get 16 bytes. A longer result is refused,
    // not cut.
    std::string bytes(text.size() * 4 + 4, '\0');
    int32_t n = ucnv_fromUChars(c.get(), bytes.data(), static_cast<int32_t>(bytes.size()),
                                text.data(), static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status)) return std::nullopt;
    bytes.resize(static_cast<size_t>(n));
    return bytes;
}

std::vector<std::string> detectedCharsets(std::string_view bytes) {
    std::vector<std::string> names;
    UErrorCode status = U_ZERO_ERROR;
    Detector d(ucsdet_open(&status));
    if (U_FAILURE(status)) return names;
    ucsdet_setText(d.get(), bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    int32_t count = 0;
    // The matches belong to the detector, so their names are copied out before it closes.
    const UCharsetMatch** matches = ucsdet_detectAll(d.get(), &count, &status);
    for (int32_t i = 0; U_SUCCESS(status) && i < count; ++i) {
        const char* name = ucsdet_getName(matches[i], &status);
        if (U_SUCCESS(status) && name) names.emplace_back(name);
    }
    return names;
}

}  // namespace platform
