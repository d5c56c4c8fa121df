#pragma once
// One analytics event as a service stand-in received it, and the file the stand-ins of a launch
// append their events to: analytics.jsonl in the data folder, one JSON object a line.
#include <cstdint>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Clock.h"

// A parameter value: text, a double, a float (written in its shortest form) or a whole number.
using AnalyticsValue = std::variant<std::string, double, float, int64_t>;

struct AnalyticsParam {
    std::string name;
    AnalyticsValue value;
    friend bool operator==(const AnalyticsParam&, const AnalyticsParam&) = default;
};
using AnalyticsParams = std::vector<AnalyticsParam>;

struct AnalyticsEvent {
    std::string service;  // "app", "buffered", "social" or "game"
    std::string name;
    AnalyticsParams params;  // in the order they were given
    eng::DateTime time;      // when the game sent it
};

// The event as one line of analytics.jsonl, without the line break:
// {"time":"2026-03-02 10:00:00.000","service":"app","event":"fir_finish_total","params":{"default":"003"}}
std::string AnalyticsEventLine(const AnalyticsEvent& event);

class AnalyticsFile {
public:
    explicit AnalyticsFile(std::string path);

    // Appends the events, one line each, all or none: a write that fails part-way is cut back so
    // the file never holds half a line. A failure is logged once until a write succeeds again;
    // the game goes on either way.
    bool Append(const std::vector<AnalyticsEvent>& events);
    const std::string& path() const { return path_; }

private:
    std::mutex mutex_;
    std::string path_;
    bool failing_ = false;
};
