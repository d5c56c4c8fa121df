/*
 * Collects three times per frame and reduces them on request to one line of text with the mean,
 * 95th percentile and maximum. The samples stay in the order added, since Summarise sorts its own
 * copy.
 */
#include "app/desktop/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace desktop {

Summary Summarise(std::vector<double> millis) {
    Summary s;
    if (millis.empty()) return s;
    std::sort(millis.begin(), millis.end());
    s.count = static_cast<int>(millis.size());
    s.mean = std::accumulate(millis.begin(), millis.end(), 0.0) / s.count;
    // The rank counts from 1, hence the minus one below: 30 samples give ceil(28.5) = 29, so index
    // 28 of the sorted times, with one slower sample after it.
    size_t rank = static_cast<size_t>(std::ceil(0.95 * static_cast<double>(millis.size())));
    s.p95 = millis[std::max<size_t>(rank, 1) - 1];
    s.max = millis.back();
    return s;
}

void FrameStats::Add(double frameMillis, double workMillis, double gameMillis) {
    frame_.push_back(frameMillis);
    work_.push_back(workMillis);
    game_.push_back(gameMillis);
}

std::string FrameStats::Line() const {
    if (frame_.empty()) return "no frames";
    Summary f = Summarise(frame_), w = Summarise(work_), g = Summarise(game_);
    char line[320];
    std::snprintf(line, sizeof line,
                  "%d frames; frame time mean %.2f ms, p95 %.2f ms, max %.1f ms (%.1f fps); "
                  "work (game + drawing) mean %.2f ms, p95 %.2f ms; game mean %.3f ms, p95 %.3f ms",
                  f.count, f.mean, f.p95, f.max, f.mean > 0 ? 1000.0 / f.mean : 0.0, w.mean, w.p95, g.mean,
                  g.p95);
    return line;
}

}  // namespace desktop
