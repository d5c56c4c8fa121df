#pragma once
// One log for the engine and the game. Lines go to stderr and to any sinks a test installs.
//
// A line that repeats the one before it (same level and text, in the same frame or the next) is
// written once and then counted: the count goes out as "<line> ... repeated N times" when another
// line comes, after every 1,000 repeats, or at Flush. A line that comes back after a frame without
// it starts afresh, so a fault that ends and comes back is written again.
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

    // A sink sees every line, repeats included, unless it asks for the log as written (repeats
    // counted, as on stderr); the returned id removes it again.
    using Sink = std::function<void(LogLevel, const std::string&)>;
    static int AddSink(Sink sink, bool countRepeats = false);
    static void RemoveSink(int id);
    // Headless tests keep stderr quiet unless asked.
    static void SetEcho(bool echo);

    // Writes the count of repeats still held back (at exit, before a report is read).
    static void Flush();
    // The frame loop tells the log of each new frame, which bounds what counts as a repeat.
    static void NextFrame();
};

}  // namespace eng
