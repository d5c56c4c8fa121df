/*
 * Reads the three clocks that routine waits compare against, keeping Time out of Routine.h.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace eng::detail {

double ScaledNow() { return Time::timeAsDouble(); }
double RealNow() { return Time::realtimeSinceStartup(); }
int64_t FrameNow() { return Time::frameCount(); }

}  // namespace eng::detail
