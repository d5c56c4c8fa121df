#pragma once
// A wall-clock time stamp of the game, as six whole parts and as a date-time. Every timer saves
// it in the full text form "2026_3_7_9_5_0" and parses it back from the parts of that text.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"

class GameTime {
public:
    int Year = 1970;
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Min = 0;
    int Second = 0;
    eng::DateTime DTime;

    // Now.
    GameTime();
    // From the parts of a saved text split on "_": year, then month and day (1 when missing),
    // then hour, minute and second (0 when missing). Parts that are not whole numbers or do not
    // name a valid date give now, so a damaged save never stops a timer.
    explicit GameTime(const std::vector<std::string>& sTime);
    explicit GameTime(const eng::DateTime& time);

    // The stamp the parts name, or nullopt when they are not a valid date.
    static std::optional<GameTime> TryParse(const std::vector<std::string>& sTime);
    // A saved text split on "_".
    static std::vector<std::string> Split(const std::string& text);

    void ResetTime(const eng::DateTime& time);

    // "2026_3_7_9_5_0".
    std::string GetGameTimeFull() const;
    // "2026_3_7".
    std::string GetGameTimeWithDay() const;

    // This stamp minus the other, in seconds with fraction; negative when this one lies before.
    double GetTimeSpaceSecond(const eng::DateTime& d) const;
    double GetTimeSpaceSecond(const GameTime& g) const;
    // The absolute difference in seconds.
    float GetTimeSpace(const eng::DateTime& d) const;
    float GetTimeSpace(const GameTime& g) const;
    // This stamp minus the other, in days with fraction.
    double GetTimeSpaceDay(const eng::DateTime& d) const;
    double GetTimeSpaceDay(const GameTime& g) const;
    // Whole days of the absolute difference.
    int GetDaySpace(const GameTime& g) const;

    GameTime AddSecond(int seconds) const;
    // Compares the dates only, against the parts of a day form: 1 later, -1 earlier, 0 same day.
    int CompareTo(const std::vector<std::string>& sTime) const;
    // Compares year, month, day, hour, minute, second in turn: -1, 0 or 1.
    int CompareToFull(const GameTime& g) const;
    int CompareToFull(const eng::DateTime& d) const;
    eng::DateTime GetNextDayTime() const;
    GameTime Clone() const;
};
