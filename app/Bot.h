#pragma once
// A seeded headless player for testing the game: every few frames it picks something a person
// could do now (a shown button, a drag between two park slots, the back key, the start gauge, time
// passing, leaving and coming back), prefers what it has tried least, and checks the game's
// invariants after every action. It stops at the first breach with the seed, the step and the
// last actions, so the same seed replays it.
#include <cstdint>
#include <string>

#include "core/GameBoot.h"

namespace Bot {

struct Options {
    double seconds = 0;  // game time to play
    uint32_t seed = 1;
    LaunchOptions launch;  // its data folder is a fresh temporary one when left empty
    // Game-logic frames over this many milliseconds of the main thread's CPU time are a breach;
    // 0 turns the check off (the default in debug and sanitizer builds, whose frames are slower).
    double frameBudgetMs = 0;
    // Relaunch from the saved data after this much game time and compare what the player owns.
    double relaunchEverySeconds = 150;
    std::string traceFile;  // when set, every action is written there, one a line
};

// The frame budget that fits the build: 5 ms in an optimised build, none otherwise.
double DefaultFrameBudgetMs();

// Plays; 0 when no invariant broke, 3 on a breach, 2 when the game could not be started.
int Run(const Options& options);

}  // namespace Bot
