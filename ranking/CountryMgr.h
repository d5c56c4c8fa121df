#pragma once
// Stand-in until its feature is built: the calls the rest of the game makes already go here.
#include "engine/core/Singleton.h"

class CountryMgr {
public:
    static CountryMgr& Instance() { return eng::Lazy<CountryMgr>::Get(); }
    // PENDING: the country names of the leaderboard
    void Init() {}
};
