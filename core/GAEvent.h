#pragma once
// The game's sender to the game-analytics service: progression events and design events.
#include <string>

#include "platform/AnalyticsServices.h"

class GAEvent {
public:
    static GAEvent& Instance();

    void GALogEvent(GAProgressionStatus progressionStatus, const std::string& progression01,
                    const std::string& progression02, int score);
    void GALogEvent(GAProgressionStatus progressionStatus, const std::string& progression01,
                    const std::string& progression02);
    void GALogEvent(const std::string& eventName);
    void GALogEvent(const std::string& eventName, float value);
    // A design event with one custom field.
    void GALogEvent(const std::string& eventName, const std::string& fieldName,
                    const std::string& fieldValue);
};
