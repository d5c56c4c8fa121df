/*
 * Writes log lines to stderr and to sinks, folding runs of the same line into a count. Each call
 * updates the last line and its count under one mutex, collects the lines to be written, then
 * delivers them after the lock is released. Sinks receive either that folded output or each call
 * as it came.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace eng {
namespace {

struct SinkEntry {
    Log::Sink sink;
    bool countRepeats = false;
};

// The last line written and how often it came again since.
struct LastLine {
    // False at the start and after Flush, so an empty Info line is not mistaken for a repeat of
    // the default values.
    bool any = false;
    LogLevel level = LogLevel::Info;
    std::string text;
    int64_t frame = 0;
    long repeats = 0;
};

constexpr long kRepeatsPerReport = 1000;

std::mutex gMutex;
// Built on first use, so a sink can be added during the static initialisation of another source
// file.
std::map<int, SinkEntry>& Sinks() {
    static std::map<int, SinkEntry> sinks;
    return sinks;
}
int gNextId = 1;
bool gEcho = true;
LastLine gLast;
std::atomic<int64_t> gFrame{0};

std::string Grouped(long n) {
    std::string digits = std::to_string(n), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1000 has three left at i
        // = 1 and becomes 1,000.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

using Lines = std::vector<std::pair<LogLevel, std::string>>;

// Under gMutex: the count of held-back repeats as a line of its own, and the count cleared.
void TakeRepeats(Lines& out) {
    if (gLast.repeats == 0) return;
    out.emplace_back(gLast.level, gLast.text + " ... repeated " + Grouped(gLast.repeats) +
                                      (gLast.repeats == 1 ? " time" : " times"));
    gLast.repeats = 0;
}

// Works on copies without holding gMutex, so a sink may itself log or remove a sink without
// deadlock. plain is null when called from Flush, because sinks that take every line have already
// had the repeats.
void Deliver(const Lines& written, LogLevel level, const std::string* plain, bool echo,
             const std::map<int, SinkEntry>& sinks) {
    if (echo) {
        for (const auto& [lineLevel, text] : written) {
            const char* tag = lineLevel == LogLevel::Info      ? "info"
                              : lineLevel == LogLevel::Warning ? "warning"
                                                               : "error";
            std::fprintf(stderr, "[%s] %s\n", tag, text.c_str());
        }
    }
    for (const auto& [id, entry] : sinks) {
        if (entry.countRepeats) {
            for (const auto& [lineLevel, text] : written) entry.sink(lineLevel, text);
        } else if (plain) {
            entry.sink(level, *plain);
        }
    }
}

}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line) {
    std::string text(line);
    Lines written;
    std::map<int, SinkEntry> sinks;
    bool echo;
    {
        std::lock_guard lock(gMutex);
        const int64_t frame = gFrame.load(std::memory_order_relaxed);
        if (gLast.any && gLast.level == level && gLast.text == text && (frame == gLast.frame || frame == gLast.frame + 1)) {
            // Moving the frame along with each repeat lets a run last for any number of frames. A
            // line last seen in frame 10 is still a repeat in 11, but in 12 it is written anew.
            gLast.frame = frame;
            if (++gLast.repeats >= kRepeatsPerReport) TakeRepeats(written);
        } else {
            // The old line's count goes out before gLast is overwritten, which also keeps it ahead
            // of the new line.
            TakeRepeats(written);
            written.emplace_back(level, text);
            gLast.any = true;
            gLast.level = level;
            gLast.text = text;
            gLast.frame = frame;
        }
        sinks = Sinks();
        echo = gEcho;
    }
    Deliver(written, level, &text, echo, sinks);
}

void Log::Flush() {
    Lines written;
    std::map<int, SinkEntry> sinks;
    bool echo;
    {
        std::lock_guard lock(gMutex);
        TakeRepeats(written);
        // Forgetting the line means the same text is written in full after a flush instead of
        // being counted.
        gLast = LastLine{};
        sinks = Sinks();
        echo = gEcho;
    }
    if (!written.empty()) Deliver(written, LogLevel::Info, nullptr, echo, sinks);
}

void Log::NextFrame() { gFrame.fetch_add(1, std::memory_order_relaxed); }

int Log::AddSink(Sink sink, bool countRepeats) {
    std::lock_guard lock(gMutex);
    int id = gNextId++;
    Sinks()[id] = SinkEntry{std::move(sink), countRepeats};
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
