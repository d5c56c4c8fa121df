#pragma once
// Stand-in until its feature is built: the calls the rest of the game makes already go here.
#include "engine/core/Singleton.h"
#include "engine/data/PlayerPrefs.h"

class GemBonusMgr {
public:
    static GemBonusMgr& Instance() { return eng::Lazy<GemBonusMgr>::Get(); }
    // PENDING: the gem bonus road (stars toward gem rewards, its table and start stamp)
    void Init() {}
    // PENDING: the gem bonus road's refresh every half second
    void Update() {}
    // PENDING: a gem bonus road reward waits to be claimed
    bool HasBonusReward() const { return false; }
    // The stars finished levels collected toward the gem bonus road.
    int BonusStarsCount() const { return eng::PlayerPrefs::GetInt("BonusStarsCount", 0); }
    void SetBonusStarsCount(int value) { eng::PlayerPrefs::SetInt("BonusStarsCount", value); }
};
