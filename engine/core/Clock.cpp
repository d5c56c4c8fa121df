/*
 * Converts between civil dates and counts of seconds, and supplies the current time from the
 * system or from a frozen value. Both sources give milliseconds of local civil time, which Now
 * splits back into a DateTime. Divisions of counts that may be negative round down, so dates
 * before 1970 work too. A mutex guards the frozen clock's state.
 */
#include "engine/core/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace eng {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the shifted year is 1969, era 4, with doe 135080: 584388 + 135080 - 719468 =
    // 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil, using the same March-based years and 400-year eras of 146097 days.
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month index with 0 for March, so 10 and 11 are January and February and the next line but
    // two adds the year back.
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

std::mutex gMutex;
bool gFake = false;
int64_t gFakeMs = 0;

// Plain division rounds toward zero. FloorDiv(-1, 86400) is -1, which leaves 86399 seconds, so one
// second before 1970 becomes 23:59:59 of the previous day.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

int64_t DateTime::ToSeconds() const {
    // Drops the milliseconds, which callers add themselves, and checks no ranges; use IsValid
    // first on a date from outside.
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
           hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromSeconds(int64_t seconds, int ms) {
    DateTime t;
    int64_t days = FloorDiv(seconds, 86400);
    int64_t rest = seconds - days * 86400;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest % 3600 / 60);
    t.second = static_cast<int>(rest % 60);
    t.millisecond = ms;
    return t;
}

bool DateTime::IsValid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
           second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

int DateTime::DayOfWeek() const {
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // 1970-01-01 was a Thursday (4).
    return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

int DateTime::DayOfYear() const {
    return static_cast<int>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                            DaysFromCivil(year, 1, 1)) +
           1;
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Works in whole milliseconds, so a fraction is rounded to the nearest one and negative
    // seconds move back across midnight or a year's end.
    int64_t ms = ToSeconds() * 1000 + millisecond + static_cast<int64_t>(std::llround(seconds * 1000.0));
    int64_t s = FloorDiv(ms, 1000);
    return FromSeconds(s, static_cast<int>(ms - s * 1000));
}

std::string DateTime::ToString() const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

int64_t Clock::NowMilliseconds() {
    {
        std::lock_guard lock(gMutex);
        if (gFake) return gFakeMs;
    }
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t tt = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&tt, &local);
    int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    // A leap second reported as 60 is held at 59, to stay within the range IsValid accepts.
    DateTime t{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
               std::min(local.tm_sec, 59), 0};
    // The local fields are counted as if they had no zone, so this value jumps when daylight
    // saving starts or ends; it does not measure elapsed time.
    return t.ToSeconds() * 1000 + ms;
}

DateTime Clock::Now() {
    int64_t ms = NowMilliseconds();
    int64_t s = FloorDiv(ms, 1000);
    return DateTime::FromSeconds(s, static_cast<int>(ms - s * 1000));
}

void Clock::SetFake(const DateTime& now) {
    std::lock_guard lock(gMutex);
    gFake = true;
    gFakeMs = now.ToSeconds() * 1000 + now.millisecond;
}

void Clock::Advance(double seconds) {
    std::lock_guard lock(gMutex);
    // Has no effect on the system clock; call SetFake first.
    if (!gFake) return;
    gFakeMs += static_cast<int64_t>(std::llround(seconds * 1000.0));
}

void Clock::UseSystem() {
    std::lock_guard lock(gMutex);
    gFake = false;
}

bool Clock::IsFake() {
    std::lock_guard lock(gMutex);
    return gFake;
}

}  // namespace eng
