#pragma once
// Frame time as the frame loop keeps it. Inside FixedUpdate, deltaTime is the fixed step.
#include <cstdint>

namespace eng {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float maximumDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    // Scaled seconds since start.
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float fixedTime();
    // Real seconds since start: headless this is the sum of the frames' real durations.
    static double realtimeSinceStartup();
    static int64_t frameCount();
    static bool inFixedTimeStep();

private:
    friend class Player;
    struct State {
        double delta = 0, unscaledDelta = 0, fixedDelta = 0.02, maxDelta = 0.3333, scale = 1;
        double time = 0, unscaledTime = 0, fixedTime = 0, realtime = 0;
        double accumulator = 0;  // scaled time not yet covered by fixed steps
        int64_t frame = 0;
        bool inFixed = false;
    };
    static State& S();
};

}  // namespace eng
