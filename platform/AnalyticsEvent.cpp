/*
 * Turns analytics events into JSON lines and appends them to a file. Append builds the text of a
 * whole batch first, then opens, writes and closes the file under the mutex, so batches from one
 * AnalyticsFile don't mix.
 */
#include "platform/AnalyticsEvent.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/data/Json.h"

namespace {

// Three digits with leading zeros: 7 milliseconds become ".007".
std::string TimeText(const eng::DateTime& t) {
    char ms[8];
    std::snprintf(ms, sizeof ms, ".%03d", t.millisecond);
    return t.ToString() + ms;
}

eng::Json ValueJson(const AnalyticsValue& value) {
    return std::visit([](const auto& v) { return eng::ToJson(v); }, value);
}

// Writes all of text to fd; false with errno set when that fails.
bool WriteAll(int fd, const std::string& text) {
    // write may take only part of the text, so the loop goes on from what was accepted.
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A zero result sets no errno; EIO gives Append an error to log.
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string AnalyticsEventLine(const AnalyticsEvent& event) {
    eng::Json params = eng::Json::object();
    for (const auto& param : event.params)
        params[param.name] = ValueJson(param.value);
    eng::Json line = eng::Json::object();
    line["time"] = TimeText(event.time);
    line["service"] = event.service;
    line["event"] = event.name;
    line["params"] = std::move(params);
    return eng::DumpJson(line);
}

AnalyticsFile::AnalyticsFile(std::string path) : path_(std::move(path)) {}

bool AnalyticsFile::Append(const std::vector<AnalyticsEvent>& events) {
    if (events.empty()) return true;
    std::string text;
    for (const auto& event : events)
        text += AnalyticsEventLine(event) + "\n";

    std::lock_guard lock(mutex_);
    int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    int error = ok ? 0 : errno;
    if (ok) {
        struct stat before {};
        // The size before writing is the point to cut back to; without it the file is left as it
        // is.
        bool sized = ::fstat(fd, &before) == 0;
        ok = WriteAll(fd, text);
        if (!ok) {
            error = errno;
            // A full disk may take part of the text: cut the file back to its last whole line.
            if (sized && S_ISREG(before.st_mode)) (void)!::ftruncate(fd, before.st_size);
        }
        // close can report a late write error; an earlier error is kept.
        if (::close(fd) != 0 && ok) {
            ok = false;
            error = errno;
        }
    }
    if (ok) {
        failing_ = false;
        return true;
    }
    if (!failing_) {
        eng::Log::Warning("analytics: cannot write " + path_ + " (" + std::strerror(error) +
                          "); events are kept in memory only");
    }
    // Set after the warning, so repeated failures stay quiet until a success clears it.
    failing_ = true;
    return false;
}
