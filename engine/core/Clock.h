#pragma once
// The local wall clock. Every date and time the game reads comes from here, so tests can set it
// and move it forward or back. Times are local civil time; no time zone is involved.
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

struct DateTime {
    int year = 1970;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59
    int millisecond = 0;

    // Whole seconds since 1970-01-01 00:00:00 of the same civil calendar.
    int64_t ToSeconds() const;
    static DateTime FromSeconds(int64_t seconds, int millisecond = 0);
    // False for a month, day, hour, minute or second out of range (29 February only in leap years).
    bool IsValid() const;
    // 0 = Sunday .. 6 = Saturday.
    int DayOfWeek() const;
    // 1..366.
    int DayOfYear() const;
    DateTime AddSeconds(double seconds) const;
    // "2026-12-27 15:04:05", for logs and file names.
    std::string ToString() const;

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

class Clock {
public:
    static DateTime Now();
    // Milliseconds since 1970 in the clock's civil time.
    static int64_t NowMilliseconds();

    // Freezes the clock at a time; it then moves only through Advance.
    static void SetFake(const DateTime& now);
    static void Advance(double seconds);
    // Back to the system's local clock.
    static void UseSystem();
    static bool IsFake();
};

}  // namespace eng
