/*
 * Expands name patterns, replacing bracketed tokens such as [YYYY] or [FOLDER] with parts of the
 * current time or a folder name. Both public expansions set or clear the folder name and then hand
 * over to run, which reads the clock once, walks the pattern from left to right and sends each
 * piece to a bounded output buffer. The time and the folder name are members shared between these
 * steps, so one expander cannot serve two expansions at once.
 */
#include "store/pattern_expander.h"

#include <string_view>

#include "platform/api/files.h"

namespace {

// The caller's buffer, filled up to its capacity and always terminated.
class Output {
  public:
    // One place is held back for the terminator: a capacity of 256 takes 255 characters.
    Output(LPWSTR buffer, int capacity)
        : buffer_(buffer), limit_(capacity > 0 ? capacity - 1 : 0) {}
    bool full() const { return length_ >= limit_ || cut_; }
    // A surrogate pair goes in whole or not at all, so the output never ends in half of one.
    void append(std::u16string_view text) {
        for (size_t i = 0; i < text.size() && !full(); ++i) {
            bool pair = i + 1 < text.size() && IS_SURROGATE_PAIR(text[i], text[i + 1]);
            if (pair && length_ + 2 > limit_) {
                // Marks the output as full although one place is left; otherwise later, shorter
                // text would slip in after the dropped pair.
                cut_ = true;
                return;
            }
            buffer_[length_++] = text[i];
            if (pair) buffer_[length_++] = text[++i];
        }
    }
    void terminate() {
        if (buffer_) buffer_[length_] = 0;
    }

  private:
    LPWSTR buffer_;
    int limit_;
    int length_ = 0;
    bool cut_ = false;
};

// Pads on the left and never cuts: 7 with width 2 and pad "0" gives "07", with width 0 "7". The
// loop runs at least once, so 0 gives "0" and not an empty string.
std::u16string decimal(int value, int width, char16_t pad) {
    std::u16string digits;
    unsigned n = static_cast<unsigned>(value);
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + n % 10));
        n /= 10;
    } while (n);
    while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), pad);
    return digits;
}

// Starts at Sunday because SYSTEMTIME counts wDayOfWeek from 0 for Sunday.
constexpr std::u16string_view kWeekdays[] = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                             u"Thursday", u"Friday", u"Saturday"};

}  // namespace

PatternExpander::PatternExpander() : clock_(GetLocalTime) {}

// Takes the source of the time from the caller, so expansions can be run for a chosen moment.
PatternExpander::PatternExpander(ClockSource clock) : clock_(std::move(clock)) {}

void PatternExpander::init(const Settings& settings, MemoStore& store) {
    settings_ = &settings;
    store_ = &store;
}

void PatternExpander::expand(LPCWSTR pattern, LPWSTR output, int capacity) {
    // Without a folder, [FOLDER] expands to nothing; it is not copied as written.
    folder_.reset();
    run(pattern, output, capacity);
}

void PatternExpander::expandWithFolder(LPCWSTR pattern, LPCWSTR folder, LPWSTR output,
                                       int capacity) {
    folder_ = std::u16string(folder ? folder : u"");
    run(pattern, output, capacity);
    folder_.reset();
}

std::u16string PatternExpander::expansionOf(std::u16string_view token) const {
    const SYSTEMTIME& t = now_;
    // The character after "[" picks the group and the full comparison decides. Case matters: [MM]
    // is the month, [mm] the minute.
    switch (token.size() > 1 ? token[1] : 0) {
        case u'Y':
            if (token == u"[YYYY]") return decimal(t.wYear, 4, u' ');
            // 2005 % 100 is 5, which the padding turns into "05".
            if (token == u"[YY]") return decimal(t.wYear % 100, 2, u'0');
            break;
        case u'M':
            if (token == u"[MM]") return decimal(t.wMonth, 2, u'0');
            if (token == u"[M]") return decimal(t.wMonth, 0, u'0');
            break;
        case u'D':
            if (token == u"[DD]") return decimal(t.wDay, 2, u'0');
            if (token == u"[D]") return decimal(t.wDay, 0, u'0');
            break;
        case u'h':
            if (token == u"[hh]") return decimal(t.wHour, 2, u'0');
            if (token == u"[h]") return decimal(t.wHour, 0, u'0');
            break;
        case u'm':
            if (token == u"[mm]") return decimal(t.wMinute, 2, u'0');
            if (token == u"[m]") return decimal(t.wMinute, 0, u'0');
            break;
        case u's':
            if (token == u"[ss]") return decimal(t.wSecond, 2, u'0');
            if (token == u"[s]") return decimal(t.wSecond, 0, u'0');
            break;
        case u'W':
            if (token == u"[WEEKDAY]") return std::u16string(kWeekdays[t.wDayOfWeek % 7]);
            break;
        case u'F':
            if (token == u"[FOLDER]") return folder_.value_or(u"");
            break;
    }
    return std::u16string(token);  // not a token: copied as written
}

void PatternExpander::run(LPCWSTR pattern, LPWSTR output, int capacity) {
    // One instant for every token of the pattern.
    clock_(&now_);
    if (!output || capacity <= 0) return;
    Output out(output, capacity);
    std::u16string_view rest(pattern ? pattern : u"");
    while (!rest.empty() && !out.full()) {
        if (rest[0] != u'[') {
            // A surrogate pair must reach append in one piece; given one half at a time, it could
            // not see the pair and might cut it in two.
            size_t character = rest.size() > 1 && IS_SURROGATE_PAIR(rest[0], rest[1]) ? 2 : 1;
            out.append(rest.substr(0, character));
            rest.remove_prefix(character);
            continue;
        }
        // The run goes to the first "]", whatever lies between: "[[YYYY]" is taken whole, matches
        // no token and is copied unchanged.
        size_t close = rest.find(u']');
        if (close == std::u16string_view::npos) {
            out.append(rest);  // an unclosed run is text
            break;
        }
        std::u16string_view run = rest.substr(0, close + 1);
        rest.remove_prefix(close + 1);
        // A run longer than any token buffer holds is never a token.
        if (run.size() >= static_cast<size_t>(kTokenCapacity)) {
            out.append(run);
            continue;
        }
        // The expansion goes straight to the output and is not scanned again, so a folder named
        // "[YYYY]" keeps its brackets.
        out.append(expansionOf(run));
    }
    out.terminate();
}
