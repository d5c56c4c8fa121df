#pragma once
// The saved start stamps of the game's wall-clock timers (offline earnings, auto-merge, slot
// unlock, energy, unlimited days, car builds): read back with the damaged and future cases
// reported, and whole seconds elapsed since a stamp.
#include <optional>
#include <string>

#include "core/GameTime.h"

namespace SavedStamp {

// The stamp in a saved time-stamp text ("2026_3_7_9_5_0"). Empty text: none, silently. Text that
// names no valid moment: none, with a warning naming what (key or record) it was read from, so
// each timer can carry on as if nothing were saved. A stamp later than now is returned as it is,
// with a warning (the device clock was set back).
std::optional<GameTime> Parse(const std::string& text, const std::string& what);
// The same for the text saved under key.
std::optional<GameTime> Read(const std::string& key);
// The stamp saved under key for a timer that starts afresh from a damaged stamp: a text that names
// no valid moment is kept under key + "_Damaged" (one warning) and cleared, and reads as none.
std::optional<GameTime> ReadKeepingDamaged(const std::string& key);
void Write(const std::string& key, const GameTime& stamp);
// Now, to the whole second, as a saved stamp reads back: a timer that keeps the stamp in memory
// counts exactly as it will after a restart.
GameTime Now();
void Clear(const std::string& key);

// Whole seconds from the stamp to now, the fraction dropped; negative when the stamp lies ahead.
int ElapsedSeconds(const GameTime& since);

}  // namespace SavedStamp
