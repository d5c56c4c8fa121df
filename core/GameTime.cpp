/*
 * Keeps one moment in two forms: six whole parts for text and comparisons, and DTime for
 * differences and additions. ResetTime fills both together, so changing a part by hand would leave
 * DTime behind. Saved text goes through Split and then TryParse, which checks it before a stamp is
 * made.
 */
#include "core/GameTime.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "core/WholeNumberText.h"

namespace {

int64_t Milliseconds(const eng::DateTime& t) {
    return t.ToSeconds() * 1000 + t.millisecond;
}

// A missing part takes the default, while a present but unreadable one gives nullopt, so the
// caller can tell short text from damaged text. The range check comes before the cast to int.
std::optional<int> PartOr(const std::vector<std::string>& parts, size_t index, int missing) {
    if (index >= parts.size()) return missing;
    auto v = ParseWholeNumber(parts[index]);
    if (!v || *v < INT_MIN || *v > INT_MAX) return std::nullopt;
    return static_cast<int>(*v);
}

int Sign(int64_t v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

}  // namespace

GameTime::GameTime() {
    ResetTime(eng::Clock::Now());
}

GameTime::GameTime(const std::vector<std::string>& sTime) {
    if (auto parsed = TryParse(sTime)) {
        *this = *parsed;
    } else {
        ResetTime(eng::Clock::Now());
    }
}

GameTime::GameTime(const eng::DateTime& time) {
    ResetTime(time);
}

// Parts "2026" and "3" give 1 March 2026 at 0:00:00. Parts after the sixth are ignored.
std::optional<GameTime> GameTime::TryParse(const std::vector<std::string>& sTime) {
    if (sTime.empty()) return std::nullopt;
    auto year = PartOr(sTime, 0, 0);
    auto month = PartOr(sTime, 1, 1);
    auto day = PartOr(sTime, 2, 1);
    auto hour = PartOr(sTime, 3, 0);
    auto minute = PartOr(sTime, 4, 0);
    auto second = PartOr(sTime, 5, 0);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    eng::DateTime t{*year, *month, *day, *hour, *minute, *second, 0};
    if (!t.IsValid()) return std::nullopt;
    return GameTime(t);
}

// Keeps empty parts, so the result has at least one entry, and "2026__7" gives three with an empty
// middle.
std::vector<std::string> GameTime::Split(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t end = text.find('_', start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

void GameTime::ResetTime(const eng::DateTime& time) {
    Year = time.year;
    Month = time.month;
    Day = time.day;
    Hour = time.hour;
    Min = time.minute;
    Second = time.second;
    DTime = time;
}

std::string GameTime::GetGameTimeFull() const {
    return std::to_string(Year) + "_" + std::to_string(Month) + "_" + std::to_string(Day) + "_" +
           std::to_string(Hour) + "_" + std::to_string(Min) + "_" + std::to_string(Second);
}

std::string GameTime::GetGameTimeWithDay() const {
    return std::to_string(Year) + "_" + std::to_string(Month) + "_" + std::to_string(Day);
}

// Subtracts in whole milliseconds and divides last, so the fraction is not lost between two large
// numbers.
double GameTime::GetTimeSpaceSecond(const eng::DateTime& d) const {
    return static_cast<double>(Milliseconds(DTime) - Milliseconds(d)) / 1000.0;
}

double GameTime::GetTimeSpaceSecond(const GameTime& g) const {
    return GetTimeSpaceSecond(g.DTime);
}

float GameTime::GetTimeSpace(const eng::DateTime& d) const {
    return static_cast<float>(std::fabs(GetTimeSpaceSecond(d)));
}

float GameTime::GetTimeSpace(const GameTime& g) const {
    return GetTimeSpace(g.DTime);
}

double GameTime::GetTimeSpaceDay(const eng::DateTime& d) const {
    return GetTimeSpaceSecond(d) / 86400.0;
}

double GameTime::GetTimeSpaceDay(const GameTime& g) const {
    return GetTimeSpaceDay(g.DTime);
}

// Counts full 24-hour spans, not calendar dates: 47 hours give 1, and 23:00 to 1:00 the next day
// gives 0.
int GameTime::GetDaySpace(const GameTime& g) const {
    return static_cast<int>(std::fabs(GetTimeSpaceDay(g)));
}

GameTime GameTime::AddSecond(int seconds) const {
    return GameTime(DTime.AddSeconds(seconds));
}

// Parts that cannot be parsed become now, so the comparison is then against today.
int GameTime::CompareTo(const std::vector<std::string>& sTime) const {
    GameTime other(sTime);
    if (Year != other.Year) return Year > other.Year ? 1 : -1;
    if (Month != other.Month) return Month > other.Month ? 1 : -1;
    if (Day != other.Day) return Day > other.Day ? 1 : -1;
    return 0;
}

int GameTime::CompareToFull(const GameTime& g) const {
    const int mine[] = {Year, Month, Day, Hour, Min, Second};
    const int theirs[] = {g.Year, g.Month, g.Day, g.Hour, g.Min, g.Second};
    for (int i = 0; i < 6; ++i) {
        // Widened to 64 bits so that the subtraction cannot overflow.
        if (mine[i] != theirs[i]) return Sign(static_cast<int64_t>(mine[i]) - theirs[i]);
    }
    return 0;
}

int GameTime::CompareToFull(const eng::DateTime& d) const {
    return CompareToFull(GameTime(d));
}

// Moves 24 hours on and keeps the time of day, rather than going to midnight: 7 March 9:05 gives 8
// March 9:05.
eng::DateTime GameTime::GetNextDayTime() const {
    return DTime.AddSeconds(86400);
}

GameTime GameTime::Clone() const {
    return *this;
}
