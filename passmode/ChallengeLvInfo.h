#pragma once
// Stand-in until its feature is built: the calls the rest of the game makes already go here.
#include "engine/core/Singleton.h"

class ChallengeLvInfo {
public:
    static ChallengeLvInfo& Instance() { return eng::Lazy<ChallengeLvInfo>::Get(); }
    // PENDING: the Pass mode's challenge levels
    void Init() {}
};
