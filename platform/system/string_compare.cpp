// String comparison by the host locale's collation; C and POSIX use the root collation, never
// code-unit order.
#include <unicode/ucol.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/api/files.h"
#include "platform/base/text.h"

namespace {

struct CollatorCloser {
    void operator()(UCollator* c) const { ucol_close(c); }
};
using Collator = std::unique_ptr<UCollator, CollatorCloser>;

// "ko_KR.UTF-8@euro" names the ICU locale "ko_KR"; C, POSIX or nothing is the root.
std::string hostCollationLocale() {
    const char* names[] = {"LC_ALL", "LC_COLLATE", "LANG"};
    for (const char* name : names) {
        // A variable set to the empty string counts as unset, so LC_ALL="" still lets LC_COLLATE
        // or LANG decide.
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string locale(value);
        locale = locale.substr(0, locale.find_first_of(".@"));
        if (locale == "C" || locale == "POSIX") return "";
        return locale;
    }
    return "";
}

Collator openCollator(UColAttributeValue strength) {
    UErrorCode status = U_ZERO_ERROR;
    Collator c(ucol_open(hostCollationLocale().c_str(), &status));
    if (U_FAILURE(status)) {
        // ICU calls return at once when handed a failed status, so it must be cleared before the
        // root collation is tried.
        status = U_ZERO_ERROR;
        c.reset(ucol_open("", &status));
    }
    if (c) ucol_setStrength(c.get(), strength);
    return c;
}

int compare(UCollator* collator, LPCWSTR a, LPCWSTR b) {
    std::u16string_view x = platform::viewOf(a), y = platform::viewOf(b);
    // With neither collation open, the order falls back to code units, and case then counts for
    // both callers.
    if (!collator) return x.compare(y) < 0 ? -1 : x.compare(y) > 0 ? 1 : 0;
    UCollationResult r = ucol_strcoll(collator, x.data(), static_cast<int32_t>(x.size()), y.data(),
                                      static_cast<int32_t>(y.size()));
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

}  // namespace

int lstrcmpW(LPCWSTR a, LPCWSTR b) {
    // Opened at the first call and kept, so a later change of the locale variables has no effect.
    // Tertiary strength tells "a" from "A".
    static Collator collator = openCollator(UCOL_TERTIARY);
    return compare(collator.get(), a, b);
}

int lstrcmpiW(LPCWSTR a, LPCWSTR b) {
    // Secondary strength ignores case but not accents: "a" equals "A" and differs from "á".
    static Collator collator = openCollator(UCOL_SECONDARY);
    return compare(collator.get(), a, b);
}
