/*
 * Forwards each GALogEvent overload to the game-analytics service, as a progression event or a
 * design event. The service is looked up on each call and used without a readiness test, so one
 * must be installed before the first event.
 */
#include "core/GAEvent.h"

#include "engine/core/Singleton.h"

GAEvent& GAEvent::Instance() {
    return eng::Lazy<GAEvent>::Get();
}

void GAEvent::GALogEvent(GAProgressionStatus progressionStatus, const std::string& progression01,
                         const std::string& progression02, int score) {
    GameAnalyticsService::Current()->NewProgressionEvent(progressionStatus, progression01, progression02,
                                                         score);
}

void GAEvent::GALogEvent(GAProgressionStatus progressionStatus, const std::string& progression01,
                         const std::string& progression02) {
    // An absent score goes out as nullopt, which keeps it apart from a real score of 0.
    GameAnalyticsService::Current()->NewProgressionEvent(progressionStatus, progression01, progression02,
                                                         std::nullopt);
}

void GAEvent::GALogEvent(const std::string& eventName) {
    GameAnalyticsService::Current()->NewDesignEvent(eventName, std::nullopt, {});
}

void GAEvent::GALogEvent(const std::string& eventName, float value) {
    GameAnalyticsService::Current()->NewDesignEvent(eventName, value, {});
}

void GAEvent::GALogEvent(const std::string& eventName, const std::string& fieldName,
                         const std::string& fieldValue) {
    // The pair is text, so callers format numbers themselves.
    GameAnalyticsService::Current()->NewDesignEvent(eventName, std::nullopt, {{fieldName, fieldValue}});
}
