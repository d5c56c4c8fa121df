/*
 * Registers a log sink for the object's lifetime and copies each line under a lock, so that tests
 * can read or clear the lines while other threads log.
 */
#include "tests/support/LogCapture.h"

LogCapture::LogCapture() {
    // The sink keeps a pointer to this object, so the destructor has to remove it.
    sink_ = eng::Log::AddSink([this](eng::LogLevel level, const std::string& text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, text});
    });
}

LogCapture::~LogCapture() {
    eng::Log::RemoveSink(sink_);
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<LogCapture::Line> LogCapture::Lines(eng::LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<Line> out;
    for (const auto& line : lines_)
        if (line.level == level) out.push_back(line);
    return out;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}
