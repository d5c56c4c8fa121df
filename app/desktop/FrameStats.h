#pragma once
// Frame times collected over a run, for the --stats line at exit: the time between frames (what
// the game is handed), the work of a frame (game and drawing, without the wait for pacing) and the
// game's own share of that work (its frame loop, without drawing).
#include <string>
#include <vector>

namespace desktop {

struct Summary {
    int count = 0;
    double mean = 0;  // milliseconds
    double p95 = 0;   // milliseconds: 95 of 100 frames took at most this
    double max = 0;
};

// The nearest-rank 95th percentile and the mean of a set of times in milliseconds.
Summary Summarise(std::vector<double> millis);

class FrameStats {
public:
    void Add(double frameMillis, double workMillis, double gameMillis);
    // "frame time mean 14.29 ms, p95 14.61 ms, max 20.1 ms (70.0 fps); work mean 3.2 ms, p95 4.0 ms;
    // game mean 0.2 ms, p95 0.3 ms"
    std::string Line() const;
    int frames() const { return static_cast<int>(frame_.size()); }

private:
    std::vector<double> frame_;
    std::vector<double> work_;
    std::vector<double> game_;
};

}  // namespace desktop
