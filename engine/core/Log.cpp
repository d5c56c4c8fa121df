#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace eng {
namespace {
std::mutex gMutex;
std::map<int, Log::Sink>& Sinks() {
    static std::map<int, Log::Sink> sinks;
    return sinks;
}
int gNextId = 1;
bool gEcho = true;
}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line) {
    std::string text(line);
    std::map<int, Sink> sinks;
    bool echo;
    {
        std::lock_guard lock(gMutex);
        sinks = Sinks();
        echo = gEcho;
    }
    if (echo) {
        const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
        std::fprintf(stderr, "[%s] %s\n", tag, text.c_str());
    }
    for (auto& [id, sink] : sinks) sink(level, text);
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(gMutex);
    int id = gNextId++;
    Sinks()[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(gMutex);
    Sinks().erase(id);
}

void Log::SetEcho(bool echo) {
    std::lock_guard lock(gMutex);
    gEcho = echo;
}

}  // namespace eng
