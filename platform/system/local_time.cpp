// The device's local time: the host's, or the virtual clock's in headless runs.
#include <chrono>

#include "platform/api/files.h"
#include "platform/base/clock.h"

void GetLocalTime(LPSYSTEMTIME time) {
    if (!time) return;
    using namespace std::chrono;
    // The clock already gives local wall time, so no time zone is applied here.
    sys_time<milliseconds> local{milliseconds(platform::deviceClock().localEpochMs())};
    sys_days day = floor<days>(local);
    year_month_day date{day};
    hh_mm_ss<milliseconds> clock{local - day};
    time->wYear = static_cast<WORD>(static_cast<int>(date.year()));
    time->wMonth = static_cast<WORD>(static_cast<unsigned>(date.month()));
    time->wDay = static_cast<WORD>(static_cast<unsigned>(date.day()));
    time->wDayOfWeek = static_cast<WORD>(weekday{day}.c_encoding());
    time->wHour = static_cast<WORD>(clock.hours().count());
    time->wMinute = static_cast<WORD>(clock.minutes().count());
    time->wSecond = static_cast<WORD>(clock.seconds().count());
    time->wMilliseconds = static_cast<WORD>(clock.subseconds().count());
}
