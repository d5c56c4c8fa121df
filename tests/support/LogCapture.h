#pragma once
// Collects every log line written while it lives, so a test can check what the game reported.
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

class LogCapture {
public:
    struct Line {
        eng::LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    std::vector<Line> Lines(eng::LogLevel level) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int sink_ = 0;
};
