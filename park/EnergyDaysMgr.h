#pragma once
// Bought days of unlimited energy: a period from its purchase time for Days x 24 hours, during
// which spending energy costs nothing. Saved as JSON under "PlayerEnergyDaysStr".
#include <string>

#include "core/GameTime.h"
#include "engine/data/Json.h"

struct PlayerEnergyDays {
    int Days = 0;
    std::string PurchaseTime;  // the period's start, a full time-stamp text
};
CARLOT_JSON_RECORD(PlayerEnergyDays, Days, PurchaseTime)

class EnergyDaysMgr {
public:
    static EnergyDaysMgr& Instance();

    // Start-up: the saved period, or an empty one starting now (kept in memory only).
    void Init();
    // Every frame: the seconds left of the period.
    void Update();
    // Bought days: a running period grows, else a new one starts now. The energy balance is raised
    // to the cap (a balance above it is kept).
    void AddDays(int days);

    const PlayerEnergyDays& EnergyDays() const { return energyDays_; }
    const GameTime& PurchaseTime() const { return purchaseTime_; }
    int LeftSeconds() const { return leftSeconds_; }
    // False until the first tick.
    bool HasLeftDays() const { return hasLeftDays_; }

private:
    void Save();

    PlayerEnergyDays energyDays_;
    GameTime purchaseTime_;
    int leftSeconds_ = 0;
    bool hasLeftDays_ = false;
};
