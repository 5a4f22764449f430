// Expands name and macro patterns such as "[YYYY]-[MM]-[DD] [WEEKDAY]" with the local date and
// time and, where the caller gives one, a folder name.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/api/types.h"

class Settings;
class MemoStore;

class PatternExpander {
  public:
    using ClockSource = std::function<void(SYSTEMTIME*)>;

    PatternExpander();  // reads the device's local time
    explicit PatternExpander(ClockSource clock);

    // Keeps the two references; expansion itself uses neither.
    void init(const Settings& settings, MemoStore& store);

    // The output holds at most capacity - 1 characters and the terminator; what does not fit
    // is cut off. "[FOLDER]" gives the empty text here.
    void expand(LPCWSTR pattern, LPWSTR output, int capacity);
    void expandWithFolder(LPCWSTR pattern, LPCWSTR folder, LPWSTR output, int capacity);

    static constexpr int kTokenCapacity = 32;  // characters with the terminator

  private:
    void run(LPCWSTR pattern, LPWSTR output, int capacity);
    std::u16string expansionOf(std::u16string_view token) const;

    ClockSource clock_;
    SYSTEMTIME now_{};
    std::optional<std::u16string> folder_;
    const Settings* settings_ = nullptr;
    MemoStore* store_ = nullptr;
};
