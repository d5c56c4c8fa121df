#pragma once
// Seconds of play counted for a timed offer and kept in the store under one key: counted in hand
// every frame, written once a second of play, when the count passes its limit, on SaveNow (focus
// loss, pause, teardown) and when set. A value saved to the key from outside (a restored save)
// wins over the count in hand, and the count goes on from it.
#include <string>

class PlayClock {
public:
    explicit PlayClock(std::string key);

    // The seconds counted: the count in hand, unless the saved value was changed from outside.
    float Seconds() const;
    // Counts dt while the seconds are at most limit.
    void Count(float dt, float limit);
    // Sets the seconds and saves them at once.
    void Set(float value);
    // Writes the seconds counted since the last save.
    void SaveNow();

    const std::string& key() const { return key_; }

private:
    float Stored() const;
    // The seconds counted, given the value the store holds now.
    float SecondsGiven(float stored) const;

    std::string key_;
    float passed_ = 0;    // the seconds counted, ahead of the saved ones by under a second
    float written_ = 0;   // the saved value as last written or read
    bool dirty_ = false;
    float saveClock_ = 0;
};
