#include "monetisation/PlayClock.h"

#include <cmath>
#include <utility>

#include "engine/data/PlayerPrefs.h"

PlayClock::PlayClock(std::string key) : key_(std::move(key)) {
    passed_ = written_ = Stored();
}

float PlayClock::Stored() const {
    const float value = eng::PlayerPrefs::GetFloat(key_, 0.0f);
    return std::isfinite(value) ? value : 0.0f;
}

float PlayClock::Seconds() const { return SecondsGiven(Stored()); }

float PlayClock::SecondsGiven(float stored) const { return dirty_ && stored == written_ ? passed_ : stored; }

void PlayClock::Count(float dt, float limit) {
    const float stored = Stored();
    const float passed = SecondsGiven(stored);
    written_ = stored;  // a value saved by someone else counts from here on
    passed_ = passed;
    if (passed > limit) return;
    passed_ = passed + dt;
    dirty_ = true;
    // Saved once a second of play (and when focus goes), not at every frame.
    saveClock_ += dt;
    if (saveClock_ >= 1.0f || passed_ > limit) SaveNow();
}

void PlayClock::Set(float value) {
    passed_ = value;
    dirty_ = false;
    saveClock_ = 0;
    eng::PlayerPrefs::SetFloat(key_, value);
    written_ = Stored();
}

void PlayClock::SaveNow() {
    saveClock_ = 0;
    if (!dirty_) return;
    dirty_ = false;
    if (Stored() != written_) return;  // saved from outside meanwhile: that value stands
    Set(passed_);
}
