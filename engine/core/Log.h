#pragma once
// One log for the engine and the game. Lines go to stderr and to any sinks a test installs.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    // A sink sees every line; the returned id removes it again.
    using Sink = std::function<void(LogLevel, const std::string&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Headless tests keep stderr quiet unless asked.
    static void SetEcho(bool echo);
};

}  // namespace eng
