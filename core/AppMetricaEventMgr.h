#pragma once
// The game's sender to the buffered app-analytics service: a scene component that registers
// itself when created. Sends through the static wrappers are refused, with an error line, while no
// such component exists; the service itself keeps the events until SendEventBuff.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AppMetricaEventMgr : public eng::Behaviour {
public:
    // The registered component; nullptr when none was created or it was destroyed.
    static AppMetricaEventMgr* Instance();

    void Awake() override;

    void LogEvent(const std::string& name);
    // The event with a parameter map of the one entry paramName -> value.
    void LogEvent(const std::string& name, const std::string& paramName, const std::string& value);

    static void StaticLogEvent(const std::string& name);
    static void StaticLogEvent(const std::string& name, const std::string& paramName,
                               const std::string& paramValue);
    // Tells the service to send what it keeps, now; needs no component.
    static void SendEventBuff();

private:
    static inline eng::Ref<AppMetricaEventMgr> instance_;
};
