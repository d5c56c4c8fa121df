/*
 * Stores wall-clock stamps as text in the prefs and measures the time since them. Read leaves an
 * unreadable text where it is, while ReadKeepingDamaged moves it aside and clears the key. Both
 * report it as no stamp, so callers need only one check.
 */
#include "park/SavedStamp.h"

#include <climits>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "park/SavedText.h"

namespace SavedStamp {

std::optional<GameTime> Parse(const std::string& text, const std::string& what) {
    if (text.empty()) return std::nullopt;
    std::optional<GameTime> stamp = GameTime::TryParse(GameTime::Split(text));
    if (!stamp) {
        eng::Log::Warning("Saved time \"" + text + "\" of " + what + " cannot be read; it counts as not set");
        return std::nullopt;
    }
    if (ElapsedSeconds(*stamp) < 0)
        eng::Log::Warning("Saved time " + text + " of " + what +
                          " lies in the future (the clock was set back)");
    return stamp;
}

std::optional<GameTime> Read(const std::string& key) {
    return Parse(eng::PlayerPrefs::GetString(key, ""), "\"" + key + "\"");
}

std::optional<GameTime> ReadKeepingDamaged(const std::string& key) {
    const std::string text = eng::PlayerPrefs::GetString(key, "");
    if (text.empty()) return std::nullopt;
    if (std::optional<GameTime> stamp = GameTime::TryParse(GameTime::Split(text))) return stamp;
    // The copy must be made before Clear overwrites the only saved text.
    SavedText::KeepDamaged(key, text);
    Clear(key);
    return std::nullopt;
}

void Write(const std::string& key, const GameTime& stamp) {
    eng::PlayerPrefs::SetString(key, stamp.GetGameTimeFull());
}

GameTime Now() {
    eng::DateTime now = eng::Clock::Now();
    now.millisecond = 0;
    return GameTime(now);
}

void Clear(const std::string& key) {
    eng::PlayerPrefs::SetString(key, "");
}

int ElapsedSeconds(const GameTime& since) {
    // Truncation goes towards zero, so 5.9 s counts as 5, and a stamp less than a second ahead
    // counts as 0 and not as future.
    const double seconds = std::trunc(GameTime().GetTimeSpaceSecond(since));
    // Both limits are checked before the cast, because converting a double outside the int range
    // is undefined.
    if (seconds > INT_MAX) return INT_MAX;
    if (seconds < INT_MIN) return INT_MIN;
    return static_cast<int>(seconds);
}

}  // namespace SavedStamp
