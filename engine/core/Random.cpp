/*
 * Draws numbers, whole or fractional, and UUIDs from one Mersenne Twister shared by the whole
 * process. A mutex guards the engine, and each function that draws takes it itself, so it must not
 * be held when calling another of them. Every draw advances the same sequence, so results after a
 * seed depend on the order of calls.
 */
#include "engine/core/Random.h"

#include <cstdio>
#include <mutex>
#include <random>

namespace eng {
namespace {
std::mutex gMutex;
std::mt19937& Engine() {
    static std::mt19937 engine(20261227u);
    return engine;
}
}  // namespace

void Random::InitState(uint32_t seed) {
    std::lock_guard lock(gMutex);
    Engine().seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::lock_guard lock(gMutex);
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(Engine());
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    std::lock_guard lock(gMutex);
    // Both ends included: draw on a 2^24 grid over [0, 1].
    uint32_t bits = Engine()() >> 8;
    // 24 bits fit a float exactly, so the largest draw, 16777215 / 16777215, gives exactly 1.
    float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    return min + (max - min) * t;
}

float Random::value() { return Range(0.0f, 1.0f); }

std::string Random::NewGuid() {
    uint32_t w[4];
    {
        std::lock_guard lock(gMutex);
        for (auto& x : w) x = Engine()();
    }
    w[1] = (w[1] & 0xFFFF0FFFu) | 0x00004000u;  // version 4
    w[2] = (w[2] & 0x3FFFFFFFu) | 0x80000000u;  // variant 1
    char buf[40];
    std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%04x%08x", w[0], w[1] >> 16, w[1] & 0xFFFF, w[2] >> 16,
                  w[2] & 0xFFFF, w[3]);
    return buf;
}

}  // namespace eng
