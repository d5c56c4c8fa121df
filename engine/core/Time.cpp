/*
 * Reads one shared State, whose clocks are kept in double and narrowed by the getters that return
 * float; deltaTime and time switch to the fixed-step values while inFixed is set.
 */
#include "engine/core/Time.h"

namespace eng {

Time::State& Time::S() {
    static State state;
    return state;
}

float Time::deltaTime() { return static_cast<float>(S().inFixed ? S().fixedDelta : S().delta); }
float Time::unscaledDeltaTime() { return static_cast<float>(S().unscaledDelta); }
float Time::fixedDeltaTime() { return static_cast<float>(S().fixedDelta); }
// Zero, a negative step and NaN all fail the test and leave the old step.
void Time::SetFixedDeltaTime(float seconds) {
    if (seconds > 0) S().fixedDelta = seconds;
}
float Time::maximumDeltaTime() { return static_cast<float>(S().maxDelta); }
float Time::timeScale() { return static_cast<float>(S().scale); }
// A negative scale becomes 0, so SetTimeScale(-1) stores 0.
void Time::SetTimeScale(float scale) { S().scale = scale < 0 ? 0 : scale; }
float Time::time() { return static_cast<float>(S().inFixed ? S().fixedTime : S().time); }
double Time::timeAsDouble() { return S().inFixed ? S().fixedTime : S().time; }
float Time::unscaledTime() { return static_cast<float>(S().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(S().fixedTime); }
double Time::realtimeSinceStartup() { return S().realtime; }
int64_t Time::frameCount() { return S().frame; }
bool Time::inFixedTimeStep() { return S().inFixed; }

}  // namespace eng
