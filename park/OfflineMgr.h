#pragma once
// Stand-in until its feature is built: the calls the rest of the game makes already go here.
#include "engine/core/Singleton.h"

class OfflineMgr {
public:
    static OfflineMgr& Instance() { return eng::Lazy<OfflineMgr>::Get(); }
    // PENDING: the coins earned while away
    int GetOfflineReward() { return 0; }
};
