#pragma once
// The one source of chance. Seedable, so a test or a replay sees the same draws.
#include <cstdint>
#include <string>

namespace eng {

class Random {
public:
    static void InitState(uint32_t seed);
    // Whole numbers from min up to but excluding max; min when max <= min.
    static int Range(int min, int max);
    // From min to max, both included.
    static float Range(float min, float max);
    // From 0 to 1, both included.
    static float value();
    // A random version-4 UUID in its 36-character text form.
    static std::string NewGuid();
};

}  // namespace eng
