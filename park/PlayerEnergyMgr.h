#pragma once
// Energy: the currency the home screen's automatic merge and the road chests spend. It comes back
// one point per fixed time up to the remote cap, on a saved clock ("EnergyRecoverStartTime") that
// runs while the balance is below the cap, also while the game is closed. The balance itself is
// PlayerPrefsManager::PlayerEnergy.
#include <optional>

#include "core/GameTime.h"

class PlayerEnergyMgr {
public:
    static PlayerEnergyMgr& Instance();

    // Start-up: the saved clock, or a new one when the balance is below the cap; one recompute.
    void Init();
    // Every frame; the regeneration is recomputed once a second.
    void Update();
    // False (nothing spent) when the balance is short; unlimited days spend nothing.
    bool UseEnergy(int count);
    // Without overflow the balance is raised at most to the cap; with overflow (purchases) it may
    // pass it. At or above the cap the clock stops.
    void AddEnergy(int count, bool enableOverflow);
    // Points due since the clock's start are added; the part of a point carries over.
    void RefleshEnergyRecover();

    int MaxEnergy() const;
    // Seconds per point: the remote setting, or the 60 s fallback when that is not above 0.
    int OneEnergyRecoverTime() const;
    bool EnergyFull() const;
    int EnergyRecoverLeftSeconds() const { return energyRecoverLeftSeconds_; }
    const std::optional<GameTime>& RecoverStartTime() const { return recoverStartTime_; }
    float TimeClock() const { return timeClock_; }

private:
    void StartClock();
    void StopClock();

    std::optional<GameTime> recoverStartTime_;
    int energyRecoverLeftSeconds_ = 0;
    float timeClock_ = 0;
    mutable bool reportedBadRecoverTime_ = false;
};
