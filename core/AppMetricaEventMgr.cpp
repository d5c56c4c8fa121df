/*
 * Hands named events to the buffered analytics service. The static senders go through the
 * component that Awake recorded, while the member senders and SendEventBuff go straight to the
 * service's current instance.
 */
#include "core/AppMetricaEventMgr.h"

#include "engine/core/Log.h"
#include "platform/AnalyticsServices.h"

namespace {
constexpr const char* kNotInited = "AppMetricaEventMgr not inited!";
}

AppMetricaEventMgr* AppMetricaEventMgr::Instance() {
    return instance_.get();
}

void AppMetricaEventMgr::Awake() {
    // The latest component to wake replaces an earlier one, so static sends follow the newest.
    instance_ = this;
}

void AppMetricaEventMgr::LogEvent(const std::string& name) {
    BufferedAnalyticsService::Current()->ReportEvent(name);
}

void AppMetricaEventMgr::LogEvent(const std::string& name, const std::string& paramName,
                                  const std::string& value) {
    // The braces build a one-entry parameter map, so LogEvent("a", "b", "c") reports event "a"
    // with b = "c".
    BufferedAnalyticsService::Current()->ReportEvent(name, {{paramName, value}});
}

void AppMetricaEventMgr::StaticLogEvent(const std::string& name) {
    AppMetricaEventMgr* mgr = Instance();
    // Without a component the event is dropped after the error line; it is not kept for a later
    // send.
    if (!mgr) {
        eng::Log::Error(kNotInited);
        return;
    }
    mgr->LogEvent(name);
}

void AppMetricaEventMgr::StaticLogEvent(const std::string& name, const std::string& paramName,
                                        const std::string& paramValue) {
    AppMetricaEventMgr* mgr = Instance();
    if (!mgr) {
        eng::Log::Error(kNotInited);
        return;
    }
    mgr->LogEvent(name, paramName, paramValue);
}

void AppMetricaEventMgr::SendEventBuff() {
    BufferedAnalyticsService::Current()->SendEventsBuffer();
}

#include "engine/data/ComponentRegistry.h"

CARLOT_REGISTER_COMPONENT(AppMetricaEventMgr)
