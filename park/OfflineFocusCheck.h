#pragma once
// What the app initialiser does with focus changes for the offline earnings: it remembers when
// the app lost focus and, back after at least 300 whole seconds, offers the offline panel when it
// is not open already and the reward is worth at least 100 coins. The initialiser keeps one and
// forwards its focus calls here.
#include <optional>

#include "core/GameTime.h"

class OfflineFocusCheck {
public:
    static constexpr int kMinSecondsAway = 300;

    // The moment focus was last lost; none while the app has focus.
    std::optional<GameTime> LostFocusTime;

    // Gaining focus without a recorded loss (the first focus of a launch) does nothing. Returns
    // whether the offline panel was shown.
    bool OnApplicationFocus(bool focus);
};
